// The real game, killed again and again at random moments while it plays on the real disk, each
// run going on from what the one before it stored. Whatever the moment, the save file must be one
// whole record, the coins it holds never behind what was earned before its last write, and every
// spawner bought stored together with the upgrade level it raised.
//
// HALVORN_KILL_ROUNDS sets the number of kills (120 unless given, about a minute under the sanitizers;
// scripts/test runs 300 on the optimised build, about 20 s; 1000 for a longer probe).
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "GameSaverRuntime/JsonSaver.h"
#include "tests/support/ScratchDirectory.h"

namespace {

using Json = nlohmann::json;
using Quillfen::GameSaver::JsonSaver;

// The key the shipped settings scramble saves with outside development builds.
constexpr int saveKey = -274;
// Runs share the machine: a few at a time, each in a data directory of its own.
constexpr int lanes = 4;

int Rounds() {
    const char* value = std::getenv("HALVORN_KILL_ROUNDS");
    return value && std::atoi(value) > 0 ? std::atoi(value) : 120;
}

std::string ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

void WriteRecord(const std::string& path, const Json& record) {
    std::ofstream(path, std::ios::binary) << JsonSaver::EncodeFileText(record.dump(), saveKey);
}

// A player past the tutorial (a launch during it would delete the saves) with one spawner and the
// coins for many more.
Json InitialRecord() {
    return Json::parse(R"({"upgrades": [0, 0, 0, 0], "coins": 100000,
        "spawnGrid": {"width": 4, "height": 3, "values": [1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0]},
        "level": 0, "mission": 0, "missionProgress": 0, "coinsCollected": 0, "minionsKilled": 0,
        "isTutorialCompleted": true})");
}

// Starts the game with its output thrown away; -1 when it cannot.
pid_t Spawn(const std::vector<const char*>& argv) {
    const pid_t child = fork();
    if (child != 0) return child;
    const int nothing = open("/dev/null", O_WRONLY);
    dup2(nothing, STDOUT_FILENO);
    dup2(nothing, STDERR_FILENO);
    execv(argv[0], const_cast<char* const*>(argv.data()));
    _exit(127);
}

int StoredSpawners(const Json& record) {
    int count = 0;
    for (const Json& value : record["spawnGrid"]["values"]) count += value.get<int>() > 0;
    return count;
}

// One lane: a data directory and the game runs on it. Runs in turn earn only, or also buy a
// spawner now and then, so that both the coins and the spawners are seen at every moment.
class Lane {
public:
    Lane(int number, const std::string& scratch) {
        _directory = scratch + "/lane" + std::to_string(number);
        mkdir(_directory.c_str(), 0700);
        mkdir((_directory + "/Prog").c_str(), 0700);
        _save = _directory + "/Prog/SData.json";
        _buyScript = _directory + "/buy.json";
        WriteRecord(_save, InitialRecord());
        Json buy = Json::array();
        for (int i = 0; i < 5000; ++i) {
            buy.push_back({{"wait", 0.05}});
            buy.push_back({{"tap", {{"button", "Minion"}}}});
        }
        std::ofstream(_buyScript) << buy.dump();
        _before = Stored();
    }

    // One run killed after `delay`; an empty string when all held, else what did not.
    std::string Round(int round, std::chrono::microseconds delay) {
        const bool buys = round % 2 == 1;
        // The grid full, purchases stop: a buying run starts over from one spawner.
        if (buys && StoredSpawners(_before) >= 12) {
            WriteRecord(_save, InitialRecord());
            _before = Stored();
        }
        // Everything the child needs is made before the fork: the lanes are threads, and a child
        // of a threaded process may only call what is safe in a signal handler until it execs.
        const std::string seed = std::to_string(round);
        std::vector<const char*> argv = {HALVORN_EXECUTABLE, "--headless", "--data-dir",
                                         _directory.c_str(), "--seed",     seed.c_str()};
        if (buys) {
            argv.insert(argv.end(), {"--script", _buyScript.c_str()});
        } else {
            argv.insert(argv.end(), {"--frames", "100000000"});
        }
        argv.push_back(nullptr);
        const pid_t child = Spawn(argv);
        if (child < 0) return "fork failed";
        std::this_thread::sleep_for(delay);
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        if (WIFEXITED(status))
            return "the game ended by itself with status " + std::to_string(WEXITSTATUS(status));

        Json after;
        try {
            after = Stored();
        } catch (const std::exception& e) {
            return std::string("the save is not one whole record: ") + e.what();
        }
        std::string fault = Compare(after, buys);
        _before = after;
        _sawEarnings = _sawEarnings || after["coinsCollected"].get<float>() > 0.0f;
        _sawPurchases = _sawPurchases || after["upgrades"][1].get<int>() > 0;
        return fault;
    }

    bool sawEarnings() const { return _sawEarnings; }
    bool sawPurchases() const { return _sawPurchases; }

private:
    Json Stored() const {
        const std::string bytes = ReadBytes(_save);
        if (bytes.empty()) throw std::runtime_error("the file is missing or empty");
        return Json::parse(JsonSaver::DecodeFileText(bytes, saveKey));
    }

    std::string Compare(const Json& after, bool buys) const {
        std::ostringstream fault;
        // The run started from the stored spawners, one more per purchase, and merges nothing.
        if (StoredSpawners(after) != 1 + after["upgrades"][1].get<int>())
            fault << StoredSpawners(after) << " spawners stored beside spawner upgrade level "
                  << after["upgrades"][1] << "; ";
        const float coins = after["coins"].get<float>(), coinsBefore = _before["coins"].get<float>();
        const bool sameLevel = after["level"] == _before["level"];
        const float earned = after["coinsCollected"].get<float>() - _before["coinsCollected"].get<float>();
        // Earning only, every coin earned is in the coins of the same write (a level's change sets
        // the earnings back to 0); a little slack for the float sums.
        if (!buys && coins < coinsBefore)
            fault << "the coins went back from " << coinsBefore << " to " << coins << "; ";
        if (!buys && sameLevel && earned > 0 && coins - coinsBefore < earned * 0.999f - 1.0f)
            fault << "earned " << earned << " but the coins rose only from " << coinsBefore << " to " << coins
                  << "; ";
        return fault.str();
    }

    std::string _directory, _save, _buyScript;
    Json _before;
    bool _sawEarnings = false, _sawPurchases = false;
};

// How long a start of the game takes here, to the first write of the record it finds.
std::chrono::microseconds StartUpTime(const std::string& scratch) {
    Lane probe(lanes, scratch);
    const std::string save = scratch + "/lane" + std::to_string(lanes) + "/Prog/SData.json";
    struct stat before;
    stat(save.c_str(), &before);
    const std::string directory = scratch + "/lane" + std::to_string(lanes);
    const auto start = std::chrono::steady_clock::now();
    const pid_t child = Spawn({HALVORN_EXECUTABLE, "--headless", "--data-dir", directory.c_str(), "--frames",
                               "100000000", nullptr});
    struct stat now = before;
    while (now.st_mtim.tv_nsec == before.st_mtim.tv_nsec && now.st_mtim.tv_sec == before.st_mtim.tv_sec &&
           std::chrono::steady_clock::now() - start < std::chrono::seconds(20)) {
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        stat(save.c_str(), &now);
    }
    const auto took =
        std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - start);
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
    return took;
}

TEST(KillDuringPlayTest, AKilledGameLeavesAWholeRecordWithItsCoinsAndItsBoughtSpawners) {
    TestSupport::ScratchDirectory scratch("halvorn-kill");
    const std::chrono::microseconds startUp = StartUpTime(scratch.string());
    ASSERT_LT(startUp, std::chrono::seconds(20)) << "the game never wrote its record";
    const int rounds = Rounds();
    std::vector<std::string> faults(static_cast<std::size_t>(lanes));
    std::vector<Lane> laneStates;
    for (int lane = 0; lane < lanes; ++lane) laneStates.emplace_back(lane, scratch.string());
    std::vector<std::thread> threads;
    for (int lane = 0; lane < lanes; ++lane)
        threads.emplace_back([&, lane] {
            std::mt19937 random(static_cast<unsigned>(lane) + 17u);
            // Mostly during play, now and then during the start-up; a loaded machine starts slower.
            std::uniform_int_distribution<long> delay(startUp.count() * 3 / 4, startUp.count() * 2 + 200'000);
            for (int round = lane; round < rounds && faults[lane].empty(); round += lanes) {
                const std::string fault =
                    laneStates[lane].Round(round, std::chrono::microseconds(delay(random)));
                if (!fault.empty()) faults[lane] = "round " + std::to_string(round) + ": " + fault;
            }
        });
    for (std::thread& thread : threads) thread.join();
    for (const std::string& fault : faults) EXPECT_EQ(fault, "");
    bool earned = false, bought = false;
    for (const Lane& lane : laneStates) {
        earned = earned || lane.sawEarnings();
        bought = bought || lane.sawPurchases();
    }
    EXPECT_TRUE(earned) << "no run lived long enough to earn: the kills prove nothing";
    EXPECT_TRUE(bought) << "no run lived long enough to buy: the kills prove nothing";
}

}  // namespace
