#include "game/core/entities/MinionSpawner.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Pointer.h"
#include "engine/physics/Collider.h"
#include "engine/reflect/Registration.h"
#include "engine/render/Camera.h"
#include "engine/tween/Tween.h"
#include "game/core/entities/Minion.h"
#include "game/core/entities/NoLevelMessage.h"

namespace Halvorn::Core::Enitities {

HALVORN_COMPONENT(MinionSpawner);

namespace {
// The period of an entry that never fires.
constexpr float kNever = std::numeric_limits<float>::max();
// A refused drop slides home at least this slowly: quick enough not to hold up the next drag,
// slow enough to be seen going back.
constexpr float kSlideBackTime = 0.25f;
}  // namespace

MinionSpawner::MinionSpawner() {
    // With nothing else attached a drop is accepted; the owner's own answer comes after this one
    // and is the one that counts.
    onCheckPosition += [](Engine::Vector3) { return true; };
}

bool MinionSpawner::Init() {
    _levelData = nullptr;
    if (_database) {
        for (const Data::MinionSpawnerLevelData& record : _database->levels) {
            if (record.spawnerPrefab && record.spawnerPrefab->_guid == _guid) {
                _levelData = &record;
                break;
            }
        }
    }
    _level = _database ? _database->GetLevel(_levelData) : 0;
    if (!_levelData) {
        Engine::Log::Error(gameObject().name() + " (MinionSpawner.Init): " + kNoLevelMessage);
        return false;
    }

    const std::size_t entries = _levelData->spawnedMinions.size();
    _spawnTimes.assign(entries, 0.0f);
    _spawnTimers.assign(entries, 0.0f);
    _minions.assign(entries, nullptr);
    for (std::size_t i = 0; i < entries; ++i) {
        SetMinion(static_cast<int>(i));
        SetSpawnTime(static_cast<int>(i));
        _spawnTimers[i] = _spawnTimes[i];
    }
    _passiveIncome = _levelData->passiveIncome;
    _passiveIncomeTime = _passiveIncomeTimer = _levelData->passiveIncomeTime;
    RestartCollider();
    return true;
}

void MinionSpawner::SetMinion(int index) {
    if (index < 0 || index >= static_cast<int>(_minions.size())) return;
    _minions[static_cast<std::size_t>(index)] =
        _levelData->spawnedMinions[static_cast<std::size_t>(index)].minion;
}

void MinionSpawner::SetSpawnTime(int index) {
    if (index < 0 || index >= static_cast<int>(_spawnTimes.size())) return;
    const auto i = static_cast<std::size_t>(index);
    const float period = _levelData->spawnedMinions[i].timeToSpawn;
    // A period of 0 or less would make the catch-up loop of Tick spin forever: such an entry never fires.
    _spawnTimes[i] = !_minions[i] || !(period > 0.0f) ? kNever : period;
}

void MinionSpawner::SetMultiplier(float multiplier) {
    _multiplier = multiplier;
}

void MinionSpawner::FixedUpdate() {
    Tick();
}

void MinionSpawner::Tick() {
    // A spawner merged into another is gone for the player, though its object lives on until the
    // end of the frame: however long that frame is, it releases and pays nothing more.
    if (_vanished) return;
    if (_isDragged && _stopTimerWhenDragged) return;
    const float elapsed = Engine::Time::fixedDeltaTime() * _multiplier;
    for (std::size_t i = 0; i < _spawnTimers.size(); ++i) {
        _spawnTimers[i] -= elapsed;
        // A timer behind by several periods fires that many times now; a firing that falls due
        // while the spawner is dragged is dropped, not postponed.
        while (_spawnTimers[i] < 0.0f) {
            if (!_isDragged) SpawnMinion(static_cast<int>(i));
            _spawnTimers[i] += _spawnTimes[i];
        }
    }
    // A period of 0 or less (or a spawner that never found its level) pays nothing rather than
    // looping forever.
    if (!(_passiveIncomeTime > 0.0f)) return;
    _passiveIncomeTimer -= elapsed;
    while (_passiveIncomeTimer < 0.0f) {
        if (_passiveIncome > 0.0f) onDropPassive(_passiveIncome, transform().position());
        _passiveIncomeTimer += _passiveIncomeTime;
    }
}

void MinionSpawner::SpawnMinion(int index) {
    Engine::Camera* camera = MainCamera();
    if (index < 0 || index >= static_cast<int>(_minions.size())) return;
    Minion* prototype = _minions[static_cast<std::size_t>(index)].get();
    if (!prototype) return;
    const Data::MinionSpawnData& entry = _levelData->spawnedMinions[static_cast<std::size_t>(index)];
    const int amount = entry.amountPerSpawn;
    const float range = entry.spawnRange;
    for (int n = 0; n < amount; ++n) {
        Engine::Transform& point = _spawnPoint ? *_spawnPoint : transform();
        const Engine::Vector3 p = point.position();
        const Engine::Vector2 c = Engine::Random::insideUnitCircle();
        const float z = std::max(p.z, _spawnBeyond + range);
        const Engine::Vector3 position{p.x + c.x * range, p.y, z + c.y * range};
        auto* minion = dynamic_cast<Minion*>(onMinionSpawn(prototype, position, point.rotation()));
        if (!minion) {
            Engine::Log::Warning("Minion is null");
            continue;
        }
        minion->SetAsActive();
        minion->SetCamera(camera);
        minion->onDrop = onDrop;
        minion->onDamage = onMinionDamage;
        minion->onDeath = onMinionDeath;
        minion->onDeathEffect = onMinionDeathEffect;
        // A copy stays with the first spawner that ever released it (and whatever that one merges
        // into): one subscription per copy for its whole life, however often it is pooled.
        if (!minion->subscribedForMultiplierEvent()) {
            onMinionMultiplierChange += Engine::Bind(*minion, &Minion::SetSpeedMultiplier);
            minion->subscribedForMultiplierEvent(true);
        }
    }
}

void MinionSpawner::ChangeMinionEventInvokable(MinionSpawner& spawner) {
    if (&spawner == this) return;  // its minions are already its own
    for (std::size_t i = 0; i < onMinionMultiplierChange.size(); ++i) {
        if (auto* minion = dynamic_cast<Minion*>(onMinionMultiplierChange[i].target().get()))
            spawner.onMinionMultiplierChange += Engine::Bind(*minion, &Minion::SetSpeedMultiplier);
    }
}

void MinionSpawner::ShowMergeAnimation() {
    if (!_model) return;
    Engine::Tween::Complete(*_model, false);
    Engine::Tween::PunchScale(*_model, Engine::Vector3{0.1f}, 0.5f, 10, 1.0f);
}

void MinionSpawner::Vanish() {
    _vanished = true;
    if (!_model) return;
    Engine::Tween::Complete(*_model, false);
    _model->gameObject().SetActive(false);
}

Engine::Camera* MinionSpawner::MainCamera() {
    if (!_camera) _camera = Engine::Camera::main();
    return _camera.get();
}

Engine::Vector3 MinionSpawner::GetMouseAsWorldPoint() const {
    const Engine::Vector2 pointer = Engine::Pointer::position();
    return _camera->ScreenToWorldPoint({pointer.x, pointer.y, _dragMouseZCoords});
}

void MinionSpawner::OnPointerDown() {
    if (!MainCamera()) return;
    _prevPosition = transform().position();
    _dragMouseZCoords = _camera->WorldToScreenPoint(_prevPosition).z;
    _dragOffset = _prevPosition - GetMouseAsWorldPoint();
    _isDragged = true;
    TweenModelTo(_modelDragOffset, _modelDragOffsetTime);
    onStartDrag(_prevPosition);
}

void MinionSpawner::OnPointerDrag() {
    if (!_camera) return;
    const Engine::Vector3 w = GetMouseAsWorldPoint();
    // The height stays on whole numbers (halves to the even neighbour), so a dragged spawner
    // never drifts off its grid's floor.
    const Engine::Vector3 moved{w.x + _dragOffset.x, std::nearbyint(w.y + _dragOffset.y),
                                w.z + _dragOffset.z};
    transform().position(moved);
    _dragMouseZCoords = _camera->WorldToScreenPoint(moved).z;
    _dragOffset = moved - GetMouseAsWorldPoint();
    _isDragged = true;
    onDrag(moved);
}

void MinionSpawner::OnPointerUp() {
    _isDragged = false;
    const Engine::Vector3 landing = onEndDrag(transform().position());
    transform().position(landing);
    const bool stays = onCheckPosition(landing);
    if (!stays) {
        // The spawner is back at once; its model stays where the player let go (its lift landed
        // first) and slides home, so a refused drop reads as one.
        if (_model && !_vanished) Engine::Tween::Complete(*_model, false);
        const Engine::Vector3 shown = _model && !_vanished ? _model->position() : Engine::Vector3{0.0f};
        transform().position(_prevPosition);
        if (_model && !_vanished) _model->position(shown);
    }
    if (!_vanished)
        TweenModelTo(Engine::Vector3{0.0f},
                     stays ? _modelDragOffsetTime : std::max(_modelDragOffsetTime, kSlideBackTime));
    if (Engine::Time::timeScale() == 0.0f) RestartCollider();
}

void MinionSpawner::TweenModelTo(Engine::Vector3 localPosition, float duration) {
    if (!_model) return;
    Engine::Tween::Complete(*_model, false);
    Engine::Tween::LocalMove(*_model, localPosition, duration).SetUpdate(Engine::Time::timeScale() == 0.0f);
}

void MinionSpawner::RestartCollider() {
    if (auto* collider = gameObject().GetComponent<Engine::Collider>()) {
        collider->enabled(false);
        collider->enabled(true);
    }
}

void MinionSpawner::Fields(Engine::FieldVisitor& v) {
    v("_database", _database);
    v("_spawnPoint", _spawnPoint);
    v("_model", _model);
    v("_modelDragOffset", _modelDragOffset);
    v("_modelDragOffsetTime", _modelDragOffsetTime);
    v("_stopTimerWhenDragged", _stopTimerWhenDragged);
    v("_guid", _guid);
}

}  // namespace Halvorn::Core::Enitities
