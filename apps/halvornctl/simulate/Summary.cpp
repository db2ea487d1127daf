/*
 * Condenses the results of several runs into one JSON object. Summary::Of passes over the runs
 * once, gathering times and rates by mission and level, then turns each group into a row through
 * Spread, which takes its figures from Percentile. Waits turns purchase times into gaps, of which
 * Longest picks the largest for each run. A run adds values only where it has them, so the "runs"
 * count can differ between rows.
 */
#include "apps/halvornctl/simulate/Summary.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace Simulate {

using Json = nlohmann::ordered_json;

namespace {

double Rounded(double x) { return std::round(x * 100.0) / 100.0; }

// An empty list gives zeros throughout, so a "runs" of 0 is what tells missing data from a real
// zero.
Json Spread(const std::vector<double>& values) {
    return {{"runs", values.size()},
            {"median", Rounded(Summary::Percentile(values, 0.5))},
            {"p10", Rounded(Summary::Percentile(values, 0.1))},
            {"p90", Rounded(Summary::Percentile(values, 0.9))}};
}

double Longest(const std::vector<double>& waits) {
    return waits.empty() ? 0.0 : *std::max_element(waits.begin(), waits.end());
}

}  // namespace

// Takes its own copy of the values, so sorting leaves the caller's order alone. `q` must lie
// between 0 and 1.
double Summary::Percentile(std::vector<double> values, double q) {
    if (values.empty()) return 0.0;
    std::sort(values.begin(), values.end());
    // For q = 0.9 and five values the rank is 3.6: the result lies six tenths of the way from the
    // fourth value to the fifth.
    const double rank = q * static_cast<double>(values.size() - 1);
    const auto below = static_cast<std::size_t>(std::floor(rank));
    // At q = 1 the rank is the last index, and the cap keeps the upper neighbour inside the list.
    const std::size_t above = std::min(below + 1, values.size() - 1);
    return values[below] + (values[above] - values[below]) * (rank - static_cast<double>(below));
}

// Purchases must be in ascending order, as the loop stops at the first one at or past `until`.
// Purchases at 30, 100 and 200 with `until` 150 give waits of 30, 70 and 50.
std::vector<double> Summary::Waits(const RunResult& run, double until) {
    std::vector<double> waits;
    double last = 0.0;
    for (double t : run.purchases) {
        if (t >= until) break;
        waits.push_back(t - last);
        last = t;
    }
    // Added even when nothing was bought, so the list is never empty and a run without purchases
    // counts as one wait of the full span.
    waits.push_back(until - last);
    return waits;
}

nlohmann::ordered_json Summary::Of(const std::vector<RunResult>& runs, const About& about) {
    std::map<std::pair<int, int>, std::vector<double>> missions;
    std::map<int, std::vector<double>> levels, coinsPerMinute;
    std::vector<double> tutorial, longestWait, longestWaitFirstHour;
    Json seeds = Json::array();
    for (const RunResult& run : runs) {
        seeds.push_back(run.seed);
        // A negative time marks a run that did not finish the tutorial; it is left out rather than
        // dragging the median down.
        if (run.tutorialTime >= 0.0) tutorial.push_back(run.tutorialTime);
        for (const auto& m : run.missions) missions[{m.level, m.mission}].push_back(m.time);
        for (const auto& l : run.levels) levels[l.level].push_back(l.time);
        // 300 coins in 120 seconds are 150 a minute. Levels with no time spent are skipped, which
        // avoids dividing by zero.
        for (const auto& e : run.earnings)
            if (e.seconds > 0.0) coinsPerMinute[e.level].push_back(e.coins / (e.seconds / 60.0));
        longestWait.push_back(Longest(Waits(run, run.seconds)));
        // A run shorter than an hour is measured to its own end, so the time after it does not
        // count as waiting.
        longestWaitFirstHour.push_back(Longest(Waits(run, std::min(run.seconds, 3600.0))));
    }
    Json missionList = Json::array(), levelList = Json::array(), coinList = Json::array();
    for (const auto& [key, times] : missions) {
        Json entry = {{"level", key.first}, {"mission", key.second}};
        // ordered_json keeps insertion order, so the identifying keys stay in front of the
        // figures.
        entry.update(Spread(times));
        missionList.push_back(entry);
    }
    for (const auto& [level, times] : levels) {
        Json entry = {{"level", level}};
        entry.update(Spread(times));
        levelList.push_back(entry);
    }
    for (const auto& [level, rates] : coinsPerMinute) {
        Json entry = {{"level", level}};
        entry.update(Spread(rates));
        coinList.push_back(entry);
    }
    Json waits = Spread(longestWait);
    waits["max"] = Rounded(Longest(longestWait));
    Json firstHour = Spread(longestWaitFirstHour);
    firstHour["max"] = Rounded(Longest(longestWaitFirstHour));
    return {{"policy", about.policy},
            {"hours", about.hours},
            {"sampleSeconds", about.sampleSeconds},
            {"runs", runs.size()},
            {"seeds", seeds},
            {"tutorial", Spread(tutorial)},
            {"missions", missionList},
            {"levels", levelList},
            {"longestWait", waits},
            {"longestWaitFirstHour", firstHour},
            {"coinsPerMinute", coinList}};
}

}  // namespace Simulate
