/*
 * Fires one volley of arcing shells whenever the base class's timer calls SpawnWeapons. Two
 * cursors persist between volleys: the muzzle index moves on once per weapon entry, the flight
 * index once per shell. Each shell comes from the pool callback inactive, is set up, and is
 * switched on last. The base runs MissingContent before it accepts a level, so the volley can
 * index both lists unchecked.
 */
#include "game/core/entities/MortarWeaponSpawner.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/Transform.h"
#include "engine/reflect/Registration.h"
#include "game/core/entities/MortarWeapon.h"

namespace Halvorn::Core::Enitities {

HALVORN_COMPONENT(MortarWeaponSpawner);

void MortarWeaponSpawner::SpawnWeapons() {
    for (const Data::WeaponData* entry : _weaponDatas) {
        if (!entry) continue;
        const Engine::Transform& muzzle = *_spawnPoints[static_cast<std::size_t>(_nextSpawnPointIndex)];
        // Only a shell template can fly; any other costs its shells, and the flights keep their turn.
        auto* shellTemplate = dynamic_cast<MortarWeapon*>(entry->weaponPrefab.get());
        for (int shot = 0; shot < entry->amountPerShot; ++shot) {
            Engine::Vector3 position;
            Engine::Quaternion rotation;
            AimFrom(muzzle, *entry, position, rotation);
            auto* shell = shellTemplate
                              ? dynamic_cast<MortarWeapon*>(onWeaponSpawn(shellTemplate, position, rotation))
                              : nullptr;
            if (shell) {
                // Init has to come before StartFlight, which flies at the move speed Init stores.
                shell->onDeathEffect = onWeaponDeathEffect;
                shell->Init(*entry);
                shell->StartFlight(_flightDistances[static_cast<std::size_t>(_currentFlightIndex)]);
                shell->SetAsActive();
            }
            // Wraps over the flight list: with 3 flights and 2 shells per shot, one volley uses
            // flights 0 and 1, the next 2 and 0.
            _currentFlightIndex = (_currentFlightIndex + 1) % static_cast<int>(_flightDistances.size());
        }
        AdvanceSpawnPoint();
    }
    // The base's Tick compares this count with _shotsPerCycle to replay the fire animation, so an
    // override has to raise it once per volley.
    ++_nextShotPerCycle;
}

std::string MortarWeaponSpawner::MissingContent() const {
    if (std::string missing = WeaponSpawner::MissingContent(); !missing.empty()) return missing;
    // An empty list would make the wrap in SpawnWeapons a remainder by zero.
    if (_flightDistances.empty()) return "it has no flight distances (_flightDistances)";
    return {};
}

void MortarWeaponSpawner::Fields(Engine::FieldVisitor& v) {
    WeaponSpawner::Fields(v);
    v("_flightDistances", _flightDistances);
}

}  // namespace Halvorn::Core::Enitities
