#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/support/AllocationCounter.h"
#include "engine/assets/Content.h"
#include "engine/assets/FileSystem.h"
#include "engine/assets/MemoryFileStore.h"
#include "engine/assets/Templates.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/physics/detail/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "engine/tween/Tween.h"
#include "game/core/data/saves/GameSaver.h"
#include "game/core/entities/Killbox.h"
#include "game/core/entities/Minion.h"
#include "game/core/entities/MinionSpawner.h"
#include "game/core/entities/MortarWeaponSpawner.h"
#include "game/core/entities/ObjectPoolManager.h"
#include "game/core/entities/WeaponSpawner.h"
#include "game/core/managers/GameUIManager.h"
#include "game/core/tools/TextFormatter.h"

using namespace Engine;
using namespace Halvorn::Core::Enitities;
using Halvorn::Core::Data::Saves::GameSaver;
using Halvorn::Core::Managers::FloatingTextType;
using Halvorn::Core::Managers::GameUIManager;
using Halvorn::Core::Tools::TextFormatter;

namespace {

// A field in the middle of a game: rows of level-8 minion spawners at one end, eight weapon
// spawners of every kind at the other firing into the crowd, the kill volumes around it, and the
// game's handlers on every death (the kill and the coins saved to a file tree in memory, floating
// damage and coin texts from the HUD). It is warmed for two minutes of play, so that even the
// slowest minions have crossed it and the pools have met the crowd's usual peak: a step then
// measures steady play.
class Field {
public:
    static constexpr int kMinionSpawners = 17;
    static constexpr int kWeaponSpawners = 8;
    static constexpr float kLaneLength = 40.0f;

    explicit Field(bool saves) {
        SceneManager::UnloadAll();
        Time::Reset();
        Random::InitState(7);
        LoadContentOnce();
        // Content comes from disk; the saves go to memory.
        FileSystem::Use(_memory);
        Application::persistentDataPath("/memory/halvorn");
        Scene& scene = SceneManager::activeScene();
        GameObject& eye = scene.CreateObject("Main Camera");
        eye.tag(Camera::mainCameraTag);
        eye.AddComponent<Camera>();
        eye.transform().position({0, 18, -10});
        ObjectPoolManager& pool = scene.CreateObject("Pool").AddComponent<ObjectPoolManager>();
        _pool = &pool;
        GameUIManager& ui = *Place("HUD", {}).GetComponent<GameUIManager>();
        ui.onFloatingText += Bind(pool, &ObjectPoolManager::GetNext);

        for (int i = 0; i < kMinionSpawners; ++i) {
            MinionSpawner& s = *Place("Minion Spawner 8", {-6.0f + 12.0f * (i % 8) / 7.0f, 0, 1.2f * (i / 8)})
                                    .GetComponent<MinionSpawner>();
            s.Init();
            s.onMinionSpawn += Bind(pool, &ObjectPoolManager::GetNext);
            s.onMinionDeathEffect += Bind(pool, &ObjectPoolManager::GetNext);
            s.onMinionDeath += [saves](PoolableObject*) {
                GameSaver::Save().minionsKilled += 1;
                if (saves) GameSaver::SaveChanged();
            };
            s.onDrop += [&ui, saves, text = std::string()](float coins, Vector3 at) mutable {
                GameSaver::Save().coins += coins;
                if (saves) GameSaver::SaveChanged();
                // One buffer for every coin text: its capacity stays, so the text costs nothing.
                text.assign("+<sprite name=\"Coin\">");
                text += TextFormatter::FormatNumber(coins);
                ui.SpawnFloatingText(at, text, FloatingTextType::Coins);
            };
            s.onMinionDamage += [&ui](float damage, Vector3 at) {
                ui.SpawnFloatingText(at, TextFormatter::FormatNumber(damage), FloatingTextType::Damage);
            };
            _minionSpawners.push_back(&s);
        }
        const char* const kinds[] = {"WeaponSpawnerBlaster", "WeaponSpawnerLance", "WeaponSpawnerMortar",
                                     "WeaponSpawnerScatter", "WeaponSpawnerTwinBlaster"};
        for (int i = 0; i < kWeaponSpawners; ++i) {
            GameObject& o = Place(kinds[i % 5], {-7.0f + 2.0f * i, 0, kLaneLength - 6.0f}, Rotation::Euler(0, 180, 0));
            WeaponSpawner& w = *o.GetComponent<WeaponSpawner>();
            w.Init(6);
            w.onWeaponSpawn += Bind(pool, &ObjectPoolManager::GetNext);
            if (auto* mortar = dynamic_cast<MortarWeaponSpawner*>(&w))
                mortar->onWeaponDeathEffect += Bind(pool, &ObjectPoolManager::GetNext);
        }
        Killbox& minionEnd = *Place("Minion Kill Zone", {0, 0, kLaneLength}).GetComponent<Killbox>();
        minionEnd.onCollision += Bind(pool, &ObjectPoolManager::ReturnToPool);
        // Projectiles that miss leave past the spawners or over the sides.
        const struct {
            Vector3 at;
            float turn;
        } walls[] = {{{0, 0, -3}, 0}, {{-10, 0, kLaneLength / 2}, 90}, {{10, 0, kLaneLength / 2}, 90}};
        for (const auto& wall : walls) {
            GameObject& w = Place("Weapon Kill Zone", wall.at, Rotation::Euler(0, wall.turn, 0));
            w.transform().localScale({3, 1, 1});
            w.GetComponent<Killbox>()->onCollision += Bind(pool, &ObjectPoolManager::ReturnToPool);
        }
        Runtime::Frame(0.0f);
    }
    ~Field() {
        SceneManager::UnloadAll();
        Tween::KillAll();
        FileSystem::UseDisk();
    }

    static void Step() { Runtime::Frame(Time::fixedDeltaTime()); }
    void Warm(float seconds) {
        for (float t = 0; t < seconds; t += Time::fixedDeltaTime()) Step();
    }
    int LiveMinions() const {
        int n = 0;
        for (GameObject* o : SceneManager::activeScene().GetRootGameObjects())
            n += o->activeInHierarchy() && o->GetComponent<Minion>() != nullptr;
        return n;
    }
    std::size_t PoolCopies() const { return _pool->copyCount(); }

private:
    // Once for the whole run: the save library keeps the settings asset it found for the life of
    // the process, so the content it came from must outlive every field.
    static void LoadContentOnce() {
        static const bool loaded = [] {
            // Fonts are found beside the content, by the working directory.
            std::filesystem::current_path(HALVORN_SOURCE_DIR);
            if (const ContentErrors errors = Content::Load("content"); !errors.empty()) {
                std::fprintf(stderr, "the shipped content does not load: %s\n", errors.front().ToString().c_str());
                std::abort();
            }
            return true;
        }();
        (void)loaded;
    }
    static GameObject& Place(const char* name, Vector3 at, Quaternion rotation = Rotation::identity) {
        GameObject* original = Templates::Find(name);
        if (!original) {
            std::fprintf(stderr, "no template %s\n", name);
            std::abort();
        }
        GameObject& copy = Instantiate(*original, at, rotation);
        copy.SetActive(true);
        return copy;
    }

    MemoryFileStore _memory;
    ObjectPoolManager* _pool = nullptr;
    std::vector<MinionSpawner*> _minionSpawners;
};

// Runs `step` once per iteration, timing each one, and publishes allocations per step and the
// 99th percentile of the step times. Even after the warming a pool now and then meets a new peak
// of the crowd and makes a copy (some sixty allocations each): `pool_copies` counts those, and
// `allocs_per_step_pools_warm` is what the steps in which no pool grew allocated.
template <class StepFn>
void MeasureSteps(benchmark::State& state, const Field& field, StepFn step) {
    std::vector<double> times;
    times.reserve(1 << 20);
    const std::uint64_t before = BenchSupport::AllocationCount();
    const std::size_t copiesBefore = field.PoolCopies();
    std::uint64_t warmSteps = 0, warmAllocations = 0;
    for (auto _ : state) {
        const std::uint64_t allocationsAtStart = BenchSupport::AllocationCount();
        const std::size_t copiesAtStart = field.PoolCopies();
        const auto start = std::chrono::steady_clock::now();
        step();
        const auto end = std::chrono::steady_clock::now();
        if (times.size() < times.capacity()) times.push_back(std::chrono::duration<double, std::milli>(end - start).count());
        if (field.PoolCopies() == copiesAtStart) {
            ++warmSteps;
            warmAllocations += BenchSupport::AllocationCount() - allocationsAtStart;
        }
    }
    const std::uint64_t allocations = BenchSupport::AllocationCount() - before;
    state.counters["allocs_per_step"] =
        benchmark::Counter(static_cast<double>(allocations) / static_cast<double>(state.iterations()));
    state.counters["allocs_per_step_pools_warm"] = benchmark::Counter(
        warmSteps ? static_cast<double>(warmAllocations) / static_cast<double>(warmSteps) : 0.0);
    state.counters["pool_copies"] = static_cast<double>(field.PoolCopies() - copiesBefore);
    std::sort(times.begin(), times.end());
    if (!times.empty()) state.counters["p99_ms"] = times[std::min(times.size() - 1, times.size() * 99 / 100)];
    state.counters["live_minions"] = field.LiveMinions();
}

// Argument 1: the game's saves after every kill, as it plays; 0: the same field without them, so
// that what the save library costs (and allocates) shows apart from the field's own work.
void BM_FieldStep(benchmark::State& state) {
    Field field(state.range(0) != 0);
    field.Warm(120.0f);
    MeasureSteps(state, field, [] { Field::Step(); });
}
BENCHMARK(BM_FieldStep)->ArgName("saves")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->Iterations(1500);

// The physics step alone (integration, contacts, their delivery) over the same bodies. Nothing
// respawns without the rest of the step, so it runs for three seconds of play, while the crowd is
// still the warmed one.
void BM_FieldPhysicsOnly(benchmark::State& state) {
    Field field(true);
    field.Warm(120.0f);
    MeasureSteps(state, field, [] { PhysicsWorld::instance().Step(Time::fixedDeltaTime()); });
}
BENCHMARK(BM_FieldPhysicsOnly)->Unit(benchmark::kMillisecond)->Iterations(150);

}  // namespace
