#pragma once

#include <limits>
#include <string>
#include <vector>

#include "engine/assets/AssetRef.h"
#include "engine/core/Callback.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector.h"
#include "game/core/data/MinionSpawnerDatabase.h"
#include "game/core/entities/PoolableObject.h"
#include "game/core/entities/PooledObjectFactory.h"

namespace Engine {
class Camera;
class Transform;
}  // namespace Engine

namespace Halvorn::Core::Enitities {

class Minion;

// The building on a tile of the minion grid. Its level, found in the spawner database by its GUID,
// says which minions it releases, how many, how often, and what passive income it pays. It runs
// its timers on the fixed step, hands every minion it releases its own callbacks, and can be
// dragged by the pointer; where a dragged spawner lands, and whether it merges, is its owner's
// answer through the drag callbacks.
class MinionSpawner : public Engine::Component {
public:
    MinionSpawner();

    // Handed to every minion released, as its own callbacks.
    Engine::Callback<void(PoolableObject*)> onMinionDeath;
    PooledObjectFactory onMinionDeathEffect;
    Engine::Callback<void(float damage, Engine::Vector3 position)> onMinionDamage;
    Engine::Callback<void(float coins, Engine::Vector3 position)> onDrop;
    // Raised by the passive-income timer.
    Engine::Callback<void(float coins, Engine::Vector3 position)> onDropPassive;
    // One entry per minion attached to this spawner; the owner raises it with the walking factor
    // when a boost starts or ends.
    Engine::Callback<void(float)> onMinionMultiplierChange;
    // Asked for every minion copy.
    Engine::Event<MinionSpawner, PoolableObject*(PoolableObject*, Engine::Vector3, Engine::Quaternion)> onMinionSpawn;
    Engine::Event<MinionSpawner, void(Engine::Vector3)> onStartDrag;
    Engine::Event<MinionSpawner, void(Engine::Vector3)> onDrag;
    // Given the release position, answers where the spawner lands.
    Engine::Event<MinionSpawner, Engine::Vector3(Engine::Vector3)> onEndDrag;
    // Given the landing position, answers whether the spawner may stay there.
    Engine::Event<MinionSpawner, bool(Engine::Vector3)> onCheckPosition;

    const std::string& GUID() const { return _guid; }
    int level() const { return _level; }
    // True from the press until the release of a drag.
    bool isDragged() const { return _isDragged; }
    // The passive income it pays per second, before any factor; 0 when it pays none.
    float passiveIncomePerSecond() const {
        return _passiveIncome > 0.0f && _passiveIncomeTime > 0.0f ? _passiveIncome / _passiveIncomeTime
                                                                  : 0.0f;
    }
    // Where the spawner stood when the current or last drag began.
    Engine::Vector3 dragStartPosition() const { return _prevPosition; }

    // Binds the spawner to its level. A spawner whose GUID names no level logs the error and stays
    // inert (no timers, no income), so one bad template cannot stop the rest of a start-up;
    // the answer says whether it was bound.
    bool Init();
    void SetMultiplier(float multiplier);
    // Minions appear no nearer than world z `z` (their whole spawn circle beyond it): on a grid
    // they start past its far edge, so a crowd never stands on the spawners that the player reads
    // and drags.
    void SpawnBeyond(float z) { _spawnBeyond = z; }
    void ShowMergeAnimation();
    // Merged into another: the model goes at once, so that the player never sees the spawner
    // back on its old cell during the fixed step it still lives.
    void Vanish();
    // Moves this spawner's minions' speed subscriptions to `spawner` (a merge hands them over).
    void ChangeMinionEventInvokable(MinionSpawner& spawner);

    void FixedUpdate() override;
    void OnPointerDown() override;
    void OnPointerDrag() override;
    void OnPointerUp() override;

    void Fields(Engine::FieldVisitor& v) override;

private:
    void SetMinion(int index);
    void SetSpawnTime(int index);
    void SpawnMinion(int index);
    void Tick();
    Engine::Vector3 GetMouseAsWorldPoint() const;
    Engine::Camera* MainCamera();
    // The model's lift and settle run on real time while the game is paused (a tutorial step).
    void TweenModelTo(Engine::Vector3 localPosition, float duration);
    void RestartCollider();

    Engine::AssetRef<Data::MinionSpawnerDatabase> _database;
    Engine::Ref<Engine::Transform> _spawnPoint;
    Engine::Ref<Engine::Transform> _model;
    Engine::Vector3 _modelDragOffset{0.0f};
    float _modelDragOffsetTime = 0.0f;
    bool _stopTimerWhenDragged = false;
    std::string _guid;

    const Data::MinionSpawnerLevelData* _levelData = nullptr;
    int _level = 0;
    Engine::Vector3 _prevPosition{0.0f};
    float _dragMouseZCoords = 0.0f;
    Engine::Vector3 _dragOffset{0.0f};
    Engine::Ref<Engine::Camera> _camera;
    bool _isDragged = false;
    bool _vanished = false;
    float _spawnBeyond = -std::numeric_limits<float>::infinity();
    std::vector<float> _spawnTimes;
    std::vector<float> _spawnTimers;
    std::vector<Engine::Ref<Minion>> _minions;
    float _passiveIncome = 0.0f;
    float _passiveIncomeTimer = 0.0f;
    float _passiveIncomeTime = 0.0f;
    float _multiplier = 1.0f;
};

}  // namespace Halvorn::Core::Enitities
