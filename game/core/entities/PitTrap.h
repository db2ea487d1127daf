#pragma once

#include "engine/core/Component.h"
#include "engine/core/MethodList.h"

namespace Engine {
class Collider;
}

namespace Halvorn::Core::Enitities {

// A pit across the minions' path: its start volume drops a minion, its end volume (below, where
// the fallen land) frees it. Neither pays coins or counts a kill. The volumes' relays are bound
// to the two handlers.
class PitTrap : public Engine::Component {
public:
    void OnPitStarted(Engine::Collider* col);
    void OnPitEnd(Engine::Collider* col);

    void Methods(Engine::MethodList& m) override;
};

}  // namespace Halvorn::Core::Enitities
