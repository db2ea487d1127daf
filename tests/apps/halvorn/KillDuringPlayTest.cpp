// The real game, killed again and again at random moments while it plays on the real disk, each
// run going on from what the one before it stored. Whatever the moment, the save file must be one
// whole record, the coins it holds never behind what was earned before its last write, and every
// spawner bought stored together with the upgrade level it raised.
//
// Every wait is measured on the game's own clock, the processor time it has had: a loaded machine,
// or one so short of memory that programs are read back from the disk as they run, stretches the
// wall clock's time to the same moment of the game many times over (a start-up that takes a tenth
// of a second once went 20 s without a write). The wall clock only caps a wait, generously.
//
// HALVORN_KILL_ROUNDS sets the number of kills: unless given, 300 in an optimised build (scripts/test
// runs them) and 16 under the sanitizers, which slow each start of the game tenfold; 1000 for a
// longer probe.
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
using std::chrono::nanoseconds;

// The key the shipped settings scramble saves with outside development builds.
constexpr int saveKey = -274;
// Runs share the machine: a few at a time, each in a data directory of its own.
constexpr int lanes = 4;

#if defined(__SANITIZE_ADDRESS__)
constexpr int defaultRounds = 16;
#else
constexpr int defaultRounds = 300;
#endif
// The processor time after which a game that has not written its record never will.
constexpr nanoseconds longestStartUp = std::chrono::seconds(20);
// What no wait outlasts on the wall clock, however loaded the machine.
constexpr auto wallClockCap = std::chrono::minutes(5);

int Rounds() {
    const char* value = std::getenv("HALVORN_KILL_ROUNDS");
    return value && std::atoi(value) > 0 ? std::atoi(value) : defaultRounds;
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

// One start of the game with its output thrown away, killed at the latest when this goes.
class GameRun {
public:
    // `argv` ends with a null. Everything the child needs is made before the fork: the lanes are
    // threads, and a child of a threaded process may only call what is safe in a signal handler
    // until it execs.
    explicit GameRun(const std::vector<const char*>& argv) : _child(fork()) {
        if (_child != 0) return;
        const int nothing = open("/dev/null", O_WRONLY);
        dup2(nothing, STDOUT_FILENO);
        dup2(nothing, STDERR_FILENO);
        execv(argv[0], const_cast<char* const*>(argv.data()));
        _exit(127);
    }
    ~GameRun() { Kill(); }
    GameRun(const GameRun&) = delete;
    GameRun& operator=(const GameRun&) = delete;

    bool started() const { return _child > 0; }

    // Lets the game play until `reached()` holds or it has had `budget` of processor time, polling
    // both; false when neither happened: the game ended by itself, or the wall clock's cap ran out.
    template <class Reached>
    bool PlayUntil(nanoseconds budget, Reached reached) {
        const auto start = std::chrono::steady_clock::now();
        while (!reached() && processorTime() < budget) {
            if (Ended() || std::chrono::steady_clock::now() - start > wallClockCap) return false;
            std::this_thread::sleep_for(std::chrono::microseconds(500));
        }
        return true;
    }

    // Processor time the game has had so far, in the kernel too (its writes); its last reading
    // once it has ended.
    nanoseconds processorTime() {
        clockid_t clock;
        timespec time{};
        if (!Ended() && clock_getcpuclockid(_child, &clock) == 0 && clock_gettime(clock, &time) == 0)
            _processorTime = std::chrono::seconds(time.tv_sec) + nanoseconds(time.tv_nsec);
        return _processorTime;
    }

    // Ends the run; empty when it was still playing, else how it had ended by itself.
    std::string Kill() {
        if (started() && !Ended()) {
            kill(_child, SIGKILL);
            waitpid(_child, nullptr, 0);
            _child = -1;
        }
        return _ending;
    }

private:
    // Reaps the child once it has ended, so that its id is never signalled again.
    bool Ended() {
        if (!_ending.empty()) return true;
        int status = 0;
        if (!started() || waitpid(_child, &status, WNOHANG) != _child) return false;
        _ending = WIFEXITED(status)
                      ? "the game ended by itself with status " + std::to_string(WEXITSTATUS(status))
                      : "the game died of signal " + std::to_string(WTERMSIG(status));
        return true;
    }

    pid_t _child;
    nanoseconds _processorTime{0};
    std::string _ending;
};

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

    // One run killed once it has had `playTime` of processor time; an empty string when all held,
    // else what did not.
    std::string Round(int round, nanoseconds playTime) {
        const bool buys = round % 2 == 1;
        // The grid full, purchases stop: a buying run starts over from one spawner.
        if (buys && StoredSpawners(_before) >= 12) {
            WriteRecord(_save, InitialRecord());
            _before = Stored();
        }
        const std::string seed = std::to_string(round);
        std::vector<const char*> argv = {HALVORN_EXECUTABLE, "--headless", "--data-dir",
                                         _directory.c_str(), "--seed",     seed.c_str()};
        if (buys) {
            argv.insert(argv.end(), {"--script", _buyScript.c_str()});
        } else {
            argv.insert(argv.end(), {"--frames", "100000000"});
        }
        argv.push_back(nullptr);
        GameRun run(argv);
        if (!run.started()) return "fork failed";
        run.PlayUntil(playTime, [] { return false; });  // a moment of its own time, however slow the machine
        if (const std::string ended = run.Kill(); !ended.empty()) return ended;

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

// The processor time a start of the game takes to the first write of the record it finds; an
// empty fault when it wrote.
struct StartUp {
    nanoseconds processorTime{0};
    std::string fault;
};

StartUp MeasureStartUp(const std::string& scratch) {
    Lane probe(lanes, scratch);
    const std::string directory = scratch + "/lane" + std::to_string(lanes);
    const std::string save = directory + "/Prog/SData.json";
    struct stat before;
    stat(save.c_str(), &before);
    GameRun run({HALVORN_EXECUTABLE, "--headless", "--data-dir", directory.c_str(), "--frames", "100000000",
                 nullptr});
    if (!run.started()) return {{}, "fork failed"};
    // A write puts another file in the save's place, or (when no swap is possible) rewrites it.
    const auto written = [&] {
        struct stat now;
        return stat(save.c_str(), &now) == 0 &&
               (now.st_ino != before.st_ino || now.st_mtim.tv_sec != before.st_mtim.tv_sec ||
                now.st_mtim.tv_nsec != before.st_mtim.tv_nsec);
    };
    const bool wrote = run.PlayUntil(longestStartUp, written) && written();
    const nanoseconds took = run.processorTime();
    const std::string ended = run.Kill();
    if (wrote) return {took, ""};
    if (!ended.empty()) return {took, ended + " before it wrote its record"};
    return {took, "the game never wrote its record: " +
                      std::to_string(std::chrono::duration_cast<std::chrono::milliseconds>(took).count()) +
                      " ms of processor time in " +
                      (took >= longestStartUp ? "its start-up" : "the wall clock's cap")};
}

TEST(KillDuringPlayTest, AKilledGameLeavesAWholeRecordWithItsCoinsAndItsBoughtSpawners) {
    TestSupport::ScratchDirectory scratch("halvorn-kill");
    const StartUp startUp = MeasureStartUp(scratch.string());
    ASSERT_EQ(startUp.fault, "");
    const long startUpNs = startUp.processorTime.count();
    const int rounds = Rounds();
    std::vector<std::string> faults(static_cast<std::size_t>(lanes));
    std::vector<Lane> laneStates;
    for (int lane = 0; lane < lanes; ++lane) laneStates.emplace_back(lane, scratch.string());
    std::vector<std::thread> threads;
    for (int lane = 0; lane < lanes; ++lane)
        threads.emplace_back([&, lane] {
            std::mt19937 random(static_cast<unsigned>(lane) + 17u);
            // Mostly during play, now and then during the start-up.
            std::uniform_int_distribution<long> playTime(startUpNs * 3 / 4, startUpNs * 2 + 20'000'000);
            for (int round = lane; round < rounds && faults[lane].empty(); round += lanes) {
                const std::string fault = laneStates[lane].Round(round, nanoseconds(playTime(random)));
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
