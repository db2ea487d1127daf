#include "apps/halvornctl/simulate/RunRecorder.h"

#include <fmt/format.h>

#include <algorithm>

namespace Simulate {

namespace {

// The window over which the player's felt income is measured.
constexpr double kRecentSeconds = 30.0;

// Levels count from 1 and slots from 0, so a level 3 spawner goes to slot 2. Spawners outside 1 to
// `levels` are left out.
std::vector<int> CountByLevel(const GameView& v, int levels) {
    std::vector<int> counts(static_cast<std::size_t>(std::max(levels, 0)), 0);
    for (const auto& s : v.spawners)
        if (s.level >= 1 && s.level <= levels) ++counts[static_cast<std::size_t>(s.level - 1)];
    return counts;
}

}  // namespace

RunRecorder::RunRecorder(double sampleSeconds, int spawnerLevels, std::uint64_t seed)
    : _sampleSeconds(sampleSeconds),
      _spawnerLevels(spawnerLevels),
      _timeline(timelineHeader(spawnerLevels)),
      _events(eventsHeader()) {
    _result.seed = seed;
}

// The columns must stay in the order in which Sample writes its values, with one spawner column
// per level in between.
std::string RunRecorder::timelineHeader(int spawnerLevels) {
    std::string header =
        "time,coins,income_per_second,weapon_level,minion_level,income_level,weapon_slot_level,level,mission";
    for (int level = 1; level <= spawnerLevels; ++level) header += fmt::format(",spawners_level_{}", level);
    return header + ",minions_alive,kills,boost_on\n";
}

const char* RunRecorder::eventsHeader() {
    return "time,event,detail,level,mission,price,gives\n";
}

double RunRecorder::collected() const {
    return _collectedBefore + (_last ? _last->levelCoinsCollected : 0.0);
}

void RunRecorder::Event(double time, const char* kind, const std::string& detail, int level, int mission,
                        double price, const std::string& gives) {
    _events += fmt::format("{:.2f},{},{},{},{},{},{}\n", time, kind, detail, level, mission,
                           price > 0.0 ? fmt::format("{:.2f}", price) : std::string(), gives);
}

// A target as a cell of the table: "boost", "Minion", "2 1".
static std::string TargetText(const nlohmann::json& target) {
    if (target.is_string()) return target.get<std::string>();
    if (target.contains("button")) return target["button"].get<std::string>();
    if (target.contains("ui")) return target["ui"].get<std::string>();
    if (target.contains("cell"))
        return fmt::format("{} {}", target["cell"][0].get<int>(), target["cell"][1].get<int>());
    return target.dump();
}

void RunRecorder::Touched(const PlayerHands::Touch& touch, const GameView& at) {
    if (touch.step.contains("tap"))
        Event(touch.time, "tap", TargetText(touch.step["tap"]), at.level + 1, at.mission + 1);
    else if (touch.step.contains("drag"))
        Event(touch.time, "drag",
              TargetText(touch.step["drag"]["from"]) + " to " + TargetText(touch.step["drag"]["to"]),
              at.level + 1, at.mission + 1);
}

void RunRecorder::Answered(const PurchaseWatch::Answer& answer, const GameView& at) {
    const auto& o = answer.outcome;
    const auto kind = static_cast<std::size_t>(o.type);
    const char* name = RunResult::upgradeKinds[kind];
    if (!o.made) {
        ++_result.refusedTaps;
        Event(answer.time, "refused", name, at.level + 1, at.mission + 1);
        return;
    }
    // One tap buys one level, at the price the game charged for it.
    const std::string what = fmt::format("{} {}", name, o.levelAfter);
    Event(answer.time, "purchase", what, at.level + 1, at.mission + 1, o.price,
          fmt::format("{:g} to {:g}", o.before, o.after));
    _result.purchases.push_back(answer.time);
    _result.spent[kind] += o.price;
    if (o.changedNothing())
        _result.emptyPurchases.push_back({answer.time, at.level + 1, at.mission + 1, what});
}

void RunRecorder::Away(double time, double seconds, long long calendarSeconds,
                       const std::string& welcomeBack) {
    if (_last) Event(time, "away", fmt::format("{:.0f} s", seconds), _last->level + 1, _last->mission + 1);
    _script.Away(time, seconds, calendarSeconds, welcomeBack);
}

// Measures from the start of the level to `time`. It relies on the last view and the level's
// starting values, so it has to run before either is replaced.
void RunRecorder::CloseLevel(double time) {
    if (!_last) return;
    _result.earnings.push_back({_last->level + 1, time - _levelStart, collected() - _collectedAtLevelStart});
}

void RunRecorder::Observe(const GameView& v, const std::vector<PlayerHands::Touch>& touches,
                          const std::vector<PurchaseWatch::Answer>& answers) {
    if (!_last) {
        _last = v;
        _result.begun.push_back({v.level + 1, v.mission + 1, v.time});
        return;
    }
    const GameView& was = *_last;
    const bool missionMoved = v.level != was.level || v.mission != was.mission;
    // A replay of the script shows the mission not done at the look before, and done at this one.
    const std::string missionLabel = fmt::format("mission {}-{}", was.level + 1, was.mission + 1);
    if (missionMoved) _script.State(was.time, missionLabel + " not yet");
    // The touches and the answers happened while the view before was on screen.
    for (const auto& touch : touches) {
        Touched(touch, was);
        _script.Touch(touch);
    }
    for (const auto& answer : answers) Answered(answer, was);
    // A mission completes when the stored index moves on, a level when the stored level does.
    if (v.level == was.level) {
        for (int m = was.mission; m < v.mission; ++m) {
            Event(v.time, "mission", fmt::format("{}-{}", v.level + 1, m + 1), v.level + 1, m + 1);
            if (!_reborn) _result.missions.push_back({v.level + 1, m + 1, v.time});
        }
    } else {
        CloseLevel(v.time);
        // A level behind the one before is a rebirth: a new game from level 1, whose levels
        // complete again. The figures across runs keep the first time through; the events list all.
        if (v.level < was.level) {
            Event(v.time, "rebirth", std::to_string(was.level + 1), was.level + 1, was.mission + 1);
            _reborn = true;
        }
        for (int l = was.level; l < v.level; ++l) {
            Event(v.time, "level", std::to_string(l + 1), l + 1, 0);
            if (!_reborn) _result.levels.push_back({l + 1, 0, v.time});
        }
        _collectedBefore += was.levelCoinsCollected;
        _killsBefore += was.levelKills;
        _levelStart = v.time;
        _collectedAtLevelStart = _collectedBefore;
    }
    if (missionMoved) {
        _result.begun.push_back({v.level + 1, v.mission + 1, v.time});
        _script.State(v.time, missionLabel + " done");
    }
    if (!was.tutorialCompleted && v.tutorialCompleted) {
        Event(v.time, "tutorial", "done", v.level + 1, v.mission + 1);
        _result.tutorialTime = v.time;
    }
    // A merge takes two spawners of one level and leaves one of the next.
    const auto countsBefore = CountByLevel(was, _spawnerLevels);
    const auto countsAfter = CountByLevel(v, _spawnerLevels);
    for (std::size_t l = 0; l + 1 < countsAfter.size(); ++l)
        if (countsAfter[l] <= countsBefore[l] - 2 && countsAfter[l + 1] > countsBefore[l + 1])
            Event(v.time, "merge", fmt::format("level {}", l + 2), v.level + 1, v.mission + 1);
    _last = v;
}

void RunRecorder::Sample(double time) {
    if (!_last) return;
    const GameView& v = *_last;
    const double now = collected();
    // The last sample of a span that is no whole number of samples covers a shorter stretch.
    const double income = _collectedAtSamples.empty() || time <= _lastSampleTime
                              ? 0.0
                              : (now - _collectedAtSamples.back()) / (time - _lastSampleTime);
    _collectedAtSamples.push_back(now);
    _lastSampleTime = time;
    const std::size_t window =
        std::max<std::size_t>(1, static_cast<std::size_t>(kRecentSeconds / _sampleSeconds));
    if (_collectedAtSamples.size() > 1) {
        const std::size_t from =
            _collectedAtSamples.size() > window ? _collectedAtSamples.size() - 1 - window : 0;
        _recentIncome = (now - _collectedAtSamples[from]) /
                        (static_cast<double>(_collectedAtSamples.size() - 1 - from) * _sampleSeconds);
    }
    _result.samples.push_back({time, v.coins, income});

    std::string row = fmt::format("{:.2f},{:.2f},{:.3f},{},{},{},{},{},{}", time, v.coins, income,
                                  v.upgrades[0].level, v.upgrades[1].level, v.upgrades[2].level,
                                  v.upgrades[3].level, v.level + 1, v.mission + 1);
    for (int count : CountByLevel(v, _spawnerLevels)) row += fmt::format(",{}", count);
    row += fmt::format(",{},{},{}\n", v.minionsAlive, _killsBefore + v.levelKills, v.boostOn ? 1 : 0);
    _timeline += row;
}

void RunRecorder::Finish(double time) {
    CloseLevel(time);
    // What the last look saw, for a replay to compare with: the script holds every touch before it.
    if (_last)
        _script.State(_last->time,
                      fmt::format("end: mission {}-{}, coins {}, upgrades {} {} {} {}, minions {}",
                                  _last->level + 1, _last->mission + 1, static_cast<long long>(_last->coins),
                                  _last->upgrades[0].level, _last->upgrades[1].level,
                                  _last->upgrades[2].level, _last->upgrades[3].level, _last->minionsAlive));
    _result.seconds = time;
}

}  // namespace Simulate
