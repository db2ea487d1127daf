#pragma once

#include <vector>

#include "engine/assets/AssetRef.h"
#include "engine/core/FieldVisitor.h"
#include "game/core/data/MissionDatabase.h"

namespace Halvorn::Core::Data {

// Entry i holds the missions of level i, i being the save record's 0-based `level`.
class LevelDatabase {
public:
    void Fields(Engine::FieldVisitor& v) { v("levelMissions", levelMissions); }

    std::vector<Engine::AssetRef<MissionDatabase>> levelMissions;
};

}  // namespace Halvorn::Core::Data
