#include "apps/halvornctl/simulate/Report.h"

#include <fmt/format.h>

#include <algorithm>
#include <map>

#include "apps/halvornctl/simulate/Summary.h"
#include "apps/halvornctl/simulate/SvgChart.h"

namespace Simulate {

using Json = nlohmann::ordered_json;

namespace {

constexpr const char* kBlue = "#2563eb";
constexpr const char* kGreen = "#059669";
constexpr const char* kOrange = "#d97706";
constexpr const char* kRed = "#dc2626";
constexpr const char* kGrey = "#9ca3af";

std::string Escaped(const std::string& text) {
    std::string out;
    for (char c : text) out += c == '<' ? "&lt;" : c == '>' ? "&gt;" : c == '&' ? "&amp;" : std::string(1, c);
    return out;
}

std::string Minutes(double seconds) { return fmt::format("{:.1f} min", seconds / 60.0); }

struct Spread {
    std::vector<double> x, low, mid, high;
};

// The median and the 10th to 90th percentile of one sampled value across the runs, per sample.
Spread SpreadOf(const std::vector<RunResult>& runs, double RunResult::Sample::*value) {
    Spread s;
    std::size_t count = runs.empty() ? 0 : runs.front().samples.size();
    for (const auto& r : runs) count = std::min(count, r.samples.size());
    for (std::size_t i = 0; i < count; ++i) {
        std::vector<double> at;
        for (const auto& r : runs) at.push_back(r.samples[i].*value);
        s.x.push_back(runs.front().samples[i].time / 60.0);
        s.low.push_back(Summary::Percentile(at, 0.1));
        s.mid.push_back(Summary::Percentile(at, 0.5));
        s.high.push_back(Summary::Percentile(at, 0.9));
    }
    return s;
}

// The band and the median of one sampled value; the baseline's median, when there is one, in grey.
std::string SpreadChart(const std::vector<RunResult>& runs, const std::string& title, const std::string& yLabel,
                        double RunResult::Sample::*value, const char* colour, const SimulationOutput* baseline) {
    const Spread s = SpreadOf(runs, value);
    const Spread b = baseline ? SpreadOf(baseline->runs, value) : Spread{};
    double top = 0.0, right = 1.0;
    for (double y : s.high) top = std::max(top, y);
    for (double y : b.mid) top = std::max(top, y);
    if (!s.x.empty()) right = std::max(right, s.x.back());
    if (!b.x.empty()) right = std::max(right, b.x.back());
    SvgChart chart(title + (baseline ? " (grey: the baseline's median)" : ""), "minutes", yLabel, right, top);
    if (baseline) chart.Line(b.x, b.mid, kGrey);
    chart.Band(s.x, s.low, s.high, colour);
    chart.Line(s.x, s.mid, colour);
    return chart.Svg();
}

// The baseline's fingerprint next to this one's, and every figure that changed with its ratio.
std::string Comparison(const Json& summary, const SimulationOutput& baseline) {
    const auto fingerprint = [](const Json& s) { return s.value("contentFingerprint", std::string("none")); };
    std::string html = fmt::format(
        "<h2>Against the baseline</h2>\n<p>Baseline <code>{}</code>: content {}; these runs: content {}{}.</p>\n",
        Escaped(baseline.directory), Escaped(fingerprint(baseline.summary)), Escaped(fingerprint(summary)),
        fingerprint(baseline.summary) == fingerprint(summary) ? " (the same content)" : "");
    std::map<std::string, double> before;
    for (const auto& [name, value] : Report::Figures(baseline.summary)) before[name] = value;
    html += "<table class=\"changes\">\n<tr><th>figure</th><th>baseline</th><th>now</th><th>ratio</th></tr>\n";
    std::size_t changed = 0;
    const auto row = [&](const std::string& name, const std::string& was, const std::string& now,
                         const std::string& ratio) {
        html += fmt::format("<tr><td>{}</td><td>{}</td><td>{}</td><td>{}</td></tr>\n", Escaped(name), was, now, ratio);
        ++changed;
    };
    for (const auto& [name, value] : Report::Figures(summary)) {
        const auto it = before.find(name);
        if (it == before.end()) {
            row(name, "-", fmt::format("{:g}", value), "new");
            continue;
        }
        const double was = it->second;
        before.erase(it);
        if (was == value) continue;
        row(name, fmt::format("{:g}", was), fmt::format("{:g}", value),
            was != 0.0 ? fmt::format("{:.2f}", value / was) : std::string("-"));
    }
    for (const auto& [name, was] : before) row(name, fmt::format("{:g}", was), "-", "gone");
    html += "</table>\n";
    if (changed == 0) html += "<p>No figure changed.</p>\n";
    return html;
}

std::string MilestoneChart(const Json& missions) {
    std::vector<std::string> labels;
    std::vector<double> low, mid, high;
    double top = 0.0;
    for (const auto& m : missions) {
        labels.push_back(fmt::format("{}-{}", m["level"].get<int>(), m["mission"].get<int>()));
        low.push_back(m["p10"].get<double>() / 60.0);
        mid.push_back(m["median"].get<double>() / 60.0);
        high.push_back(m["p90"].get<double>() / 60.0);
        top = std::max(top, high.back());
    }
    SvgChart chart("Time to each mission (median, 10th to 90th percentile)", "mission", "minutes", 1.0, top);
    chart.Whiskers(labels, low, mid, high, kGreen);
    return chart.Svg();
}

std::string WaitChart(const std::vector<RunResult>& runs) {
    std::vector<double> x, y;
    double right = 1.0, top = 3.0;
    for (const auto& r : runs) {
        const auto waits = Summary::Waits(r, r.seconds);
        for (std::size_t i = 0; i < waits.size(); ++i) {
            const double end = i < r.purchases.size() ? r.purchases[i] : r.seconds;
            x.push_back(end / 60.0);
            y.push_back(waits[i] / 60.0);
            top = std::max(top, y.back());
        }
        right = std::max(right, r.seconds / 60.0);
    }
    SvgChart chart("Waits between purchases (each dot ends at a purchase, or at the end)", "minutes",
                   "wait, minutes", right, top);
    chart.Level(3.0, "3 minutes", kRed);
    chart.Dots(x, y, kOrange);
    return chart.Svg();
}

// What the detectors found, first on the page: a designer reads these before any curve.
std::string Findings(const Json& detectors) {
    int refused = 0;
    for (const auto& n : detectors["refusedTaps"]) refused += n.get<int>();
    const auto& list = detectors["findings"];
    std::string html =
        fmt::format("<h2>Findings</h2>\n<p>{} {}; {} refused {} (nothing charged).</p>\n", list.size(),
                    list.size() == 1 ? "finding" : "findings", refused, refused == 1 ? "tap" : "taps");
    if (list.empty()) return html;
    html += "<ul class=\"findings\">\n";
    for (const auto& f : list)
        html += fmt::format("<li class=\"{}\">{}</li>\n", Escaped(f["kind"].get<std::string>()),
                            Escaped(f["text"].get<std::string>()));
    return html + "</ul>\n";
}

std::string SpreadRow(const std::string& what, const Json& s, bool seconds) {
    const auto show = [&](const char* key) {
        const double v = s[key].get<double>();
        return seconds ? Minutes(v) : fmt::format("{:.1f}", v);
    };
    return fmt::format("<tr><td>{}</td><td>{}</td><td>{}</td><td>{}</td><td>{}</td></tr>\n", Escaped(what),
                       s["runs"].get<int>(), show("median"), show("p10"), show("p90"));
}

}  // namespace

std::vector<std::pair<std::string, double>> Report::Figures(const Json& summary) {
    std::vector<std::pair<std::string, double>> figures;
    const auto add = [&](const std::string& name, const Json& spread) {
        figures.push_back({name + " (runs)", spread["runs"].get<double>()});
        figures.push_back({name + " (median)", spread["median"].get<double>()});
    };
    add("tutorial done, s", summary["tutorial"]);
    for (const auto& m : summary["missions"])
        add(fmt::format("mission {}-{} done, s", m["level"].get<int>(), m["mission"].get<int>()), m);
    for (const auto& l : summary["levels"]) add(fmt::format("level {} done, s", l["level"].get<int>()), l);
    add("longest wait, s", summary["longestWait"]);
    figures.push_back({"longest wait, s (max)", summary["longestWait"]["max"].get<double>()});
    for (const auto& c : summary["coinsPerMinute"])
        add(fmt::format("coins per minute on level {}", c["level"].get<int>()), c);
    if (summary.contains("detectors"))
        figures.push_back({"findings", static_cast<double>(summary["detectors"]["findings"].size())});
    return figures;
}

std::string Report::Html(const Json& summary, const std::vector<RunResult>& runs, const std::string& command,
                         const SimulationOutput* baseline) {
    std::string tables = "<table>\n<tr><th></th><th>runs</th><th>median</th><th>p10</th><th>p90</th></tr>\n";
    tables += SpreadRow("tutorial done", summary["tutorial"], true);
    for (const auto& m : summary["missions"])
        tables += SpreadRow(fmt::format("mission {}-{} done", m["level"].get<int>(), m["mission"].get<int>()), m, true);
    for (const auto& l : summary["levels"])
        tables += SpreadRow(fmt::format("level {} done", l["level"].get<int>()), l, true);
    tables += SpreadRow("longest wait between purchases", summary["longestWait"], true);
    tables += SpreadRow("longest wait, first hour", summary["longestWaitFirstHour"], true);
    for (const auto& c : summary["coinsPerMinute"])
        tables += SpreadRow(fmt::format("coins per minute on level {}", c["level"].get<int>()), c, false);
    tables += "</table>\n";

    return fmt::format(
        "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n<title>Halvorn balance: "
        "{0}</title>\n"
        "<style>body{{font-family:sans-serif;max-width:760px;margin:2em auto;color:#222}}"
        "table{{border-collapse:collapse}}td,th{{padding:2px "
        "10px;text-align:right}}td:first-child{{text-align:left}}"
        "tr:nth-child(even){{background:#f3f4f6}}code{{background:#f3f4f6;padding:2px "
        "4px}}</style>\n</head>\n<body>\n"
        "<h1>Halvorn balance: the {0} player</h1>\n<p>{1} runs of {2} hours each. Made by "
        "<code>{3}</code></p>\n"
        "{9}{4}{5}{6}{7}<h2>Figures</h2>\n{8}</body>\n</html>\n",
        Escaped(summary["policy"].get<std::string>()), runs.size(), summary["hours"].get<double>(),
        Escaped(command),
        SpreadChart(runs, "Coins (median, 10th to 90th percentile)", "coins", &RunResult::Sample::coins,
                    kBlue, baseline),
        SpreadChart(runs, "Income (coins per second, median and spread)", "coins/s",
                    &RunResult::Sample::income, kGreen, baseline),
        MilestoneChart(summary["missions"]), WaitChart(runs), tables,
        (summary.contains("detectors") ? Findings(summary["detectors"]) : std::string()) +
            (baseline ? Comparison(summary, *baseline) : std::string()));
}

}  // namespace Simulate
