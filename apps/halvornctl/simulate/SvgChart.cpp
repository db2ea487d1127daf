/*
 * Builds a chart as SVG text on a canvas of fixed size. The drawing methods convert data units to
 * pixels through X and Y and append elements to `_body` in call order, so later shapes cover
 * earlier ones; Svg puts the grid and labels beneath them and wraps everything into one element.
 * The scale is set in the constructor, but Whiskers replaces the x limit, so shapes meant to share
 * its axis must be drawn after it.
 */
#include "apps/halvornctl/simulate/SvgChart.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

namespace Simulate {

namespace {

// In pixels. The margins leave a plot area from 70 to 700 across and from 34 to 252 down, which is
// 630 by 218.
constexpr double kWidth = 720, kHeight = 300, kLeft = 70, kRight = 20, kTop = 34, kBottom = 48;

// Goes over the source once, character by character, so the ampersands of the entities it writes
// are not escaped again.
std::string Escaped(const std::string& text) {
    std::string out;
    for (char c : text) {
        if (c == '<') out += "&lt;";
        else if (c == '>') out += "&gt;";
        else if (c == '&') out += "&amp;";
        else if (c == '"') out += "&quot;";
        else out += c;
    }
    return out;
}

// Suffixes start at ten thousand: 9500 stays "9500", 25000 becomes "25K" and 2500000 becomes
// "2.5M". The sign survives because only the comparison uses the absolute value.
std::string Number(double v) {
    const double a = std::fabs(v);
    if (a >= 1e9) return fmt::format("{:g}B", v / 1e9);
    if (a >= 1e6) return fmt::format("{:g}M", v / 1e6);
    if (a >= 1e4) return fmt::format("{:g}K", v / 1e3);
    return fmt::format("{:g}", std::round(v * 100.0) / 100.0);
}

}  // namespace

// Limits that are not positive become 1, so X and Y never divide by zero. The y axis gets 5% of
// headroom: a highest value of 100 gives a limit of 105, which keeps the peak off the top edge.
SvgChart::SvgChart(std::string title, std::string xLabel, std::string yLabel, double xMax, double yMax)
    : _title(std::move(title)), _xLabel(std::move(xLabel)), _yLabel(std::move(yLabel)),
      _xMax(xMax > 0.0 ? xMax : 1.0), _yMax(yMax > 0.0 ? yMax * 1.05 : 1.0) {}

double SvgChart::TickStep(double span) {
    // Written as a negation so that NaN, which fails every comparison, also ends up here.
    if (!(span > 0.0)) return 1.0;
    const double raw = span / 5.0;
    // The largest power of ten not above the raw step. A span of 105 gives a raw step of 21 and a
    // power of 10; 10 and 20 are too small, so the step is 50.
    const double power = std::pow(10.0, std::floor(std::log10(raw)));
    for (double m : {1.0, 2.0, 5.0})
        if (raw <= m * power) return m * power;
    // Reached when the raw step is over five times the power: a span of 350 gives 70, which rounds
    // up to 100.
    return 10.0 * power;
}

// Values outside the axis are drawn at its edge instead of spilling over the labels.
double SvgChart::X(double x) const { return kLeft + (kWidth - kLeft - kRight) * std::clamp(x / _xMax, 0.0, 1.0); }
// SVG counts y downwards, so the height is subtracted from the bottom edge: 0 lands at 252 and
// `_yMax` at 34.
double SvgChart::Y(double y) const {
    return kHeight - kBottom - (kHeight - kTop - kBottom) * std::clamp(y / _yMax, 0.0, 1.0);
}

// Follows the upper edge from left to right and the lower edge back, so the outline closes without
// crossing itself. `low` and `high` need at least as many entries as `x`.
void SvgChart::Band(const std::vector<double>& x, const std::vector<double>& low, const std::vector<double>& high,
                    const std::string& colour) {
    if (x.empty()) return;
    std::string points;
    for (std::size_t i = 0; i < x.size(); ++i) points += fmt::format("{:.1f},{:.1f} ", X(x[i]), Y(high[i]));
    // The index is unsigned, so it is tested before it is decremented; the body still sees index 0
    // and the loop ends without using a wrapped value.
    for (std::size_t i = x.size(); i-- > 0;) points += fmt::format("{:.1f},{:.1f} ", X(x[i]), Y(low[i]));
    _body += fmt::format("<polygon points=\"{}\" fill=\"{}\" fill-opacity=\"0.25\" stroke=\"none\"/>\n", points,
                         colour);
}

void SvgChart::Line(const std::vector<double>& x, const std::vector<double>& y, const std::string& colour) {
    if (x.empty()) return;
    std::string points;
    for (std::size_t i = 0; i < x.size(); ++i) points += fmt::format("{:.1f},{:.1f} ", X(x[i]), Y(y[i]));
    _body += fmt::format("<polyline points=\"{}\" fill=\"none\" stroke=\"{}\" stroke-width=\"2\"/>\n", points,
                         colour);
}

void SvgChart::Dots(const std::vector<double>& x, const std::vector<double>& y, const std::string& colour) {
    for (std::size_t i = 0; i < x.size(); ++i)
        _body += fmt::format("<circle cx=\"{:.1f}\" cy=\"{:.1f}\" r=\"2.5\" fill=\"{}\" fill-opacity=\"0.6\"/>\n",
                             X(x[i]), Y(y[i]), colour);
}

void SvgChart::Whiskers(const std::vector<std::string>& labels, const std::vector<double>& low,
                        const std::vector<double>& mid, const std::vector<double>& high, const std::string& colour) {
    // Labels stand at 1 to n on an axis of n + 1, which leaves a gap at both ends. Three labels
    // land at a quarter, half and three quarters of the width: 227.5, 385 and 542.5 pixels.
    _xMax = static_cast<double>(labels.size()) + 1.0;
    for (std::size_t i = 0; i < labels.size(); ++i) {
        const double x = X(static_cast<double>(i) + 1.0);
        _body += fmt::format("<line x1=\"{0:.1f}\" x2=\"{0:.1f}\" y1=\"{1:.1f}\" y2=\"{2:.1f}\" stroke=\"{3}\" "
                             "stroke-width=\"2\"/>\n<circle cx=\"{0:.1f}\" cy=\"{4:.1f}\" r=\"4\" fill=\"{3}\"/>\n",
                             x, Y(low[i]), Y(high[i]), colour, Y(mid[i]));
        _xTicks += fmt::format("<text x=\"{:.1f}\" y=\"{:.1f}\" font-size=\"10\" text-anchor=\"middle\">{}</text>\n",
                               x, kHeight - kBottom + 14, Escaped(labels[i]));
    }
}

// The ends are the plot's own edges, so the line spans the chart whatever the x scale. A `y` above
// the axis is clamped and drawn along the top edge.
void SvgChart::Level(double y, const std::string& label, const std::string& colour) {
    _body += fmt::format("<line x1=\"{0:.1f}\" x2=\"{1:.1f}\" y1=\"{2:.1f}\" y2=\"{2:.1f}\" stroke=\"{3}\" "
                         "stroke-dasharray=\"6 4\"/>\n<text x=\"{1:.1f}\" y=\"{4:.1f}\" font-size=\"11\" "
                         "text-anchor=\"end\" fill=\"{3}\">{5}</text>\n",
                         X(0.0), X(_xMax), Y(y), colour, Y(y) - 4, Escaped(label));
}

std::string SvgChart::Svg() const {
    std::string axes;
    const double yStep = TickStep(_yMax);
    // The small tolerance keeps the last tick when repeated addition lands a hair above the limit.
    for (double y = 0.0; y <= _yMax + 1e-9; y += yStep)
        axes += fmt::format("<line x1=\"{0:.1f}\" x2=\"{1:.1f}\" y1=\"{2:.1f}\" y2=\"{2:.1f}\" stroke=\"#ddd\"/>"
                            "<text x=\"{3:.1f}\" y=\"{4:.1f}\" font-size=\"10\" text-anchor=\"end\">{5}</text>\n",
                            kLeft, kWidth - kRight, Y(y), kLeft - 6, Y(y) + 3, Number(y));
    // Whiskers fills `_xTicks` with its labels; a chart without them gets numbered ticks.
    if (_xTicks.empty()) {
        const double xStep = TickStep(_xMax);
        for (double x = 0.0; x <= _xMax + 1e-9; x += xStep)
            axes += fmt::format("<text x=\"{:.1f}\" y=\"{:.1f}\" font-size=\"10\" text-anchor=\"middle\">{}</text>\n",
                                X(x), kHeight - kBottom + 14, Number(x));
    }
    // The order of the pieces is the drawing order: background, title, grid, tick labels, data,
    // then the two axis lines on top of the data. Placeholders are numbered by argument position,
    // so an argument inserted in the middle shifts all those after it.
    return fmt::format(
        "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"{0}\" height=\"{1}\" viewBox=\"0 0 {0} {1}\" "
        "font-family=\"sans-serif\">\n<rect width=\"{0}\" height=\"{1}\" fill=\"white\"/>\n"
        "<text x=\"{2}\" y=\"20\" font-size=\"14\" font-weight=\"bold\">{3}</text>\n{4}{5}{6}"
        "<line x1=\"{2}\" x2=\"{2}\" y1=\"{7}\" y2=\"{8}\" stroke=\"#333\"/>"
        "<line x1=\"{2}\" x2=\"{9}\" y1=\"{8}\" y2=\"{8}\" stroke=\"#333\"/>\n"
        "<text x=\"{10}\" y=\"{11}\" font-size=\"11\" text-anchor=\"middle\">{12}</text>\n"
        "<text x=\"14\" y=\"{13}\" font-size=\"11\" text-anchor=\"middle\" transform=\"rotate(-90 14 {13})\">{14}"
        "</text>\n</svg>\n",
        kWidth, kHeight, kLeft, Escaped(_title), axes, _xTicks, _body, kTop, kHeight - kBottom, kWidth - kRight,
        (kLeft + kWidth - kRight) / 2, kHeight - 10, Escaped(_xLabel), (kTop + kHeight - kBottom) / 2,
        Escaped(_yLabel));
}

}  // namespace Simulate
