#pragma once

#include <string>
#include <vector>

#include "engine/core/FieldVisitor.h"
#include "game/core/data/WeaponData.h"

namespace Halvorn::Core::Data {

// One level of a weapon spawner: how fast it fires and what each shot releases.
class WeaponSpawnerLevelData {
public:
    void Fields(Engine::FieldVisitor& v) {
        v("name", name);
        v("shotsPerSecond", shotsPerSecond, Engine::AtLeast(0));
        v("weaponData", weaponData);
    }

    std::string name;
    // 0 means the spawner never fires.
    float shotsPerSecond = 0.0f;
    std::vector<WeaponData> weaponData;
};

}  // namespace Halvorn::Core::Data
