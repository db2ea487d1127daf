#pragma once

#include "engine/core/FieldVisitor.h"

namespace Halvorn::Core::Data::Saves {

// The game keeps no profiles; the saver needs a profile type all the same. Written as "{}".
class GameSaveProfile {
public:
    void Fields(Engine::FieldVisitor&) {}
};

}  // namespace Halvorn::Core::Data::Saves
