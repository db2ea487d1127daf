#pragma once

#include <string>
#include <vector>

#include "engine/math/Vector.h"
#include "game/core/entities/PooledObjectFactory.h"
#include "game/core/entities/WeaponSpawner.h"

namespace Halvorn::Core::Enitities {

// A weapon spawner that lobs shells: timing, levels, animation and boost are the base's; the
// volley gives every shell the next flight of the designer's list and the explosion factory, and
// all shells of one weapon entry leave the same muzzle.
class MortarWeaponSpawner : public WeaponSpawner {
public:
    // Handed to every shell as its explosion factory; the game controller attaches the pool's GetNext.
    PooledObjectFactory onWeaponDeathEffect;

    void Fields(Engine::FieldVisitor& v) override;

protected:
    void SpawnWeapons() override;
    std::string MissingContent() const override;

    // Mortar settings: x the forward distance, y the jump height of each flight, in world units.
    std::vector<Engine::Vector2> _flightDistances;

private:
    int _currentFlightIndex = 0;
};

}  // namespace Halvorn::Core::Enitities
