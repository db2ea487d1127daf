/*
 * Turns the summary and the runs into one HTML page with inline SVG charts, and flattens a summary
 * into named numbers for comparing two of them. Html reads the summary for tables, milestones and
 * findings, and the runs for the curves, waits and spending. A Timeline is taken from the summary
 * once and passed to the charts that show level starts, stalls and empty purchases. The helpers
 * return strings that Html joins at the end. A baseline is optional: where given, it adds grey
 * medians and a table of changed figures.
 */
#include "apps/halvornctl/simulate/Report.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <set>

#include "apps/halvornctl/simulate/Summary.h"
#include "apps/halvornctl/simulate/SvgChart.h"
#include "game/core/tools/TextFormatter.h"

namespace Simulate {

using Json = nlohmann::ordered_json;

namespace {

// Red stands for stalls and wait limits, and grey for the baseline, the level lines and missions
// no run finished. The spending bars use blue, green, orange and purple merely to tell the kinds
// apart.
constexpr const char* kBlue = "#2563eb";
constexpr const char* kGreen = "#059669";
constexpr const char* kOrange = "#d97706";
constexpr const char* kRed = "#dc2626";
constexpr const char* kGrey = "#6b7280";
constexpr const char* kTeal = "#34d399";
constexpr const char* kPurple = "#7c3aed";

// Goes through the input one character at a time, so the ampersands in the entities it writes are
// not escaped a second time.
std::string Escaped(const std::string& text) {
    std::string out;
    for (char c : text) out += c == '<' ? "&lt;" : c == '>' ? "&gt;" : c == '&' ? "&amp;" : std::string(1, c);
    return out;
}

std::string Minutes(double seconds) {
    return fmt::format("{:.1f} min", seconds / 60.0);
}

// Coins as the HUD shows them: "950", "12.3K", "1.50M".
std::string Coins(double coins) {
    return Halvorn::Core::Tools::TextFormatter::FormatNumber(static_cast<float>(coins));
}
// An axis's tick: as the HUD shows coins, but a step finer than a coin keeps its fraction.
std::string CoinTick(double coins) {
    // A whole number takes the HUD's form, while 0.5 stays "0.5" instead of passing through the
    // coin formatter.
    return coins == std::floor(coins) ? Coins(coins) : fmt::format("{:g}", coins);
}

// A wait on the logarithmic axis: "30 s", "3 min", "1 h".
std::string Duration(double seconds) {
    // The unit changes at exactly 60 and 3600, so 60 reads "1 min" and 3600 reads "1 h". Values
    // between the ticks keep a fraction: 90 gives "1.5 min".
    if (seconds < 60.0) return fmt::format("{:g} s", seconds);
    if (seconds < 3600.0) return fmt::format("{:g} min", seconds / 60.0);
    return fmt::format("{:g} h", seconds / 3600.0);
}

const std::vector<double> kWaitTicks = {1,   3,    10,   30,       60,        180,
                                        600, 1800, 3600, 3 * 3600, 10 * 3600, 30 * 3600};
// Waits shorter than a look at the screen sit on the axis's floor.
constexpr double kShortestWait = 0.4;
// The width of one bucket in the chart of waits per ten minutes. That chart's title and caption
// spell out the ten minutes, so they have to change together with this.
constexpr double kBucketSeconds = 600.0;

// What every chart over the player's clock shows: where each level began (the median over the runs
// that got there) and where the detectors found a stall or a purchase that changed nothing.
struct Timeline {
    // Everything here is converted from the summary's seconds to minutes, the unit of the charts'
    // time axis. levels and names run in parallel, one name for each level.
    std::vector<double> levels;  // minutes
    std::vector<std::string> names;
    std::vector<std::pair<double, double>> stalls;  // minutes, from and until
    std::vector<double> emptyPurchases;             // minutes

    explicit Timeline(const Json& summary) {
        for (const auto& l : summary["levels"]) {
            levels.push_back(l["median"].get<double>() / 60.0);
            // The summary gives the time at which a level was done, which is when the following
            // one starts, so the entry for level 1 is labelled L2.
            names.push_back(fmt::format("L{}", l["level"].get<int>() + 1));
        }
        // Level starts are available without the detectors, so they are read before this return;
        // stalls and empty purchases then stay empty.
        if (!summary.contains("detectors")) return;
        for (const auto& f : summary["detectors"]["findings"]) {
            const std::string kind = f["kind"].get<std::string>();
            const double time = f["time"].get<double>() / 60.0;
            // The fallback is in seconds like the "until" it replaces, and both are divided
            // afterwards. A stall without an end becomes a stretch of no length at its own time.
            if (kind == "stall") stalls.push_back({time, f.value("until", f["time"].get<double>()) / 60.0});
            if (kind == "empty purchase") emptyPurchases.push_back(time);
        }
    }

    void MarkOn(SvgChart& chart) const {
        for (const auto& [from, until] : stalls) chart.Span(from, until, kRed);
        chart.Pins(emptyPurchases, kPurple);
        chart.Marks(levels, names, kGrey, true);
    }
};

constexpr const char* kTimelineLegend =
    "Dotted lines: each level's start (L2 is where level 1 was done), the median over the runs that got "
    "there; "
    "red stretches: stalls; purple pins: purchases that changed nothing.";

std::string Figure(const std::string& svg, const std::string& caption) {
    // The caption is escaped here, so callers pass plain text; the SVG is markup already and goes
    // in unchanged.
    return "<figure>\n" + svg + "<figcaption>" + Escaped(caption) + "</figcaption>\n</figure>\n";
}

struct Spread {
    std::vector<double> x, low, mid, high;
};

// The median and the 10th to 90th percentile of one sampled value across the runs, per sample.
Spread SpreadOf(const std::vector<RunResult>& runs, double RunResult::Sample::*value, double scale) {
    Spread s;
    std::size_t count = runs.empty() ? 0 : runs.front().samples.size();
    // Percentiles need a value from each run, so the series stops at the shortest run's last
    // sample: runs with 100, 98 and 100 samples give 98 points. Samples are matched by index and
    // the times come from the first run, so the runs must have been sampled at the same moments.
    for (const auto& r : runs) count = std::min(count, r.samples.size());
    for (std::size_t i = 0; i < count; ++i) {
        std::vector<double> at;
        for (const auto& r : runs) at.push_back(r.samples[i].*value * scale);
        s.x.push_back(runs.front().samples[i].time / 60.0);
        s.low.push_back(Summary::Percentile(at, 0.1));
        s.mid.push_back(Summary::Percentile(at, 0.5));
        s.high.push_back(Summary::Percentile(at, 0.9));
    }
    return s;
}

double RightEnd(const std::vector<RunResult>& runs) {
    // Starting at one minute keeps the time axis from having no width when there are no runs or
    // very short ones.
    double right = 1.0;
    for (const auto& r : runs) right = std::max(right, r.seconds / 60.0);
    return right;
}

// The band and the median of one sampled value; the baseline's median, when there is one, in grey.
std::string SpreadChart(const std::vector<RunResult>& runs, const Timeline& timeline,
                        const std::string& title, const std::string& yLabel, double RunResult::Sample::*value,
                        double scale, const char* colour, const SimulationOutput* baseline) {
    const Spread s = SpreadOf(runs, value, scale);
    const Spread b = baseline ? SpreadOf(baseline->runs, value, scale) : Spread{};
    // The axis has to hold the shaded band's upper edge and the baseline's median, and reach as
    // far right as the longer of the two.
    double top = 0.0, right = RightEnd(runs);
    for (double y : s.high) top = std::max(top, y);
    for (double y : b.mid) top = std::max(top, y);
    if (!b.x.empty()) right = std::max(right, b.x.back());
    // A curve that grows by more than three powers of ten reads on a logarithmic axis: on a straight
    // one the first hours lie flat along the bottom.
    double lowest = top;
    // Zeros are skipped because a logarithmic axis cannot show them, and one zero sample at the
    // start would otherwise become the lowest value.
    for (double y : s.mid)
        if (y > 0.0) lowest = std::min(lowest, y);
    std::vector<double> powers;
    // Ticks run one power past the data, because the logarithmic axis ends at twice the top. With
    // a top of 50000 the axis ends at 100000 and the last power made is 100000.
    for (double p = 1.0; p <= top * 10.0; p *= 10.0) powers.push_back(p);
    // Lowest is taken as at least 1, the logarithmic axis's floor. With a lowest median of 20 the
    // switch comes above 20000: a top of 50000 is drawn logarithmic, one of 15000 straight.
    const bool logarithmic = top > 1000.0 * std::max(lowest, 1.0);
    SvgChart chart(title + (baseline ? " (grey: the baseline's median)" : ""), {"minutes of play", right},
                   logarithmic ? SvgChart::Axis{yLabel + " (log)", top * 2.0, CoinTick, 1.0, powers}
                               : SvgChart::Axis{yLabel, top, CoinTick});
    timeline.MarkOn(chart);
    if (baseline) chart.Line(b.x, b.mid, kGrey);
    chart.Band(s.x, s.low, s.high, colour);
    chart.Line(s.x, s.mid, colour);
    return Figure(
        chart.Svg(),
        std::string("The median over the runs, and the 10th to 90th percentile shaded. ") + kTimelineLegend);
}

// The baseline's fingerprint next to this one's, and every figure that changed with its ratio.
std::string Comparison(const Json& summary, const SimulationOutput& baseline) {
    const auto fingerprint = [](const Json& s) { return s.value("contentFingerprint", std::string("none")); };
    std::string html = fmt::format(
        "<h2>Against the baseline</h2>\n<p>Baseline <code>{}</code>: content {}; these runs: content "
        "{}{}.</p>\n",
        Escaped(baseline.directory), Escaped(fingerprint(baseline.summary)), Escaped(fingerprint(summary)),
        fingerprint(baseline.summary) == fingerprint(summary) ? " (the same content)" : "");
    // Both summaries go through the same Figures, so equal names mean the same figure. Figures
    // found in both are erased from this map as they are met, and what remains at the end exists
    // in the baseline alone.
    std::map<std::string, double> before;
    for (const auto& [name, value] : Report::Figures(baseline.summary)) before[name] = value;
    html +=
        "<table class=\"changes\">\n<tr><th>figure</th><th>baseline</th><th>now</th><th>ratio</th></tr>\n";
    std::size_t changed = 0;
    const auto row = [&](const std::string& name, const std::string& was, const std::string& now,
                         const std::string& ratio) {
        html += fmt::format("<tr><td>{}</td><td>{}</td><td>{}</td><td>{}</td></tr>\n", Escaped(name), was,
                            now, ratio);
        // New and vanished figures count as changes too, so the closing sentence appears only if
        // the table has no rows.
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
        // The comparison is exact, so a tiny difference makes a row even if both numbers print
        // alike in six digits. For the rest the ratio is now over before: 120 falling to 90 shows
        // 0.75. A baseline of zero has no ratio and shows a dash.
        if (was == value) continue;
        row(name, fmt::format("{:g}", was), fmt::format("{:g}", value),
            was != 0.0 ? fmt::format("{:.2f}", value / was) : std::string("-"));
    }
    for (const auto& [name, was] : before) row(name, fmt::format("{:g}", was), "-", "gone");
    html += "</table>\n";
    if (changed == 0) html += "<p>No figure changed.</p>\n";
    return html;
}

// The label is also the key by which the milestone chart finds a baseline mission among its own
// columns, so both sides must build it here.
std::string MissionName(int level, int mission) {
    return fmt::format("{}-{}", level, mission);
}

std::string MilestoneChart(const Json& summary, const Timeline& timeline, const SimulationOutput* baseline) {
    std::vector<std::string> names;
    std::vector<double> low, mid, high;
    double top = 0.0;
    for (const auto& m : summary["missions"]) {
        names.push_back(MissionName(m["level"].get<int>(), m["mission"].get<int>()));
        low.push_back(m["p10"].get<double>() / 60.0);
        mid.push_back(m["median"].get<double>() / 60.0);
        high.push_back(m["p90"].get<double>() / 60.0);
        top = std::max(top, high.back());
    }
    // The baseline's median for each mission both reached.
    std::vector<double> was, wasAt;
    if (baseline)
        for (const auto& m : baseline->summary["missions"]) {
            const auto it = std::find(names.begin(), names.end(),
                                      MissionName(m["level"].get<int>(), m["mission"].get<int>()));
            if (it == names.end()) continue;
            // Columns are numbered from 1, so a mission found at index 2 gets its dot at 3.
            // Baseline missions without a column here are skipped, and so do not stretch the axis.
            wasAt.push_back(static_cast<double>(it - names.begin()) + 1.0);
            was.push_back(m["median"].get<double>() / 60.0);
            top = std::max(top, was.back());
        }
    SvgChart chart("Time to each mission (median, 10th to 90th percentile)", {"mission"},
                   {"minutes of play", top});
    chart.Columns(names);
    // Minutes are on the vertical axis in this chart, so the level starts are marked across it,
    // hence false where the time charts pass true.
    chart.Marks(timeline.levels, timeline.names, kGrey, false);
    chart.Dots(wasAt, was, kGrey);
    chart.Whiskers(low, mid, high, kGreen);
    return Figure(chart.Svg(),
                  std::string("When each mission was done, over the runs that did it; dotted lines: "
                              "each level's start. ") +
                      (baseline ? "Grey: the baseline's median. " : "") +
                      "Mission names are left out where they would overlap.");
}

// How long each mission stayed on the panel, from its start to the next one's: the median over the
// runs that finished it. A mission no run finished shows the longest it was tried, in grey, or in
// red when the detectors name it (a stall, a mission no run finished with time enough left).
std::string DurationChart(const std::vector<RunResult>& runs, const Json& summary) {
    struct Tries {
        std::vector<double> done;
        double longestUndone = 0.0;
    };
    // Keyed by numbers and not by label, so that mission 10 of a level sorts after mission 9. A
    // mission begun more than once in a run adds one try for each time.
    std::map<std::pair<int, int>, Tries> missions;
    for (const auto& run : runs)
        for (std::size_t i = 0; i < run.begun.size(); ++i) {
            const auto& b = run.begun[i];
            Tries& t = missions[{b.level, b.mission}];
            // A mission ends when the next one begins, and the last one begun lasts until the run
            // stops without being done. Begun at 0, 100 and 250 s in a run of 400 s, the first two
            // took 100 s and 150 s, and the third counts as an unfinished try of 150 s.
            if (i + 1 < run.begun.size())
                t.done.push_back(run.begun[i + 1].time - b.time);
            else
                t.longestUndone = std::max(t.longestUndone, run.seconds - b.time);
        }
    // Only these two kinds of finding are read for a level and mission; other kinds are passed
    // over before those keys are touched.
    std::set<std::pair<int, int>> stalled;
    if (summary.contains("detectors"))
        for (const auto& f : summary["detectors"]["findings"])
            if (f["kind"] == "stall" || f["kind"] == "uncompleted mission")
                stalled.insert({f["level"].get<int>(), f["mission"].get<int>()});
    std::vector<std::string> names, colours;
    std::vector<double> minutes;
    double top = 0.0;
    for (const auto& [key, t] : missions) {
        names.push_back(MissionName(key.first, key.second));
        // One finished try is enough for the median to be used; the longest unfinished try matters
        // only when there is none. The colour follows the same order after red, which wins even
        // for a mission some runs finished.
        minutes.push_back((t.done.empty() ? t.longestUndone : Summary::Percentile(t.done, 0.5)) / 60.0);
        colours.push_back(stalled.count(key) ? kRed
                          : t.done.empty()   ? kGrey
                          : key.first % 2    ? kGreen
                                             : kTeal);
        top = std::max(top, minutes.back());
    }
    SvgChart chart("How long each mission took (median)", {"mission"}, {"minutes", top});
    chart.Columns(names);
    chart.Bars(minutes, colours);
    return Figure(
        chart.Svg(),
        "From a mission's start to the next one's, the median over the runs that finished it; "
        "levels alternate in colour. Grey: no run finished it before its end (the longest try); red: "
        "a stall, or a mission no run finished with time enough left.");
}

// Every wait between purchases ends at a purchase, or at the end of the run.
struct Wait {
    double end, seconds;
};
std::vector<Wait> WaitsOf(const RunResult& run) {
    std::vector<Wait> waits;
    const auto lengths = Summary::Waits(run, run.seconds);
    // The i-th wait ends at the i-th purchase, and a wait beyond the last purchase ends with the
    // run. With purchases at 10 s and 40 s in a run of 100 s, the ends are 10, 40 and 100. This
    // relies on Summary::Waits returning its lengths in purchase order.
    for (std::size_t i = 0; i < lengths.size(); ++i)
        waits.push_back({i < run.purchases.size() ? run.purchases[i] : run.seconds, lengths[i]});
    return waits;
}

// The longest waits the detectors allow: short in the first two hours, longer after.
void WaitLimits(SvgChart& chart, const Json& summary, double right) {
    // The two branches yield a temporary object, which the reference keeps alive to the end of the
    // function. With no detectors it is empty, and the defaults below apply.
    const Json& d = summary.contains("detectors") ? summary["detectors"] : Json::object();
    const double early = d.value("earlySeconds", 7200.0) / 60.0;
    const double earlyWait = d.value("earlyWaitSeconds", 180.0), lateWait = d.value("lateWaitSeconds", 600.0);
    // The limit is a step: the early line stops at the boundary or at the chart's right edge, and
    // the later one starts there. A chart of 30 minutes, with the boundary at 120, gets the early
    // line alone.
    chart.Level(earlyWait, Duration(earlyWait), kRed, 0.0, std::min(early, right));
    if (right > early) chart.Level(lateWait, Duration(lateWait), kRed, early, right);
}

SvgChart WaitAxes(const std::string& title, double right, double longest) {
    // The axis reaches at least 900 s, so the default limits of 180 s and 600 s fit even when all
    // waits are short. Longer waits get half as much again for headroom: 1200 s makes it 1800 s.
    return SvgChart(title, {"minutes of play", right},
                    {"wait", std::max(longest * 1.5, 900.0), Duration, kShortestWait, kWaitTicks});
}

std::string WaitChart(const std::vector<RunResult>& runs, const Json& summary, const Timeline& timeline) {
    std::vector<double> x, y;
    double longest = 0.0;
    for (const auto& r : runs)
        for (const Wait& w : WaitsOf(r)) {
            x.push_back(w.end / 60.0);
            // Raised to the axis's floor because a wait of zero has no place on a logarithmic
            // scale; the longest wait is taken from the true length.
            y.push_back(std::max(w.seconds, kShortestWait));
            longest = std::max(longest, w.seconds);
        }
    const double right = RightEnd(runs);
    SvgChart chart =
        WaitAxes("Waits between purchases (each dot ends at a purchase, or at the end)", right, longest);
    timeline.MarkOn(chart);
    WaitLimits(chart, summary, right);
    chart.Dots(x, y, kOrange);
    return Figure(chart.Svg(),
                  std::string("Every wait of every run, on a logarithmic scale; dashed: the longest "
                              "wait allowed. ") +
                      kTimelineLegend);
}

// The waits that ended in each ten minutes of play, over all runs, as percentiles.
Spread WaitBuckets(const std::vector<RunResult>& runs, double& longest) {
    std::map<int, std::vector<double>> buckets;
    for (const auto& r : runs)
        for (const Wait& w : WaitsOf(r)) {
            // Rounding up and stepping back puts a wait that ends exactly on a boundary into the
            // bucket before it: ends of 600 s, 601 s and 1200 s fall in buckets 0, 1 and 1. A run
            // that stops on the boundary thus opens no bucket past its end. The maximum covers an
            // end at 0, which would give -1.
            const int bucket = std::max(0, static_cast<int>(std::ceil(w.end / kBucketSeconds)) - 1);
            buckets[bucket].push_back(std::max(w.seconds, kShortestWait));
            longest = std::max(longest, w.seconds);
        }
    Spread s;
    for (const auto& [bucket, waits] : buckets) {
        // The point sits in the middle of its bucket, so bucket 1, from 10 to 20 minutes, is drawn
        // at 15. A bucket in which no wait ended has no point.
        s.x.push_back((bucket + 0.5) * kBucketSeconds / 60.0);
        s.low.push_back(Summary::Percentile(waits, 0.1));
        s.mid.push_back(Summary::Percentile(waits, 0.5));
        s.high.push_back(Summary::Percentile(waits, 0.9));
    }
    return s;
}

// The waits that ended in each ten minutes of play, over all runs, as percentiles; the baseline's
// median, when there is one, in grey.
std::string WaitBandChart(const std::vector<RunResult>& runs, const Json& summary, const Timeline& timeline,
                          const SimulationOutput* baseline) {
    double longest = 0.0;
    const Spread s = WaitBuckets(runs, longest);
    // WaitBuckets raises longest and does not reset it, so after both calls it covers these runs
    // and the baseline, and one axis fits the two.
    const Spread b = baseline ? WaitBuckets(baseline->runs, longest) : Spread{};
    const double right = std::max(RightEnd(runs), baseline ? RightEnd(baseline->runs) : 0.0);
    SvgChart chart =
        WaitAxes("Waits per ten minutes of play (median, 10th to 90th percentile)", right, longest);
    timeline.MarkOn(chart);
    WaitLimits(chart, summary, right);
    chart.Line(b.x, b.mid, kGrey);
    chart.Band(s.x, s.low, s.high, kOrange);
    chart.Line(s.x, s.mid, kOrange);
    // A line through a single point has no length, so the dots keep a lone bucket visible.
    chart.Dots(s.x, s.mid, kOrange);
    return Figure(chart.Svg(), std::string("The waits that ended in each ten minutes, over all runs, on a "
                                           "logarithmic scale. ") +
                                   (baseline ? "Grey: the baseline's median. " : "") + kTimelineLegend);
}

// Where the coins went: each purchase kind's share of everything the game charged, over all runs.
std::string SpendingChart(const std::vector<RunResult>& runs) {
    // The index is the purchase kind, shared by each run's spent, RunResult::upgradeKinds and the
    // colours below; a fifth kind would need all of them extended.
    std::array<double, 4> spent{};
    for (const auto& r : runs)
        for (std::size_t k = 0; k < spent.size(); ++k) spent[k] += r.spent[k];
    double total = 0.0;
    for (double coins : spent) total += coins;
    // Four kinds give a height of 40 + 4 * 26 = 144. A full bar ends at 550 of the 720 wide, which
    // leaves room for the text that follows it.
    constexpr double kRow = 26, kBarLeft = 110, kBarWidth = 440;
    const double height = 40 + kRow * static_cast<double>(spent.size());
    std::string body;
    const char* colours[] = {kBlue, kGreen, kOrange, kPurple};
    for (std::size_t k = 0; k < spent.size(); ++k) {
        // Nothing spent would mean dividing by zero, so the shares become 0 and a note is added
        // after the loop. A share of 0.25 draws a bar 110 wide.
        const double share = total > 0.0 ? spent[k] / total : 0.0;
        const double y = 34 + kRow * static_cast<double>(k);
        body +=
            fmt::format("<text x=\"{:.1f}\" y=\"{:.1f}\" font-size=\"11\" text-anchor=\"end\">{}</text>\n",
                        kBarLeft - 8, y + 13, RunResult::upgradeKinds[k]);
        if (share > 0.0)
            body += fmt::format(
                "<rect class=\"data\" x=\"{}\" y=\"{:.1f}\" width=\"{:.1f}\" height=\"18\" "
                "fill=\"{}\"/>\n",
                kBarLeft, y, kBarWidth * share, colours[k]);
        body += fmt::format("<text x=\"{:.1f}\" y=\"{:.1f}\" font-size=\"11\">{:.0f}% ({} coins)</text>\n",
                            kBarLeft + kBarWidth * share + 6, y + 13, share * 100.0, Coins(spent[k]));
    }
    if (total <= 0.0) body += "<text x=\"110\" y=\"24\" font-size=\"11\">No coins were spent.</text>\n";
    const std::string svg = fmt::format(
        "<svg class=\"chart\" xmlns=\"http://www.w3.org/2000/svg\" width=\"720\" height=\"{0:.0f}\" "
        "viewBox=\"0 0 720 {0:.0f}\" font-family=\"sans-serif\">\n<rect width=\"720\" height=\"{0:.0f}\" "
        "fill=\"white\"/>\n<text x=\"70\" y=\"20\" font-size=\"14\" font-weight=\"bold\">Coins spent per "
        "purchase "
        "kind</text>\n{1}</svg>\n",
        height, body);
    return Figure(svg, "Each kind's share of all the coins the game charged, over all runs.");
}

// What the detectors found, first on the page: a designer reads these before any curve.
std::string Findings(const Json& detectors) {
    int refused = 0;
    for (const auto& n : detectors["refusedTaps"]) refused += n.get<int>();
    const auto& list = detectors["findings"];
    std::string html =
        fmt::format("<h2>Findings</h2>\n<p>{} {}; {} refused {} (nothing charged).</p>\n", list.size(),
                    list.size() == 1 ? "finding" : "findings", refused, refused == 1 ? "tap" : "taps");
    // The heading and the counts are written even when there is nothing to list, so the page still
    // says the detectors ran and how many taps were refused.
    if (list.empty()) return html;
    html += "<ul class=\"findings\">\n";
    for (const auto& f : list)
        html += fmt::format("<li class=\"{}\">{}</li>\n", Escaped(f["kind"].get<std::string>()),
                            Escaped(f["text"].get<std::string>()));
    return html + "</ul>\n";
}

// The flag picks the unit: times are given in seconds and shown in minutes, anything else as
// coins.
std::string SpreadRow(const std::string& what, const Json& s, bool seconds) {
    const auto show = [&](const char* key) {
        const double v = s[key].get<double>();
        return seconds ? Minutes(v) : Coins(v);
    };
    return fmt::format("<tr><td>{}</td><td>{}</td><td>{}</td><td>{}</td><td>{}</td></tr>\n", Escaped(what),
                       s["runs"].get<int>(), show("median"), show("p10"), show("p90"));
}

}  // namespace

std::vector<std::pair<std::string, double>> Report::Figures(const Json& summary) {
    std::vector<std::pair<std::string, double>> figures;
    const auto add = [&](const std::string& name, const Json& spread) {
        // The number of runs is a figure of its own, so a mission that fewer runs reach shows up
        // as a change even if its median stays the same.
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
    // Added only when the detectors ran. Comparing such a summary with a baseline that has none
    // lists the findings as new.
    if (summary.contains("detectors"))
        figures.push_back({"findings", static_cast<double>(summary["detectors"]["findings"].size())});
    return figures;
}

std::string Report::Html(const Json& summary, const std::vector<RunResult>& runs, const std::string& command,
                         const SimulationOutput* baseline) {
    // The tables take their times through SpreadRow in minutes, while Figures keeps the same
    // values in seconds.
    std::string tables = "<table>\n<tr><th></th><th>runs</th><th>median</th><th>p10</th><th>p90</th></tr>\n";
    tables += SpreadRow("tutorial done", summary["tutorial"], true);
    for (const auto& m : summary["missions"])
        tables += SpreadRow(fmt::format("mission {}-{} done", m["level"].get<int>(), m["mission"].get<int>()),
                            m, true);
    for (const auto& l : summary["levels"])
        tables += SpreadRow(fmt::format("level {} done", l["level"].get<int>()), l, true);
    tables += SpreadRow("longest wait between purchases", summary["longestWait"], true);
    tables += SpreadRow("longest wait, first hour", summary["longestWaitFirstHour"], true);
    for (const auto& c : summary["coinsPerMinute"])
        tables += SpreadRow(fmt::format("coins per minute on level {}", c["level"].get<int>()), c, false);
    tables += "</table>\n";
    const Timeline timeline(summary);

    // The placeholders are numbered and not in page order: {9}, the findings and the comparison,
    // comes before the charts {4} to {7}, and the tables {8} come last. An argument inserted in
    // the middle shifts the numbers after it. The doubled braces in the style sheet are how fmt
    // writes literal ones. Income is sampled per second, so its chart is scaled by 60 to read per
    // minute.
    return fmt::format(
        "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n<title>Halvorn balance: "
        "{0}</title>\n"
        "<style>body{{font-family:sans-serif;max-width:760px;margin:2em auto;color:#222}}"
        "table{{border-collapse:collapse}}td,th{{padding:2px "
        "10px;text-align:right}}td:first-child{{text-align:left}}"
        "figure{{margin:1em 0}}figcaption{{font-size:13px;color:#555}}"
        "tr:nth-child(even){{background:#f3f4f6}}code{{background:#f3f4f6;padding:2px "
        "4px}}</style>\n</head>\n<body>\n"
        "<h1>Halvorn balance: the {0} player</h1>\n<p>{1} runs of {2} hours each. Made by "
        "<code>{3}</code></p>\n"
        "{9}{4}{5}{6}{7}<h2>Figures</h2>\n{8}</body>\n</html>\n",
        Escaped(summary["policy"].get<std::string>()), runs.size(), summary["hours"].get<double>(),
        Escaped(command),
        SpreadChart(runs, timeline, "Coins held", "coins", &RunResult::Sample::coins, 1.0, kBlue, baseline),
        SpreadChart(runs, timeline, "Income (coins per minute)", "coins/min", &RunResult::Sample::income,
                    60.0, kGreen, baseline),
        MilestoneChart(summary, timeline, baseline) + DurationChart(runs, summary),
        WaitChart(runs, summary, timeline) + WaitBandChart(runs, summary, timeline, baseline) +
            SpendingChart(runs),
        tables,
        (summary.contains("detectors") ? Findings(summary["detectors"]) : std::string()) +
            (baseline ? Comparison(summary, *baseline) : std::string()));
}

}  // namespace Simulate
