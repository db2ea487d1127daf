// How much faster than real time the balancing simulator plays: one simulated minute of a level-1
// mid-game (eight spawners bought, weapons and income upgraded, two slots open) played by the
// greedy player on the shipped content, headless and with saves in memory. `speedup` is simulated
// seconds over wall seconds; the baseline is the player's own clock, 1.
#include <benchmark/benchmark.h>

#include <chrono>
#include <fstream>
#include <nlohmann/json.hpp>

#include "GameSaverRuntime/JsonSaver.h"
#include "apps/halvornctl/simulate/SimulatedRun.h"

namespace {

// The save as the game writes it: scrambled with the shipped settings' key.
std::string MidGameSave() {
    std::ifstream settings(std::string(HALVORN_SOURCE_DIR) + "/content/data/GameSaverSettings.json");
    const int key = nlohmann::json::parse(settings)["fields"]["_encryptionKey"].get<int>();
    const std::string record =
        R"({"upgrades":[4,8,2,1],"coins":60,"spawnGrid":{"width":4,"height":3,"values":[3,2,2,1,2,1,0,0,0,0,0,0]},)"
        R"("level":0,"mission":3,"missionProgress":10,"coinsCollected":600,"minionsKilled":90,"isTutorialCompleted":true})";
    return Quillfen::GameSaver::JsonSaver::EncodeFileText(record, key);
}

void BM_SimulatedMinute(benchmark::State& state) {
    Simulate::RunSettings settings;
    settings.content = std::string(HALVORN_SOURCE_DIR) + "/content";
    settings.seconds = 1e9;
    settings.save = MidGameSave();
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

BENCHMARK(BM_SimulatedMinute)->Unit(benchmark::kMillisecond)->Iterations(20);
