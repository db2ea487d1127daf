/*
 * Loads a finished sweep from disk and joins several of them into one list of runs. Read takes the
 * seeds from a directory's summary.json and loads one run.json for each, while Merge works only on
 * outputs already in memory. File and parse failures in the shared JSON reader come out as
 * SimulationError with the path in the message, so a caller can tell which of many runs is at
 * fault.
 */
#include "apps/halvornctl/simulate/SimulationOutput.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>

#include "apps/halvornctl/simulate/RunPool.h"
#include "apps/halvornctl/simulate/SimulatedRun.h"

namespace Simulate {

namespace {

template <class Json>
Json ReadJson(const std::filesystem::path& path) {
    std::ifstream in(path);
    if (!in) throw SimulationError(path.string() + " cannot be read");
    try {
        return Json::parse(in);
    } catch (const nlohmann::json::exception& e) {
        throw SimulationError(path.string() + " does not read: " + e.what());
    }
}

// What must agree between shards for their runs to be one sweep.
nlohmann::ordered_json Played(const nlohmann::ordered_json& summary) {
    // A key the summary lacks becomes null instead of throwing, so two summaries that both lack it
    // agree, while one that has it differs from one that does not. The stall limit sits one level
    // down and counts as 0 without detectors.
    return {{"contentFingerprint", summary.value("contentFingerprint", nlohmann::ordered_json())},
            {"policy", summary.value("policy", nlohmann::ordered_json())},
            {"hours", summary.value("hours", nlohmann::ordered_json())},
            {"sampleSeconds", summary.value("sampleSeconds", nlohmann::ordered_json())},
            {"stallSeconds", summary.contains("detectors") ? summary["detectors"].value("stallSeconds", 0.0) : 0.0}};
}

}  // namespace

SimulationOutput SimulationOutput::Read(const std::string& directory) {
    SimulationOutput output;
    output.directory = directory;
    const auto summaryPath = std::filesystem::path(directory) / "summary.json";
    output.summary = ReadJson<nlohmann::ordered_json>(summaryPath);
    if (!output.summary.contains("seeds") || !output.summary["seeds"].is_array())
        throw SimulationError(summaryPath.string() + " lists no seeds");
    for (const auto& seed : output.summary["seeds"]) {
        const auto path = std::filesystem::path(RunPool::RunDirectory(directory, seed.get<std::uint64_t>())) / "run.json";
        // ReadJson has already turned syntax errors into SimulationError; this catch is for JSON
        // that parses but lacks a field or has one of the wrong type when FromJson reads it.
        try {
            output.runs.push_back(RunResult::FromJson(ReadJson<nlohmann::json>(path)));
        } catch (const nlohmann::json::exception& e) {
            throw SimulationError(path.string() + " does not read: " + e.what());
        }
    }
    return output;
}

std::vector<RunResult> SimulationOutput::Merge(const std::vector<SimulationOutput>& shards) {
    // Pointers into the caller's shards, which outlive this map, so each run is copied just once,
    // at the end. The map's key order is what sorts the result by seed. With no shards the loop
    // never reaches front() and the result is empty.
    std::map<std::uint64_t, const RunResult*> bySeed;
    std::map<std::uint64_t, std::string> seedFrom;
    for (const SimulationOutput& shard : shards) {
        if (Played(shard.summary) != Played(shards.front().summary))
            throw SimulationError(shard.directory + " played " + Played(shard.summary).dump() + ", " +
                                  shards.front().directory + " " + Played(shards.front().summary).dump() +
                                  ": shards of one sweep play the same content the same way");
        for (const RunResult& run : shard.runs) {
            // emplace leaves an existing entry alone, so on a clash the iterator still names the
            // directory that brought the seed first.
            if (auto [it, added] = seedFrom.emplace(run.seed, shard.directory); !added)
                throw SimulationError("the seed " + std::to_string(run.seed) + " is in both " + it->second + " and " +
                                      shard.directory);
            bySeed[run.seed] = &run;
        }
    }
    std::vector<RunResult> runs;
    for (const auto& [seed, run] : bySeed) runs.push_back(*run);
    return runs;
}

}  // namespace Simulate
