#pragma once

#include <vector>

#include "engine/core/FieldVisitor.h"
#include "game/core/data/MissionData.h"

namespace Halvorn::Core::Data {

// The missions of one level in the order they are played; the save record's `mission` indexes it.
class MissionDatabase {
public:
    void Fields(Engine::FieldVisitor& v) { v("missions", missions); }

    std::vector<MissionData> missions;
};

}  // namespace Halvorn::Core::Data
