/*
 * Turns finished runs into findings a designer can read. Find passes one list through the per-run
 * checks for stalls, empty purchases and long waits, then through a check that needs all runs
 * together; each appends its own entries with a ready-made text line. ToJson later writes that
 * list beside the limits that produced it. The checks read a run's begun missions as a timeline,
 * where the start of the next mission is the completion of the one before.
 */
#include "apps/halvornctl/simulate/Detectors.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>

#include "apps/halvornctl/simulate/Summary.h"

namespace Simulate {

using Json = nlohmann::ordered_json;

namespace {

using Finding = Detectors::Finding;

// The mission on the panel at `time`: the last one begun by then.
RunResult::Milestone MissionAt(const RunResult& run, double time) {
    // The answer when nothing has begun by `time`. The early break below relies on `begun` being
    // in time order.
    RunResult::Milestone at{1, 1, 0.0};
    for (const auto& b : run.begun) {
        if (b.time > time) break;
        at = b;
    }
    return at;
}

std::string Minutes(double seconds) {
    return fmt::format("{:.1f} min", seconds / 60.0);
}

// A mission lasts until the next one begins, and the last one until the run ends, so an unfinished
// mission can stall too. A stretch exactly as long as the limit is not reported.
void Stalls(const RunResult& run, const Detectors::Limits& limits, std::vector<Finding>& out) {
    for (std::size_t i = 0; i < run.begun.size(); ++i) {
        const auto& b = run.begun[i];
        const bool completed = i + 1 < run.begun.size();
        const double end = completed ? run.begun[i + 1].time : run.seconds;
        if (end - b.time <= limits.stallSeconds) continue;
        out.push_back(
            {"stall", run.seed, b.level, b.mission, b.time,
             fmt::format("stall: seed {}, level {} mission {}: no mission completed for {} from {}{}",
                         run.seed, b.level, b.mission, Minutes(end - b.time), Detectors::Clock(b.time),
                         completed ? "" : " to the end of the run"),
             end});
    }
}

void EmptyPurchases(const RunResult& run, std::vector<Finding>& out) {
    for (const auto& p : run.emptyPurchases)
        out.push_back({"empty purchase", run.seed, p.level, p.mission, p.time,
                       fmt::format("empty purchase: seed {}, level {} mission {}: {} at {} changed nothing",
                                   run.seed, p.level, p.mission, p.what, Detectors::Clock(p.time)),
                       p.time});
}

// Per hour of play, the longest wait that ended in it, when it is over that hour's limit.
void LongWaits(const RunResult& run, const Detectors::Limits& limits, std::vector<Finding>& out) {
    const auto waits = Summary::Waits(run, run.seconds);
    // An hour is early only if it ends within earlySeconds. With the default 7200, hours 0 and 1
    // end at 3600 and 7200 and get the early limit; hour 2 ends at 10800 and gets the late one.
    const auto limitOf = [&](int hour) {
        return (hour + 1) * 3600.0 <= limits.earlySeconds ? limits.earlyWaitSeconds : limits.lateWaitSeconds;
    };
    struct Hour {
        int over = 0;
        double longest = 0.0, from = 0.0;
    };
    // Only hours with a wait over the limit get an entry, and the map's order reports them
    // chronologically.
    std::map<int, Hour> hours;
    for (std::size_t i = 0; i < waits.size(); ++i) {
        // Wait i ends at purchase i; one past the last purchase ends with the run. An end at 3600
        // gives ceil(1) - 1 = hour 0, while 3601 gives hour 1. The max keeps an end at 0 from
        // landing in hour -1.
        const double end = i < run.purchases.size() ? run.purchases[i] : run.seconds;
        // A wait that ends on the hour, the run's end included, belongs to the hour it closes.
        const int hour = std::max(0, static_cast<int>(std::ceil(end / 3600.0)) - 1);
        if (waits[i] <= limitOf(hour)) continue;
        Hour& h = hours[hour];
        ++h.over;
        // The strict comparison keeps the first of equally long waits.
        if (waits[i] > h.longest) h.longest = waits[i], h.from = end - waits[i];
    }
    for (const auto& [hour, h] : hours) {
        // The finding is filed under the mission that was running when the wait began, which may
        // differ from the one running when it ended.
        const auto at = MissionAt(run, h.from);
        out.push_back(
            {"long wait", run.seed, at.level, at.mission, h.from,
             fmt::format("long wait: seed {}, level {} mission {}: hour {} has {} {} over {} between "
                         "purchases, the longest {} from {}",
                         run.seed, at.level, at.mission, hour + 1, h.over, h.over == 1 ? "wait" : "waits",
                         Minutes(limitOf(hour)), Minutes(h.longest), Detectors::Clock(h.from)),
             h.from + h.longest});
    }
}

// Missions some run had time enough to finish (a stall's length or more left to play) and none did.
void UncompletedMissions(const std::vector<RunResult>& runs, const Detectors::Limits& limits,
                         std::vector<Finding>& out) {
    // Both collections are keyed by level and mission across all runs, so one run's completion
    // clears the mission for every other run.
    std::set<std::pair<int, int>> completed;
    std::map<std::pair<int, int>, std::pair<double, std::uint64_t>> tried;  // earliest start, its run
    for (const RunResult& run : runs)
        for (std::size_t i = 0; i < run.begun.size(); ++i) {
            const auto& b = run.begun[i];
            const std::pair<int, int> key{b.level, b.mission};
            // Recorded before the time check below, so a mission finished close to the end of a
            // run still counts as completed.
            if (i + 1 < run.begun.size()) completed.insert(key);
            // A run that reached the mission too late says nothing about whether it can be
            // finished. With the default 1800 second stall, a mission begun 1000 seconds before
            // the end is not counted as tried.
            if (run.seconds - b.time < limits.stallSeconds) continue;
            if (auto it = tried.find(key); it == tried.end() || b.time < it->second.first)
                tried[key] = {b.time, run.seed};
        }
    for (const auto& [key, first] : tried) {
        if (completed.count(key)) continue;
        out.push_back(
            {"uncompleted mission", first.second, key.first, key.second, first.first,
             fmt::format("uncompleted mission: level {} mission {}: no run completed it (first reached "
                         "at {} with seed {})",
                         key.first, key.second, Detectors::Clock(first.first), first.second),
             first.first});
    }
}

}  // namespace

std::string Detectors::Clock(double seconds) {
    // Rounding to whole seconds before splitting lets the carry reach the minutes: 59.6 becomes 60
    // and prints 0:01:00, not 0:00:60. Negative times print as zero.
    const long long s = std::llround(std::max(0.0, seconds));
    return fmt::format("{}:{:02}:{:02}", s / 3600, s / 60 % 60, s % 60);
}

std::vector<Finding> Detectors::Find(const std::vector<RunResult>& runs, const Limits& limits) {
    std::vector<Finding> found;
    for (const RunResult& run : runs) {
        Stalls(run, limits, found);
        EmptyPurchases(run, found);
        LongWaits(run, limits, found);
    }
    // Outside the loop because it compares runs with each other; its findings therefore come last.
    UncompletedMissions(runs, limits, found);
    return found;
}

Json Detectors::ToJson(const std::vector<Finding>& findings, const std::vector<RunResult>& runs,
                       const Limits& limits) {
    Json list = Json::array();
    for (const auto& f : findings)
        list.push_back({{"kind", f.kind},
                        {"seed", f.seed},
                        {"level", f.level},
                        {"mission", f.mission},
                        {"time", std::round(f.time * 100.0) / 100.0},
                        {"until", std::round(f.until * 100.0) / 100.0},
                        {"text", f.text}});
    // One entry per run, in the order of `runs`, including runs with no findings.
    Json refused = Json::array();
    for (const auto& run : runs) refused.push_back(run.refusedTaps);
    return {{"stallSeconds", limits.stallSeconds},
            {"earlyWaitSeconds", limits.earlyWaitSeconds},
            {"lateWaitSeconds", limits.lateWaitSeconds},
            {"earlySeconds", limits.earlySeconds},
            {"refusedTaps", refused},
            {"findings", list}};
}

}  // namespace Simulate
