#pragma once

#include "engine/core/Component.h"

namespace Halvorn::Core::Entities {

// The root of one level's scenery. Only the current level's scenery stays visible; past the last
// scenery the levels go round the sceneries again, from the first.
class LevelEnvironment : public Engine::Component {
public:
    // The 1-based level this scenery belongs to.
    int level() const { return _level; }

    void Awake() override;
    void Fields(Engine::FieldVisitor& v) override;

private:
    int _level = 1;
};

}  // namespace Halvorn::Core::Entities
