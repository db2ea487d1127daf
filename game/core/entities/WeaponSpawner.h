#pragma once

#include <limits>
#include <string>
#include <vector>

#include "engine/assets/AssetRef.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/core/data/WeaponSpawnerData.h"
#include "game/core/entities/PooledObjectFactory.h"

namespace Engine {
class Animator;
class GameObject;
class MeshRenderer;
class Transform;
namespace UI {
struct Sprite;
}
}  // namespace Engine

namespace Halvorn::Core::UI {
class NewWeaponHint;
}

namespace Halvorn::Core::Enitities {

// The building in a weapon slot. Its level record says how often it fires and what every volley
// releases; each projectile leaves the next muzzle in turn, turned by a random yaw within the
// entry's spread and shifted sideways within its spawn range.
class WeaponSpawner : public Engine::Component {
public:
    // Binds the spawner to the record of `level` (the weapon upgrade level) and arms the timer:
    // the first volley comes one full period later. A spawner that cannot fire (no level record,
    // no muzzles, ...) logs why and stays silent instead of failing its caller's start-up.
    void Init(int level);
    // Moves to the record of `level` without restarting the wait already under way, unless the
    // new period is shorter than what is left of it, and replays the level-up effect.
    void LevelUp(int level);
    // Flashes the renderers and shows the new-weapon sign; for a slot that was just bought.
    void LightUpTheWeapon();
    // The boost's factor on the passing of time for the shot timer and the fire animation.
    void SetMultiplier(float multiplier);

    // The level record it fires with; null when it cannot fire.
    const Data::WeaponSpawnerLevelData* levelData() const { return _weaponLevelData; }
    const Data::WeaponSpawnerData* spawnerData() const { return _spawnerData.get(); }

    // The weapon's picture for the HUD; null when the content names no picture that exists.
    const Engine::UI::Sprite* icon() const;
    // The 1-based row of its level table the spawner fires from; 0 while it cannot fire.
    int levelRow() const;

    // Asked for every projectile copy; the pool's GetNext is attached by the game controller.
    PooledObjectFactory onWeaponSpawn;

    // The fixed-step handler; public only because the engine lists the moment by its address.
    void FixedUpdate() override;

    void Fields(Engine::FieldVisitor& v) override;

protected:
    // The period and timer of a spawner that never fires.
    static constexpr float kNever = std::numeric_limits<float>::max();

    void SetWeapon(int index);
    void SetSpawnTime();
    void Tick();
    // One volley from the current level's entries.
    virtual void SpawnWeapons();
    // What this spawner lacks to fire at all, in words for the log; empty when it can fire.
    virtual std::string MissingContent() const;

    // Draws a projectile's pose at muzzle `muzzle`: its rotation with a random yaw within the
    // entry's spread, then its position shifted along its right within the entry's spawn range.
    void AimFrom(const Engine::Transform& muzzle, const Data::WeaponData& entry, Engine::Vector3& position,
                 Engine::Quaternion& rotation) const;
    void AdvanceSpawnPoint();

    std::string _icon;
    Engine::AssetRef<Data::WeaponSpawnerData> _spawnerData;
    Engine::Ref<Engine::Animator> _animator;
    Engine::Ref<Engine::GameObject> _lvlUpVfx;
    float _animationBaseTime = 0.0f;
    float _shotsPerCycle = 1.0f;
    Engine::Ref<UI::NewWeaponHint> _newWeaponHint;
    std::vector<Engine::Ref<Engine::Transform>> _spawnPoints;
    std::vector<Engine::Ref<Engine::MeshRenderer>> _renderers;
    const Data::WeaponSpawnerLevelData* _weaponLevelData = nullptr;
    float _spawnTime = kNever;
    float _spawnTimer = kNever;
    // Entries of the level record, or null where the entry has no template.
    std::vector<const Data::WeaponData*> _weaponDatas;
    int _nextSpawnPointIndex = 0;
    int _nextShotPerCycle = 0;
    float _multiplier = 1.0f;

private:
    // The record of `level` when the spawner can fire with it; otherwise logs why and gives null.
    const Data::WeaponSpawnerLevelData* FindLevel(int level) const;
    void BindWeapons(const Data::WeaponSpawnerLevelData& record);
    // The period of the current record: its shots per second turned round, or never.
    float PeriodOfLevel() const;
    void FollowAnimationSpeed();
    void ReplayFireAnimation();
};

}  // namespace Halvorn::Core::Enitities
