// How much faster than real time the balancing simulator plays: one simulated minute played by the
// greedy player on the shipped content, headless and with saves in memory, from two saves: a level-1
// mid-game (eight spawners bought, weapons and income upgraded, two slots open) and a crowded
// late game (every cell holding a spawner of the top level, five weapon slots open on level 3, a
// million coins to spend: the late-game save designers play by hand).
// `speedup` is simulated seconds over wall seconds; the baseline is the player's own clock, 1. Each
// repetition plays a fresh run in the same process, so a later one running slower shows state left
// behind by the runs before it.
#include <benchmark/benchmark.h>

#include <chrono>
#include <fstream>
#include <nlohmann/json.hpp>

#include "GameSaverRuntime/JsonSaver.h"
#include "apps/halvornctl/simulate/SimulatedRun.h"

namespace {

// The save as the game writes it: scrambled with the shipped settings' key.
std::string Encoded(const std::string& record) {
    std::ifstream settings(std::string(HALVORN_SOURCE_DIR) + "/content/data/GameSaverSettings.json");
    const int key = nlohmann::json::parse(settings)["fields"]["_encryptionKey"].get<int>();
    return Quillfen::GameSaver::JsonSaver::EncodeFileText(record, key);
}

const std::string kMidGame =
    R"({"upgrades":[4,8,2,1],"coins":60,"spawnGrid":{"width":4,"height":3,"values":[3,2,2,1,2,1,0,0,0,0,0,0]},)"
    R"("level":0,"mission":3,"missionProgress":10,"coinsCollected":600,"minionsKilled":90,"isTutorialCompleted":true})";
const std::string kLateGame =
    R"({"upgrades":[60,60,15,6],"coins":1000000,"spawnGrid":{"width":4,"height":3,"values":[8,8,8,8,8,8,8,8,8,8,8,8]},)"
    R"("level":2,"mission":0,"missionProgress":0,"coinsCollected":0,"minionsKilled":0,"isTutorialCompleted":true})";

void BM_SimulatedMinute(benchmark::State& state, const std::string& record) {
    Simulate::RunSettings settings;
    settings.content = std::string(HALVORN_SOURCE_DIR) + "/content";
    settings.seconds = 1e9;
    settings.save = Encoded(record);
    Simulate::SimulatedRun run(settings);
    run.Start();
    run.PlayUntil(30.0);  // past the start: the field fills with minions
    double simulated = 0.0, wall = 0.0;
    for (auto _ : state) {
        const double from = run.now();
        const auto start = std::chrono::steady_clock::now();
        run.PlayUntil(from + 60.0);
        wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        simulated += run.now() - from;
    }
    state.counters["speedup"] = wall > 0.0 ? simulated / wall : 0.0;
}

}  // namespace

BENCHMARK_CAPTURE(BM_SimulatedMinute, mid_game, kMidGame)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(20)
    ->Repetitions(3);
BENCHMARK_CAPTURE(BM_SimulatedMinute, late_game, kLateGame)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10)
    ->Repetitions(3);
