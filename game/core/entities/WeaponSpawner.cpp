/*
 * Fires volleys of pooled projectiles at the rate of the current level. Init or LevelUp looks up
 * the level's record, binds its weapons and derives the period; FixedUpdate then counts the timer
 * down and calls SpawnWeapons each time it runs out. The multiplier speeds up both the timer and
 * the fire animation. Subclasses replace SpawnWeapons and extend MissingContent, which is checked
 * before a level is accepted so that firing can use the muzzles without tests.
 */
#include "game/core/entities/WeaponSpawner.h"

#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/reflect/Registration.h"
#include "engine/render/MeshRenderer.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Atlas.h"
#include "game/core/entities/NoLevelMessage.h"
#include "game/core/entities/Weapon.h"
#include "game/core/ui/NewWeaponHint.h"

namespace Halvorn::Core::Enitities {

HALVORN_COMPONENT(WeaponSpawner);

void WeaponSpawner::Init(int level) {
    const Data::WeaponSpawnerLevelData* record = FindLevel(level);
    if (!record) {
        // Refused: the timer stays at "never", so the spawner stands in its slot and does nothing.
        _weaponLevelData = nullptr;
        _weaponDatas.clear();
        _spawnTime = kNever;
        _spawnTimer = kNever;
        return;
    }
    _weaponLevelData = record;
    _spawnTime = kNever;
    _spawnTimer = kNever;
    BindWeapons(*record);
    SetSpawnTime();
    if (_animator) {
        // Enabled again by the first volley, so the fire animation starts with the firing.
        _animator->enabled(false);
        // Has to follow SetSpawnTime, because the speed is computed from the new period.
        FollowAnimationSpeed();
    }
}

void WeaponSpawner::LevelUp(int level) {
    const Data::WeaponSpawnerLevelData* record = FindLevel(level);
    // Unlike Init, a failed lookup leaves the present level firing.
    if (!record) return;
    _weaponLevelData = record;
    BindWeapons(*record);
    _spawnTime = PeriodOfLevel();
    // Only ever shortens the wait: with 1.5 seconds left and a new period of 0.5 the next volley
    // comes in 0.5, but with 0.3 left it stays at 0.3.
    if (_spawnTime < _spawnTimer) _spawnTimer = _spawnTime;
    if (_lvlUpVfx) {
        // Switching off first restarts an effect still showing from the previous level-up.
        _lvlUpVfx->SetActive(false);
        _lvlUpVfx->SetActive(true);
    }
}

void WeaponSpawner::LightUpTheWeapon() {
    static constexpr std::string_view kLightPower = "_Light_Power";
    for (const Engine::Ref<Engine::MeshRenderer>& renderer : _renderers)
        Engine::Tween::MaterialFloat(renderer->material(), kLightPower, 0.0f, 1.0f).From(1.0f);
    // A slot without a sign still lights up.
    if (_newWeaponHint) _newWeaponHint->gameObject().SetActive(true);
}

void WeaponSpawner::SetMultiplier(float multiplier) {
    _multiplier = multiplier;
    if (_animator) FollowAnimationSpeed();
}

const Engine::UI::Sprite* WeaponSpawner::icon() const {
    if (_icon.empty()) return nullptr;
    return Engine::UI::Atlas::shared().FindSprite(_icon);
}

void WeaponSpawner::SetWeapon(int index) {
    // Also protects the next line: a refused Init clears the slots along with the record, so no
    // index passes while the record is null.
    if (index < 0 || index >= static_cast<int>(_weaponDatas.size())) return;
    const Data::WeaponData& entry = _weaponLevelData->weaponData[static_cast<std::size_t>(index)];
    // The slot points into the level record rather than holding a copy. An entry without a prefab
    // stays null and the volleys skip it.
    _weaponDatas[static_cast<std::size_t>(index)] = entry.weaponPrefab ? &entry : nullptr;
}

void WeaponSpawner::SetSpawnTime() {
    _spawnTime = PeriodOfLevel();
    _spawnTimer = _spawnTime;
}

void WeaponSpawner::Tick() {
    _spawnTimer -= Engine::Time::fixedDeltaTime() * _multiplier;
    // Fires as many volleys as the step covers. With 0.05 left, a period of 0.1 and a step of 0.02
    // at multiplier 10, the timer falls to -0.15, two volleys go out, and it ends at 0.05.
    while (_spawnTimer < 0.0f) {
        if (_animator && !_animator->enabled()) _animator->enabled(true);
        // Counts volleys, not projectiles. With a value of 3 and the count at 0, three volleys
        // raise it to 3, and the fourth resets it and replays the animation.
        if (_shotsPerCycle == static_cast<float>(_nextShotPerCycle)) {
            _nextShotPerCycle = 0;
            ReplayFireAnimation();
        }
        SpawnWeapons();
        // Adding the period keeps the overshoot, so the average rate holds when periods do not
        // divide evenly into steps.
        _spawnTimer += _spawnTime;
    }
}

void WeaponSpawner::FixedUpdate() {
    Tick();
}

void WeaponSpawner::SpawnWeapons() {
    for (const Data::WeaponData* entry : _weaponDatas) {
        if (!entry || entry->amountPerShot < 1) continue;
        for (int shot = 0; shot < entry->amountPerShot; ++shot) {
            Engine::Vector3 position;
            Engine::Quaternion rotation;
            AimFrom(*_spawnPoints[static_cast<std::size_t>(_nextSpawnPointIndex)], *entry, position,
                    rotation);
            // A pool with nothing to give, or a template that lost its weapon, costs this one
            // projectile; the muzzles keep their turn.
            if (Weapon* weapon =
                    dynamic_cast<Weapon*>(onWeaponSpawn(entry->weaponPrefab.get(), position, rotation))) {
                // Init comes before activation, so the projectile does not enter play with the
                // damage and hits of its last use.
                weapon->Init(*entry);
                weapon->SetAsActive();
            }
            // Here the muzzle changes after every projectile, so one entry's shots spread over the
            // muzzles.
            AdvanceSpawnPoint();
        }
    }
    ++_nextShotPerCycle;
}

// An empty result means ready to fire. An override should return the base's answer first, since
// the muzzle checks protect the indexing and the wrap in AdvanceSpawnPoint.
std::string WeaponSpawner::MissingContent() const {
    if (_spawnPoints.empty()) return "it has no muzzles (_spawnPoints)";
    for (std::size_t i = 0; i < _spawnPoints.size(); ++i)
        if (!_spawnPoints[i]) return "its muzzle " + std::to_string(i) + " is not set (_spawnPoints)";
    return {};
}

void WeaponSpawner::AimFrom(const Engine::Transform& muzzle, const Data::WeaponData& entry,
                            Engine::Vector3& position, Engine::Quaternion& rotation) const {
    Engine::Vector3 euler = muzzle.eulerAngles();
    // The spread is the full width around the muzzle's own yaw: 30 gives a turn between -15 and
    // 15. The spawn range works the same way along the muzzle's right axis, unaffected by this
    // turn.
    euler.y += Engine::Random::Range(-entry.spread / 2.0f, entry.spread / 2.0f);
    rotation = Engine::Rotation::Euler(euler);
    position = muzzle.position() +
               muzzle.right() * Engine::Random::Range(-entry.spawnRange / 2.0f, entry.spawnRange / 2.0f);
}

void WeaponSpawner::AdvanceSpawnPoint() {
    _nextSpawnPointIndex = (_nextSpawnPointIndex + 1) % static_cast<int>(_spawnPoints.size());
}

// Both reasons for refusal, no record and missing content, are logged here, so callers only need
// to test for null.
const Data::WeaponSpawnerLevelData* WeaponSpawner::FindLevel(int level) const {
    const Data::WeaponSpawnerLevelData* record = _spawnerData ? _spawnerData->GetLevel(level) : nullptr;
    if (!record) {
        Engine::Log::Error(kNoLevelMessage);
        return nullptr;
    }
    if (const std::string missing = MissingContent(); !missing.empty()) {
        Engine::Log::Error("weapon spawner '" + gameObject().name() + "' cannot fire: " + missing);
        return nullptr;
    }
    return record;
}

void WeaponSpawner::BindWeapons(const Data::WeaponSpawnerLevelData& record) {
    _weaponDatas.assign(record.weaponData.size(), nullptr);
    // SetWeapon reads from _weaponLevelData, not from the record passed in, so callers have to
    // store the record there before binding.
    for (int i = 0; i < static_cast<int>(_weaponDatas.size()); ++i) SetWeapon(i);
}

int WeaponSpawner::levelRow() const {
    if (!_weaponLevelData || !_spawnerData) return 0;
    // Pointer distance within the levels array, counted from 1: the third record gives 3, and 0 is
    // left to mean no level. The stored record therefore has to be an element of that array.
    return static_cast<int>(_weaponLevelData - _spawnerData->levels.data()) + 1;
}

// Turns a rate into seconds between volleys, so 4 shots per second gives 0.25. The negated
// comparison also catches NaN, which fails every ordering test.
float WeaponSpawner::PeriodOfLevel() const {
    const float shotsPerSecond = _weaponLevelData->shotsPerSecond;
    // Zero fires never; so does a rate below zero or beyond measure, which would otherwise make
    // the shot timer's catch-up loop spin for ever.
    if (!(shotsPerSecond > 0.0f) || !std::isfinite(shotsPerSecond)) return kNever;
    return 1.0f / shotsPerSecond;
}

void WeaponSpawner::FollowAnimationSpeed() {
    // A base time of 0.5 at multiplier 2 and a period of 0.25 plays at speed 4. A result that is
    // not finite leaves the animator's speed as it was. Callers check _animator first.
    const float speed = _animationBaseTime * _multiplier / _spawnTime;
    if (std::isfinite(speed)) _animator->speed(speed);
}

void WeaponSpawner::ReplayFireAnimation() {
    if (!_animator) return;
    const Engine::AnimationClip* clip = _animator->currentClip();
    if (!clip) return;
    // A clip that no state is named after cannot be replayed; the volley still goes out.
    if (_animator->HasState(clip->name)) _animator->Play(clip->name, 0.0f);
}

void WeaponSpawner::Fields(Engine::FieldVisitor& v) {
    v("_icon", _icon, Engine::AssetName("sprite"));
    v("_spawnerData", _spawnerData);
    v("_animator", _animator);
    v("_lvlUpVfx", _lvlUpVfx);
    v("_animationBaseTime", _animationBaseTime, Engine::AtLeast(0));
    v("_shotsPerCycle", _shotsPerCycle, Engine::AtLeast(0));
    v("_newWeaponHint", _newWeaponHint);
    v("_spawnPoints", _spawnPoints);
    v("_renderers", _renderers);
}

}  // namespace Halvorn::Core::Enitities
