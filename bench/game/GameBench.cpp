#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "bench/support/AllocationCounter.h"
#include "engine/assets/Content.h"
#include "engine/assets/FileStore.h"
#include "engine/assets/FileSystem.h"
#include "engine/assets/MemoryFileStore.h"
#include "engine/core/Application.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/tween/Tween.h"
#include "game/core/data/saves/GameSaver.h"
#include "game/core/entities/Minion.h"
#include "game/core/entities/MultiplierZone.h"
#include "game/core/entities/ObjectPoolManager.h"
#include "game/core/managers/GameManager.h"

using namespace Engine;
using Halvorn::Core::Data::Saves::GameSaver;
using Halvorn::Core::Managers::GameManager;

namespace {

// The save directory in memory, counting the files it replaces: every save of the record is one
// atomic replacement.
class CountingStore final : public FileStore {
public:
    bool IsFile(const std::string& path) override { return _memory.IsFile(path); }
    bool IsDirectory(const std::string& path) override { return _memory.IsDirectory(path); }
    bool CreateDirectories(const std::string& path) override { return _memory.CreateDirectories(path); }
    bool RemoveAll(const std::string& path) override { return _memory.RemoveAll(path); }
    std::vector<std::string> ListFiles(const std::string& directory) override { return _memory.ListFiles(directory); }
    std::string Read(const std::string& path, std::size_t maxBytes) override { return _memory.Read(path, maxBytes); }
    void Write(const std::string& path, std::string_view bytes) override { _memory.Write(path, bytes); }
    void Rename(const std::string& from, const std::string& to) override {
        _memory.Rename(from, to);
        ++replaced;
    }
    void Remove(const std::string& path) override { _memory.Remove(path); }

    long replaced = 0;

private:
    MemoryFileStore _memory;
};

void LoadContentOnce() {
    static const bool loaded = [] {
        std::filesystem::current_path(HALVORN_SOURCE_DIR);
        if (const ContentErrors errors = Content::Load("content"); !errors.empty()) {
            std::fprintf(stderr, "the shipped content does not load: %s\n", errors.front().ToString().c_str());
            std::abort();
        }
        return true;
    }();
    (void)loaded;
}

// The shipped game scene in the middle of a game: the third level, every cell of the grid holding
// a spawner of level 4 to 8, every weapon slot of the level open at weapon level 12, and a boost
// kept running. Warmed for a minute of play so that pools and the crowd are at their usual size.
void BM_GameFrame(benchmark::State& state) {
    LoadContentOnce();
    CountingStore store;
    // The scene names its fonts, which are looked for again when it is built: they come along.
    for (const std::string& font : FileSystem::ListFiles("content/fonts")) {
        store.CreateDirectories("content/fonts");
        store.Write(font, FileSystem::ReadAllBytes(font));
    }
    FileSystem::Use(store);
    Application::persistentDataPath("/memory/halvorn");
    Time::Reset();
    Random::InitState(11);
    auto& save = GameSaver::Save();
    save.isTutorialCompleted = true;
    save.level = 2;
    save.coins = 5000;
    save.upgrades = {12, 40, 6, 6};
    save.spawnGrid = {4, 3, {8, 7, 6, 5, 7, 6, 5, 4, 6, 5, 4, 4}};
    GameSaver::SaveChanged();
    SceneManager::LoadSceneNow(0);
    const float frame = 1.0f / 60.0f;
    Runtime::Frame(frame);
    GameManager* game = nullptr;
    Halvorn::Core::Enitities::ObjectPoolManager* pools = nullptr;
    for (GameObject* root : SceneManager::activeScene().GetRootGameObjects()) {
        if (!game) game = root->GetComponentInChildren<GameManager>();
        if (!pools) pools = root->GetComponentInChildren<Halvorn::Core::Enitities::ObjectPoolManager>();
    }
    if (!game || !game->multiplierZone() || !pools) {
        state.SkipWithError("the game scene has no game manager, no boost area or no pools");
        return;
    }
    // A press re-arms the running boost's time without starting it again.
    Halvorn::Core::Enitities::MultiplierZone& boost = *game->multiplierZone();
    for (int i = 0; i < 3600; ++i) {
        boost.OnPointerDown();
        Runtime::Frame(frame);
    }
    const long savesBefore = store.replaced;
    const double timeBefore = Time::timeAsDouble();
    const std::uint64_t allocationsBefore = BenchSupport::AllocationCount();
    // Frames in which nothing was saved, and what they allocated: the game's own share. A pool
    // still meets a new peak now and then and makes a copy (a few hundred allocations at once):
    // the frames in which no pool grew are steady play.
    std::uint64_t quietFrames = 0, quietAllocations = 0, warmFrames = 0, warmAllocations = 0;
    const std::size_t copiesBefore = pools->copyCount();
    for (auto _ : state) {
        const std::uint64_t allocationsAtStart = BenchSupport::AllocationCount();
        const long savesAtStart = store.replaced;
        const std::size_t copiesAtStart = pools->copyCount();
        boost.OnPointerDown();
        Runtime::Frame(frame);
        const std::uint64_t allocated = BenchSupport::AllocationCount() - allocationsAtStart;
        if (store.replaced == savesAtStart) {
            ++quietFrames;
            quietAllocations += allocated;
        }
        if (pools->copyCount() == copiesAtStart) {
            ++warmFrames;
            warmAllocations += allocated;
        }
    }
    state.counters["pool_copies"] = static_cast<double>(pools->copyCount() - copiesBefore);
    state.counters["allocs_per_frame_pools_warm"] = benchmark::Counter(
        warmFrames ? static_cast<double>(warmAllocations) / static_cast<double>(warmFrames) : 0.0);
    const std::uint64_t allocations = BenchSupport::AllocationCount() - allocationsBefore;
    state.counters["allocs_per_frame_without_saves"] = benchmark::Counter(
        quietFrames ? static_cast<double>(quietAllocations) / static_cast<double>(quietFrames) : 0.0);
    const double gameSeconds = Time::timeAsDouble() - timeBefore;
    state.counters["allocs_per_frame"] =
        benchmark::Counter(static_cast<double>(allocations) / static_cast<double>(state.iterations()));
    state.counters["saves_per_second"] =
        benchmark::Counter(gameSeconds > 0 ? static_cast<double>(store.replaced - savesBefore) / gameSeconds : 0.0);
    int minions = 0;
    for (GameObject* root : SceneManager::activeScene().GetRootGameObjects())
        minions += root->activeInHierarchy() && root->GetComponent<Halvorn::Core::Enitities::Minion>() != nullptr;
    state.counters["live_minions"] = minions;
    state.counters["spawners"] = static_cast<double>(game->activeMinionSpawners().size());
    state.counters["weapons"] = static_cast<double>(game->activeWeaponSpawners().size());
    SceneManager::UnloadAll();
    Tween::KillAll();
    FileSystem::UseDisk();
}
BENCHMARK(BM_GameFrame)->Unit(benchmark::kMillisecond)->Iterations(1800);

}  // namespace

BENCHMARK_MAIN();
