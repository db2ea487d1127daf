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

    // The damage its shots deal each second, every projectile hitting once.
    float DamagePerSecond() const {
        float perShot = 0.0f;
        for (const WeaponData& entry : weaponData)
            perShot += entry.damage * static_cast<float>(entry.amountPerShot);
        return shotsPerSecond * perShot;
    }

    std::string name;
    // 0 means the spawner never fires.
    float shotsPerSecond = 0.0f;
    std::vector<WeaponData> weaponData;
};

}  // namespace Halvorn::Core::Data
