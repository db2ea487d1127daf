#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <cstdio>
#include <string>
#include <vector>

#include "bench/support/AllocationCounter.h"
#include "engine/assets/FileSystem.h"
#include "engine/assets/MemoryFileStore.h"
#include "engine/core/Application.h"
#include "engine/math/detail/FloatDigits.h"
#include "game/core/data/saves/GameSaver.h"
#include "game/core/tools/TextFormatter.h"

namespace {

using Halvorn::Core::Data::Saves::GameSaver;

// A scratch persistent data directory for the whole run, removed at the end.
struct ScratchData {
    ScratchData() {
        char pattern[] = "/tmp/halvorn-bench-XXXXXX";
        directory = mkdtemp(pattern);
        Engine::Application::persistentDataPath(directory);
    }
    ~ScratchData() { Engine::FileSystem::DeleteDirectory(directory); }
    std::string directory;
};
ScratchData scratch;

// A record as it stands in the middle of a game: a 4x5 grid, every field set.
void FillMidGameRecord() {
    auto& record = GameSaver::Save();
    record.upgrades = {12, 9, 7, 3};
    record.coins = 1234567.9f;
    record.spawnGrid.width = 4;
    record.spawnGrid.height = 5;
    record.spawnGrid.values = {3, 2, 0, 1, 4, 4, 2, 0, 1, 1, 5, 0, 0, 2, 3, 1, 0, 0, 6, 2};
    record.level = 7;
    record.mission = 3;
    record.missionProgress = 412.5f;
    record.coinsCollected = 98765.4f;
    record.minionsKilled = 1873;
    record.isTutorialCompleted = true;
}

// Saves the record once per iteration, as the game does on every kill, and publishes the
// allocations per save; the first save, which grows the writer's buffers, stays outside.
void MeasureSaves(benchmark::State& state) {
    FillMidGameRecord();
    GameSaver::SaveChanged();
    const std::uint64_t allocationsBefore = BenchSupport::AllocationCount();
    for (auto _ : state) {
        GameSaver::Save().minionsKilled += 1;
        GameSaver::SaveChanged();
    }
    const std::uint64_t allocations = BenchSupport::AllocationCount() - allocationsBefore;
    state.counters["allocs_per_save"] =
        benchmark::Counter(static_cast<double>(allocations) / static_cast<double>(state.iterations()));
}

void BM_SaveChanged(benchmark::State& state) {
    MeasureSaves(state);
}
BENCHMARK(BM_SaveChanged);

// The same save-on-every-change into a file tree in memory: what is left is the save's own work,
// with the kernel's share taken out.
void BM_SaveChangedInMemory(benchmark::State& state) {
    Engine::MemoryFileStore memory;
    Engine::FileSystem::Use(memory);
    MeasureSaves(state);
    Engine::FileSystem::UseDisk();
}
BENCHMARK(BM_SaveChangedInMemory);

// The limit for any save: the very bytes of the save file written to a temporary file beside it
// and renamed over it, with nothing else done.
void BM_WriteRenameBaseline(benchmark::State& state) {
    FillMidGameRecord();
    GameSaver::SaveChanged();
    const std::string path = GameSaver::Settings().SavePath();
    const std::string bytes = Engine::FileSystem::ReadAllBytes(path);
    const std::string baselinePath = path + ".baseline";
    const std::string temporary = baselinePath + ".tmp";
    for (auto _ : state) {
        std::FILE* file = std::fopen(temporary.c_str(), "wb");
        std::fwrite(bytes.data(), 1, bytes.size(), file);
        std::fclose(file);
        std::rename(temporary.c_str(), baselinePath.c_str());
    }
    state.counters["bytes"] = static_cast<double>(bytes.size());
}
BENCHMARK(BM_WriteRenameBaseline);

// Coin values as the counter and the prices show them, from a few coins to far into the letters.
void BM_FormatNumber(benchmark::State& state) {
    const float values[] = {7.0f,      42.9f,  999.99f, 1234.0f, 9995.0f, 56789.0f, 123456.0f,
                            999500.0f, 1.5e6f, 2.75e7f, 8.1e9f,  4.2e12f, 3.3e15f,  5e37f};
    std::size_t calls = 0;
    const std::uint64_t allocationsBefore = BenchSupport::AllocationCount();
    for (auto _ : state) {
        for (const float value : values) {
            std::string text = Halvorn::Core::Tools::TextFormatter::FormatNumber(value);
            benchmark::DoNotOptimize(text.data());
        }
        calls += std::size(values);
    }
    const std::uint64_t allocations = BenchSupport::AllocationCount() - allocationsBefore;
    state.counters["allocs_per_call"] = calls ? static_cast<double>(allocations) / calls : 0.0;
    state.SetItemsProcessed(static_cast<int64_t>(calls));
}
BENCHMARK(BM_FormatNumber);

// The floats of a save, whole and fractional, small and large, as the save's digits find them;
// the next benchmark is the same through the printf/strtof search they must equal.
constexpr float saveFloats[] = {0.0625f,    7.0f,   412.5f,      4096.0f, 98765.4f,
                                1234567.9f, 2.5e7f, 1.0f / 3.0f, 6.1e12f, 3.4e38f};

template <Engine::FloatDigits (*Digits)(float)>
void MeasureFloatDigits(benchmark::State& state) {
    std::size_t calls = 0;
    for (auto _ : state) {
        for (const float value : saveFloats) {
            Engine::FloatDigits digits = Digits(value);
            benchmark::DoNotOptimize(digits);
        }
        calls += std::size(saveFloats);
    }
    state.SetItemsProcessed(static_cast<int64_t>(calls));
}

void BM_ShortestFloatDigits(benchmark::State& state) {
    MeasureFloatDigits<Engine::ShortestFloatDigits>(state);
}
BENCHMARK(BM_ShortestFloatDigits);

void BM_SearchedFloatDigitsBaseline(benchmark::State& state) {
    MeasureFloatDigits<Engine::SearchedFloatDigits>(state);
}
BENCHMARK(BM_SearchedFloatDigitsBaseline);

}  // namespace
