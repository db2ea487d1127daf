/*
 * Turns a run's figures into JSON and back, which is how they pass from the process that played
 * the run to the one that collects it. Rows are stored as bare arrays without field names, so the
 * two functions have to agree on the order of the values as well as on the keys.
 */
#include "apps/halvornctl/simulate/RunResult.h"

namespace Simulate {

using Json = nlohmann::ordered_json;

nlohmann::ordered_json RunResult::ToJson() const {
    // Starting from an explicit array makes a list without entries come out as [] rather than
    // null.
    Json m = Json::array(), l = Json::array(), b = Json::array(), e = Json::array(), s = Json::array(),
         empty = Json::array();
    for (const auto& x : missions) m.push_back({x.level, x.mission, x.time});
    for (const auto& x : begun) b.push_back({x.level, x.mission, x.time});
    for (const auto& x : emptyPurchases) empty.push_back({x.time, x.level, x.mission, x.what});
    // A level's milestone has mission 0, so the mission is left out: {3, 0, 120.5} becomes [3,
    // 120.5], and FromJson puts the 0 back.
    for (const auto& x : levels) l.push_back({x.level, x.time});
    for (const auto& x : earnings) e.push_back({x.level, x.seconds, x.coins});
    for (const auto& x : samples) s.push_back({x.time, x.coins, x.income});
    return {{"seed", seed},
            {"seconds", seconds},
            {"tutorialTime", tutorialTime},
            {"missions", m},
            {"levels", l},
            {"begun", b},
            {"purchases", purchases},
            {"emptyPurchases", empty},
            {"refusedTaps", refusedTaps},
            {"spent", spent},
            {"earnings", e},
            {"samples", s}};
}

// A missing key makes at() throw, which RunPool records as that run's error.
RunResult RunResult::FromJson(const nlohmann::json& j) {
    RunResult r;
    r.seed = j.at("seed").get<std::uint64_t>();
    r.seconds = j.at("seconds").get<double>();
    r.tutorialTime = j.at("tutorialTime").get<double>();
    for (const auto& x : j.at("missions"))
        r.missions.push_back({x[0].get<int>(), x[1].get<int>(), x[2].get<double>()});
    for (const auto& x : j.at("levels")) r.levels.push_back({x[0].get<int>(), 0, x[1].get<double>()});
    for (const auto& x : j.at("begun"))
        r.begun.push_back({x[0].get<int>(), x[1].get<int>(), x[2].get<double>()});
    r.purchases = j.at("purchases").get<std::vector<double>>();
    for (const auto& x : j.at("emptyPurchases"))
        r.emptyPurchases.push_back(
            {x[0].get<double>(), x[1].get<int>(), x[2].get<int>(), x[3].get<std::string>()});
    r.refusedTaps = j.at("refusedTaps").get<int>();
    // The four values are in the order of `upgradeKinds`; a shorter array throws.
    r.spent = j.at("spent").get<std::array<double, 4>>();
    for (const auto& x : j.at("earnings"))
        r.earnings.push_back({x[0].get<int>(), x[1].get<double>(), x[2].get<double>()});
    for (const auto& x : j.at("samples"))
        r.samples.push_back({x[0].get<double>(), x[1].get<double>(), x[2].get<double>()});
    return r;
}

}  // namespace Simulate
