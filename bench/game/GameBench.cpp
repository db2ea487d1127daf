#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

#include "GameSaverRuntime/GameSaverBase.h"
#include "GameSaverRuntime/JsonRecordReader.h"
#include "bench/support/AllocationCounter.h"
#include "engine/assets/Content.h"
#include "engine/assets/FileSystem.h"
#include "engine/assets/MemoryFileStore.h"
#include "engine/assets/Templates.h"
#include "engine/core/Application.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/math/Quaternion.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawList.h"
#include "engine/render/Light.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"
#include "engine/tween/Tween.h"
#include "game/core/data/saves/GameSaver.h"
#include "game/core/entities/Minion.h"
#include "game/core/entities/MultiplierZone.h"
#include "game/core/entities/ObjectPoolManager.h"
#include "game/core/managers/GameManager.h"
#include "game/core/ui/FloatingText.h"
#include "game/core/ui/FloatingTextSpacing.h"

using namespace Engine;
using Halvorn::Core::Data::Saves::GameSaveData;
using Halvorn::Core::Data::Saves::GameSaver;
using Halvorn::Core::Managers::GameManager;

namespace {

// Counts the writes of the record: every save is one atomic replacement of the save file, wherever
// the file lives.
struct SaveCounter {
    SaveCounter() { FileSystem::onChanged += listener; }
    ~SaveCounter() { FileSystem::onChanged -= listener; }
    long saves = 0;
    const std::string save = GameSaver::Settings().SavePath();
    Delegate<void(const std::string&)> listener{[this](const std::string& path) {
        if (path == save) ++saves;
    }};
};

// A scratch data directory on the real disk, removed afterwards.
struct ScratchDirectory {
    ScratchDirectory() {
        char pattern[] = "/tmp/halvorn-bench-game-XXXXXX";
        if (const char* made = mkdtemp(pattern)) path = made;
    }
    ~ScratchDirectory() {
        std::error_code ignored;
        if (!path.empty()) std::filesystem::remove_all(path, ignored);
    }
    std::string path;
};

// Where the benchmarked game keeps its record: a file tree in memory, or the real disk, whose
// kernel work a player's frames pay for.
enum class RecordOn { memory, disk };

void LoadContentOnce() {
    static const bool loaded = [] {
        std::filesystem::current_path(HALVORN_SOURCE_DIR);
        if (const ContentErrors errors = Content::Load("content"); !errors.empty()) {
            std::fprintf(stderr, "the shipped content does not load: %s\n",
                         errors.front().ToString().c_str());
            std::abort();
        }
        return true;
    }();
    (void)loaded;
}

// What a frame hands to the screen, tallied instead of drawn: the vertices the GPU would run
// (every index of every instance, and the UI's own vertices) and the calls it would take.
class TallyingBackend final : public RenderBackend {
public:
    void Render(const DrawList& list) override {
        vertices = 0;
        for (const MeshBatch& batch : list.meshBatches) {
            const int subMesh = std::min(batch.subMesh, batch.mesh->subMeshCount() - 1);
            vertices += static_cast<double>(batch.mesh->GetTriangles(subMesh).size()) * batch.instanceCount;
        }
        for (const UIBatch& batch : list.uiBatches) vertices += batch.vertexCount;
        drawCalls = list.drawCalls();
    }
    double vertices = 0;
    int drawCalls = 0;
};

// The shipped game scene started from a save record, in a save directory held in memory or in a
// scratch directory on the disk.
struct ShippedGame {
    MemoryFileStore store;
    ScratchDirectory scratch;
    GameManager* game = nullptr;
    Halvorn::Core::Enitities::ObjectPoolManager* pools = nullptr;

    explicit ShippedGame(const std::function<void(GameSaveData&)>& record,
                         RecordOn where = RecordOn::memory) {
        LoadContentOnce();
        if (where == RecordOn::disk) {
            Application::persistentDataPath(scratch.path);
        } else {
            // The scene names its fonts, which are looked for again when it is built: they come along.
            for (const std::string& font : FileSystem::ListFiles("content/fonts")) {
                store.CreateDirectories("content/fonts");
                store.Write(font, FileSystem::ReadAllBytes(font));
            }
            FileSystem::Use(store);
            Application::persistentDataPath("/memory/halvorn");
        }
        // A second game in one process starts from a saver that has forgotten the first one's files.
        GameSaver::Reset();
        Quillfen::GameSaver::GameSaverBase::Reset();
        Time::Reset();
        Random::InitState(11);
        record(GameSaver::Save());
        GameSaver::SaveChanged();
        SceneManager::LoadSceneNow(0);
        Runtime::Frame(frame);
        for (GameObject* root : SceneManager::activeScene().GetRootGameObjects()) {
            if (!game) game = root->GetComponentInChildren<GameManager>();
            if (!pools) pools = root->GetComponentInChildren<Halvorn::Core::Enitities::ObjectPoolManager>();
        }
    }
    ~ShippedGame() {
        SceneManager::UnloadAll();
        Tween::KillAll();
        FileSystem::UseDisk();
    }
    bool complete() const { return game && game->multiplierZone() && pools; }

    int LiveMinions() const {
        int minions = 0;
        for (GameObject* root : SceneManager::activeScene().GetRootGameObjects())
            minions += root->activeInHierarchy() &&
                       root->GetComponent<Halvorn::Core::Enitities::Minion>() != nullptr;
        return minions;
    }
    void ReportScene(benchmark::State& state) const {
        state.counters["live_minions"] = LiveMinions();
        state.counters["spawners"] = static_cast<double>(game->activeMinionSpawners().size());
        state.counters["weapons"] = static_cast<double>(game->activeWeaponSpawners().size());
    }

    static constexpr float frame = 1.0f / 60.0f;
};

// The shipped game scene in the middle of a game: the third level, every cell of the grid holding
// a spawner of level 4 to 8, every weapon slot of the level open at weapon level 12, and a boost
// kept running. Warmed for a minute of play so that pools and the crowd are at their usual size.
// With the record in memory and on the real disk side by side: the difference is what the kernel
// costs the frames that save.
void MeasureGameFrames(benchmark::State& state, RecordOn where) {
    ShippedGame shipped(
        [](GameSaveData& save) {
            save.isTutorialCompleted = true;
            save.level = 2;
            save.coins = 5000;
            save.upgrades = {12, 40, 6, 6};
            save.spawnGrid = {4, 3, {8, 7, 6, 5, 7, 6, 5, 4, 6, 5, 4, 4}};
        },
        where);
    if (!shipped.complete()) {
        state.SkipWithError("the game scene has no game manager, no boost area or no pools");
        return;
    }
    // A press re-arms the running boost's time without starting it again.
    Halvorn::Core::Enitities::MultiplierZone& boost = *shipped.game->multiplierZone();
    for (int i = 0; i < 3600; ++i) {
        boost.OnPointerDown();
        Runtime::Frame(ShippedGame::frame);
    }
    SaveCounter counter;
    auto* pools = shipped.pools;
    const long savesBefore = counter.saves;
    const double timeBefore = Time::timeAsDouble();
    const std::uint64_t allocationsBefore = BenchSupport::AllocationCount();
    // Frames in which nothing was saved, and what they allocated: the game's own share. A pool
    // still meets a new peak now and then and makes a copy (a few hundred allocations at once):
    // the frames in which no pool grew are steady play.
    std::uint64_t quietFrames = 0, quietAllocations = 0, warmFrames = 0, warmAllocations = 0;
    const std::size_t copiesBefore = pools->copyCount();
    for (auto _ : state) {
        const std::uint64_t allocationsAtStart = BenchSupport::AllocationCount();
        const long savesAtStart = counter.saves;
        const std::size_t copiesAtStart = pools->copyCount();
        boost.OnPointerDown();
        Runtime::Frame(ShippedGame::frame);
        const std::uint64_t allocated = BenchSupport::AllocationCount() - allocationsAtStart;
        if (counter.saves == savesAtStart) {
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
    state.counters["saves_per_second"] = benchmark::Counter(
        gameSeconds > 0 ? static_cast<double>(counter.saves - savesBefore) / gameSeconds : 0.0);
    shipped.ReportScene(state);
}
void BM_GameFrame(benchmark::State& state) {
    MeasureGameFrames(state, RecordOn::memory);
}
BENCHMARK(BM_GameFrame)->Unit(benchmark::kMillisecond)->Iterations(1800);
void BM_GameFrameSavingToDisk(benchmark::State& state) {
    MeasureGameFrames(state, RecordOn::disk);
}
BENCHMARK(BM_GameFrameSavingToDisk)->Unit(benchmark::kMillisecond)->Iterations(1800);

// The late game a player reaches after about an hour (bench/game/late-game.json: a full grid of
// level-8 spawners, five guns, high income): the shipped scene from that record, each frame with
// its draw list built and handed to a backend that tallies what the GPU would be given. Warmed for
// a minute of play, so the crowd and the pools are at their steady size.
void BM_LateFrame(benchmark::State& state) {
    const std::string record = FileSystem::ReadAllBytes(HALVORN_SOURCE_DIR "/bench/game/late-game.json");
    bool read = false;
    ShippedGame shipped(
        [&](GameSaveData& save) { read = Quillfen::GameSaver::JsonRecordReader::Read(record, save); });
    if (!read || !shipped.complete()) {
        state.SkipWithError(
            "the late-game record does not read, or the scene lacks its game manager or pools");
        return;
    }
    TallyingBackend tally;
    Renderer::Pairing drawn(tally);
    for (int i = 0; i < 3600; ++i) Runtime::Frame(ShippedGame::frame);
    auto* pools = shipped.pools;
    const std::uint64_t allocationsBefore = BenchSupport::AllocationCount();
    const std::size_t copiesBefore = pools->copyCount();
    std::uint64_t warmFrames = 0, warmAllocations = 0;
    double vertices = 0, drawCalls = 0;
    for (auto _ : state) {
        const std::uint64_t allocationsAtStart = BenchSupport::AllocationCount();
        const std::size_t copiesAtStart = pools->copyCount();
        Runtime::Frame(ShippedGame::frame);
        if (pools->copyCount() == copiesAtStart) {
            ++warmFrames;
            warmAllocations += BenchSupport::AllocationCount() - allocationsAtStart;
        }
        vertices += tally.vertices;
        drawCalls += tally.drawCalls;
    }
    const auto frames = static_cast<double>(state.iterations());
    state.counters["vertices_per_frame"] = vertices / frames;
    state.counters["draw_calls"] = drawCalls / frames;
    state.counters["allocs_per_frame"] =
        static_cast<double>(BenchSupport::AllocationCount() - allocationsBefore) / frames;
    state.counters["allocs_per_frame_pools_warm"] =
        warmFrames ? static_cast<double>(warmAllocations) / static_cast<double>(warmFrames) : 0.0;
    state.counters["pool_copies"] = static_cast<double>(pools->copyCount() - copiesBefore);
    shipped.ReportScene(state);
}
BENCHMARK(BM_LateFrame)->Unit(benchmark::kMillisecond)->Iterations(600);

// How a frame with its draw list grows with the crowd: N of the shipped minions of the three kinds
// on an open field, each hurt once so its health bar shows, under the game's camera. per_minion is
// the frame's time divided by N; at 10,000 it should stay close to its value at 1,000.
void BM_LateFrameScaling(benchmark::State& state) {
    LoadContentOnce();
    SceneManager::UnloadAll();
    Time::Reset();
    Random::InitState(11);
    GameObject& eye = GameObject::Create("Camera");
    eye.tag(Camera::mainCameraTag);
    Camera& camera = eye.AddComponent<Camera>();
    eye.transform().position({0, 20, -20});
    eye.transform().eulerAngles({45, 0, 0});
    GameObject::Create("Sun").AddComponent<Light>();
    const auto count = static_cast<int>(state.range(0));
    const char* kinds[] = {"Zombie", "Runner Zombie", "Brute Zombie"};
    for (int i = 0; i < count; ++i) {
        const auto* original =
            Templates::Find(kinds[i % 3])->GetComponent<Halvorn::Core::Enitities::Minion>();
        const float across = static_cast<float>(i % 100) * 0.4f - 20.0f,
                    along = static_cast<float>(i / 100) * 0.4f;
        auto& minion = Instantiate(*original, {across, 0.0f, along}, Quaternion{1, 0, 0, 0});
        minion.SetAsActive();
        minion.SetCamera(&camera);
        minion.TakeDamage(1.0f);
    }
    TallyingBackend tally;
    Renderer::Pairing drawn(tally);
    for (int i = 0; i < 30; ++i) Runtime::Frame(ShippedGame::frame);
    const std::uint64_t allocationsBefore = BenchSupport::AllocationCount();
    for (auto _ : state) Runtime::Frame(ShippedGame::frame);
    state.counters["per_minion"] = benchmark::Counter(
        count, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    state.counters["vertices_per_frame"] = tally.vertices;
    state.counters["draw_calls"] = tally.drawCalls;
    state.counters["allocs_per_frame"] =
        static_cast<double>(BenchSupport::AllocationCount() - allocationsBefore) /
        static_cast<double>(state.iterations());
    SceneManager::UnloadAll();
    Tween::KillAll();
}
BENCHMARK(BM_LateFrameScaling)->Unit(benchmark::kMillisecond)->Arg(100)->Arg(1000)->Arg(10000);

// A crowded frame's floating texts: the damage texts of `range` kills scattered over the road
// were shown first (those with room are live, `live_texts`), and one more is shown among them. With
// spacing it is placed as the game places it, clear of the live ones or refused (`placed_share`);
// the baseline, side by side, only sets its text and lays it out, which showing a text costs
// anyway. The game shows two texts a kill (its damage and its coins).
void BM_FloatingTextPlacing(benchmark::State& state, bool spaced) {
    LoadContentOnce();
    SceneManager::UnloadAll();
    Time::Reset();
    Random::InitState(11);
    GameObject& eye = GameObject::Create("Camera");
    Camera& camera = eye.AddComponent<Camera>();
    eye.transform().position({0, 14, -8});
    eye.transform().eulerAngles({55, 0, 0});
    const auto* original = Templates::Find("DamageText")->GetComponent<Halvorn::Core::UI::FloatingText>();
    const Quaternion facing = eye.transform().rotation() * Rotation::Euler({-90.0f, 0.0f, 0.0f});
    Halvorn::Core::UI::FloatingTextSpacing spacing;
    const auto show = [&](Vector3 at) -> Halvorn::Core::UI::FloatingText& {
        auto& text = Instantiate(*original, at, facing);
        text.SetAsActive();
        text.SetText("12.5K");
        return text;
    };
    // The kills of a crowd walking up the road: a few units across, a dozen along.
    const auto count = static_cast<int>(state.range(0));
    int live = 0;
    for (int i = 0; i < count; ++i) {
        const Vector3 at{Random::Range(-2.0f, 2.0f), 0.6f, Random::Range(0.0f, 12.0f)};
        auto& text = show(at);
        if (spacing.Place(text, camera))
            ++live;
        else
            text.gameObject().SetActive(false);
    }
    auto& added = show({0.0f, 0.6f, 6.0f});
    const char* const values[] = {"12.5K", "+4.50K", "980", "1.25M"};
    std::size_t n = 0;
    int placed = 0;
    for (auto _ : state) {
        added.transform().position({0.0f, 0.6f, 6.0f});
        added.SetText(values[n++ % 4]);
        if (spaced)
            placed += spacing.Place(added, camera);
        else
            benchmark::DoNotOptimize(added.label().quads().data());
    }
    state.counters["live_texts"] = live;
    state.counters["placed_share"] = static_cast<double>(placed) / static_cast<double>(state.iterations());
    SceneManager::UnloadAll();
    Tween::KillAll();
}
BENCHMARK_CAPTURE(BM_FloatingTextPlacing, baseline, false)->Arg(20)->Arg(80)->Arg(300);
BENCHMARK_CAPTURE(BM_FloatingTextPlacing, spaced, true)->Arg(20)->Arg(80)->Arg(300);

}  // namespace
