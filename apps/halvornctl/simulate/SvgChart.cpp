/*
 * Builds a chart as SVG text. Each drawing call turns its data into pixels at once and appends
 * shapes to the body, so later shapes cover earlier ones, and whatever changes the axis range has
 * to come before them. Names of levels and marks are only queued; Svg lays out the text at the
 * end, when the title and axis figures have taken their places, and leaves out a queued name that
 * would touch them or each other.
 */
#include "apps/halvornctl/simulate/SvgChart.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace Simulate {

namespace {

// In pixels, the margins leave a plot from x 70 to 700 and from y 34 to 252, which is 630 by 218.
constexpr double kWidth = 720, kHeight = 300, kLeft = 70, kRight = 20, kTop = 34, kBottom = 48;
constexpr double kTickSize = 10, kMarkSize = 9, kAxisSize = 11, kTitleSize = 14;

// Works in one pass over the input, so the ampersand of an entity just written is not escaped
// again.
std::string Escaped(const std::string& text) {
    std::string out;
    for (char c : text) {
        if (c == '<')
            out += "&lt;";
        else if (c == '>')
            out += "&gt;";
        else if (c == '&')
            out += "&amp;";
        else if (c == '"')
            out += "&quot;";
        else
            out += c;
    }
    return out;
}

// Rounding first and then using the shortest form drops trailing zeros: 2.5 stays 2.5 and
// 0.30000000000000004 prints as 0.3. From a million up, the six significant digits of this format
// switch to an exponent.
std::string Plain(double v) {
    return fmt::format("{:g}", std::round(v * 100.0) / 100.0);
}

// Pixel coordinates with y growing downwards, so top is the smaller number.
struct Box {
    double left, top, right, bottom;
    bool Touches(const Box& o) const {
        // A pixel apart at least: glyphs drawn edge to edge read as one word.
        return left < o.right + 1 && o.left < right + 1 && top < o.bottom + 1 && o.top < bottom + 1;
    }
};

// Where a text lands: from a little above the tallest glyph to below the lowest one.
Box BoxOf(double x, double y, double size, const std::string& anchor, const std::string& text,
          double scale = 1.0) {
    // x is the start, middle or end of the text, as in SVG: a text 40 wide at x = 100 covers 100
    // to 140, 80 to 120 or 60 to 100. y is the baseline, not the top.
    const double width = SvgChart::TextWidth(text, size) * scale;
    const double left = anchor == "start" ? x : anchor == "middle" ? x - width / 2 : x - width;
    return {left, y - size, left + width, y + 0.3 * size};
}

// The text is escaped here, so callers pass it raw. The extra attributes go in as they are and
// must begin with a space. An empty colour leaves the fill out, which SVG draws black.
std::string TextElement(double x, double y, double size, const std::string& anchor, const std::string& text,
                        const std::string& colour, const std::string& extra = "") {
    return fmt::format("<text x=\"{:.1f}\" y=\"{:.1f}\" font-size=\"{}\" text-anchor=\"{}\"{}{}>{}</text>\n",
                       x, y, size, anchor, colour.empty() ? "" : " fill=\"" + colour + "\"", extra,
                       Escaped(text));
}

}  // namespace

SvgChart::SvgChart(std::string title, Axis x, Axis y)
    : _title(std::move(title)), _x(std::move(x)), _y(std::move(y)) {
    // Written as a negation so that NaN is caught too. A linear y axis gets 5% of headroom, and a
    // logarithmic one spans at least a factor of ten (from 10 with a maximum of 40 it runs to
    // 100), which keeps the divisor in Y away from zero.
    if (!(_x.max > 0.0)) _x.max = 1.0;
    if (_y.logFrom > 0.0)
        _y.max = std::max(_y.max, _y.logFrom * 10.0);
    else
        _y.max = _y.max > 0.0 ? _y.max * 1.05 : 1.0;
}

// The smallest 1, 2 or 5 times a power of ten that is at least a fifth of the span, so an axis has
// at most five steps. A span of 8 gives 1.6 and so 2; a span of 3600 gives 720, which is past 500,
// so the last line returns 1000.
double SvgChart::TickStep(double span) {
    if (!(span > 0.0)) return 1.0;
    const double raw = span / 5.0;
    const double power = std::pow(10.0, std::floor(std::log10(raw)));
    for (double m : {1.0, 2.0, 5.0})
        if (raw <= m * power) return m * power;
    return 10.0 * power;
}

double SvgChart::TextWidth(const std::string& text, double size) {
    double ems = 0.0;
    for (unsigned char c : text) {
        if (c >= 0x80 && c < 0xC0) continue;  // the rest of a character already counted
        if (std::strchr("mwMW%@", c))
            ems += 1.0;
        else if (std::strchr("ijlft.,:;'!|() ", c))
            ems += 0.4;
        else if (c >= 'A' && c <= 'Z')
            ems += 0.76;
        else
            ems += 0.64;
    }
    return ems * size;
}

// Values outside the axis are drawn on its edge, not beyond the plot.
double SvgChart::X(double x) const {
    return kLeft + (kWidth - kLeft - kRight) * std::clamp(x / _x.max, 0.0, 1.0);
}

// On a logarithmic axis equal factors take equal heights: from 1 to 100, the value 10 lands
// halfway, at 252 - 109 = 143. Zero and negative values have no logarithm and go to the bottom.
double SvgChart::Y(double y) const {
    double share = 0.0;
    if (_y.logFrom > 0.0)
        share = y > 0.0 ? std::log(y / _y.logFrom) / std::log(_y.max / _y.logFrom) : 0.0;
    else
        share = y / _y.max;
    return kHeight - kBottom - (kHeight - kTop - kBottom) * std::clamp(share, 0.0, 1.0);
}

// Column i stands at x = i + 1, and the extra unit leaves room at both ends: three names make the
// axis 4 long with columns at 1, 2 and 3. Call it before drawing, because shapes already in the
// body keep their old positions.
void SvgChart::Columns(const std::vector<std::string>& names) {
    _columns = names;
    _x.max = static_cast<double>(names.size()) + 1.0;
}

// low and high need a value for each x.
void SvgChart::Band(const std::vector<double>& x, const std::vector<double>& low,
                    const std::vector<double>& high, const std::string& colour) {
    if (x.empty()) return;
    std::string points;
    for (std::size_t i = 0; i < x.size(); ++i) points += fmt::format("{:.1f},{:.1f} ", X(x[i]), Y(high[i]));
    // Back along the lower edge, right to left, so the outline closes without crossing itself.
    for (std::size_t i = x.size(); i-- > 0;) points += fmt::format("{:.1f},{:.1f} ", X(x[i]), Y(low[i]));
    _body += fmt::format(
        "<polygon class=\"data\" points=\"{}\" fill=\"{}\" fill-opacity=\"0.25\" stroke=\"{}\" "
        "stroke-opacity=\"0.4\"/>\n",
        points, colour, colour);
}

void SvgChart::Line(const std::vector<double>& x, const std::vector<double>& y, const std::string& colour) {
    if (x.empty()) return;
    std::string points;
    for (std::size_t i = 0; i < x.size(); ++i) points += fmt::format("{:.1f},{:.1f} ", X(x[i]), Y(y[i]));
    _body += fmt::format(
        "<polyline class=\"data\" points=\"{}\" fill=\"none\" stroke=\"{}\" stroke-width=\"2\"/>\n", points,
        colour);
}

void SvgChart::Dots(const std::vector<double>& x, const std::vector<double>& y, const std::string& colour) {
    for (std::size_t i = 0; i < x.size(); ++i)
        _body += fmt::format(
            "<circle class=\"data\" cx=\"{:.1f}\" cy=\"{:.1f}\" r=\"2.5\" fill=\"{}\" "
            "fill-opacity=\"0.6\"/>\n",
            X(x[i]), Y(y[i]), colour);
}

// Uses the same i + 1 positions as Columns; low and high must be at least as long as mid.
void SvgChart::Whiskers(const std::vector<double>& low, const std::vector<double>& mid,
                        const std::vector<double>& high, const std::string& colour) {
    for (std::size_t i = 0; i < mid.size(); ++i) {
        const double x = X(static_cast<double>(i) + 1.0);
        _body += fmt::format(
            "<line x1=\"{0:.1f}\" x2=\"{0:.1f}\" y1=\"{1:.1f}\" y2=\"{2:.1f}\" stroke=\"{3}\" "
            "stroke-width=\"2\"/>\n"
            "<circle class=\"data\" cx=\"{0:.1f}\" cy=\"{4:.1f}\" r=\"3\" fill=\"{3}\"/>\n",
            x, Y(low[i]), Y(high[i]), colour, Y(mid[i]));
    }
}

// The width follows from the x range, so Columns has to come first: with three columns a slot is
// 630 / 4 = 157.5 and a bar 110.25 wide. Colours repeat when there are fewer than values, but
// there must be at least one, as the index is taken modulo their number.
void SvgChart::Bars(const std::vector<double>& values, const std::vector<std::string>& colours) {
    const double slot = (kWidth - kLeft - kRight) / _x.max;
    const double width = std::max(1.0, slot * 0.7);
    for (std::size_t i = 0; i < values.size(); ++i) {
        // Y(0) is the bottom of the plot on both kinds of axis. The height is at least one pixel,
        // so a zero still shows.
        const double top = Y(values[i]), base = Y(0.0);
        _body += fmt::format(
            "<rect class=\"data\" x=\"{:.1f}\" y=\"{:.1f}\" width=\"{:.1f}\" height=\"{:.1f}\" "
            "fill=\"{}\"/>\n",
            X(static_cast<double>(i) + 1.0) - width / 2, top, width, std::max(base - top, 1.0),
            colours[i % colours.size()]);
    }
}

void SvgChart::Level(double y, const std::string& label, const std::string& colour, double from, double to) {
    _body += fmt::format(
        "<line x1=\"{0:.1f}\" x2=\"{1:.1f}\" y1=\"{2:.1f}\" y2=\"{2:.1f}\" stroke=\"{3}\" "
        "stroke-dasharray=\"6 4\"/>\n",
        X(from), X(to), Y(y), colour);
    // Queued, not drawn: the dashed line stays even if Svg finds no room for its label.
    _optional.push_back({X(to) - 2, Y(y) - 4, kMarkSize + 1, "end", label, colour});
}

void SvgChart::Marks(const std::vector<double>& at, const std::vector<std::string>& names,
                     const std::string& colour, bool vertical) {
    for (std::size_t i = 0; i < at.size(); ++i) {
        if (vertical) {
            const double x = X(at[i]);
            _body += fmt::format(
                "<line class=\"mark\" x1=\"{0:.1f}\" x2=\"{0:.1f}\" y1=\"{1:.1f}\" y2=\"{2:.1f}\" "
                "stroke=\"{3}\" stroke-dasharray=\"2 3\"/>\n",
                x, kTop, kHeight - kBottom, colour);
            // Vertical marks put their names on one shared baseline at the top, so of two close
            // together the one queued first keeps its name.
            _optional.push_back({x + 2, kTop + kMarkSize, kMarkSize, "start", names[i], colour});
        } else {
            const double y = Y(at[i]);
            _body += fmt::format(
                "<line class=\"mark\" x1=\"{0:.1f}\" x2=\"{1:.1f}\" y1=\"{2:.1f}\" y2=\"{2:.1f}\" "
                "stroke=\"{3}\" stroke-dasharray=\"2 3\"/>\n",
                kLeft, kWidth - kRight, y, colour);
            _optional.push_back({kWidth - kRight - 2, y - 2, kMarkSize, "end", names[i], colour});
        }
    }
}

// At least one pixel wide, so a very short span, or one clamped to an edge, can still be seen.
void SvgChart::Span(double from, double to, const std::string& colour) {
    _body += fmt::format(
        "<rect class=\"mark\" x=\"{:.1f}\" y=\"{:.1f}\" width=\"{:.1f}\" height=\"{:.1f}\" fill=\"{}\" "
        "fill-opacity=\"0.15\"/>\n",
        X(from), kTop, std::max(X(to) - X(from), 1.0), kHeight - kTop - kBottom, colour);
}

// Triangles 8 pixels wide and high that stand on the x axis with the tip at the value.
void SvgChart::Pins(const std::vector<double>& x, const std::string& colour) {
    const double base = kHeight - kBottom;
    for (double at : x)
        _body += fmt::format(
            "<polygon class=\"mark\" points=\"{0:.1f},{1:.1f} {2:.1f},{1:.1f} {3:.1f},{4:.1f}\" "
            "fill=\"{5}\"/>\n",
            X(at) - 4, base, X(at) + 4, X(at), base - 8, colour);
}

// Space goes to whoever asks first: title and y label without a test, then the x label, y figures,
// x figures or column names, and last the queued names. It changes no member, so it can be called
// again after more drawing.
std::string SvgChart::Svg() const {
    std::vector<Box> placed;
    std::string texts;
    // Drawn only where it touches no text already drawn.
    const auto place = [&](const Text& t) {
        const Box box = BoxOf(t.x, t.y, t.size, t.anchor, t.text);
        for (const Box& other : placed)
            if (box.Touches(other)) return;
        placed.push_back(box);
        texts += TextElement(t.x, t.y, t.size, t.anchor, t.text, t.colour);
    };

    // The title in bold, a tenth wider than the estimate of plain text.
    placed.push_back(BoxOf(kLeft, 20, kTitleSize, "start", _title, 1.1));
    texts += TextElement(kLeft, 20, kTitleSize, "start", _title, "", " font-weight=\"bold\"");
    const double middleY = (kTop + kHeight - kBottom) / 2;
    const double yLabelWidth = TextWidth(_y.label, kAxisSize);
    // The label is turned a quarter about (14, middleY), so its box is set by hand with the text's
    // width as its height.
    placed.push_back(
        {14 - kAxisSize, middleY - yLabelWidth / 2, 14 + 0.3 * kAxisSize, middleY + yLabelWidth / 2});
    texts += TextElement(14, middleY, kAxisSize, "middle", _y.label, "",
                         fmt::format(" transform=\"rotate(-90 14 {:.1f})\"", middleY));
    place({(kLeft + kWidth - kRight) / 2, kHeight - 10, kAxisSize, "middle", _x.label, ""});

    std::string grid;
    const auto yFormat = _y.format ? _y.format : Format(Plain);
    std::vector<double> yTicks;
    if (_y.logFrom > 0.0) {
        // The caller's ticks are the only ones on a logarithmic axis. Those out of range are
        // skipped, since Y would clamp them onto an edge under a wrong figure.
        for (double y : _y.ticks)
            if (y >= _y.logFrom && y <= _y.max) yTicks.push_back(y);
    } else {
        const double step = TickStep(_y.max);
        // Multiplying instead of adding up keeps errors from growing, and the small slack keeps a
        // last tick that rounding puts just above the maximum.
        for (int i = 0; i * step <= _y.max + 1e-9; ++i) yTicks.push_back(i * step);
    }
    for (double y : yTicks) {
        grid += fmt::format(
            "<line x1=\"{0:.1f}\" x2=\"{1:.1f}\" y1=\"{2:.1f}\" y2=\"{2:.1f}\" stroke=\"#ddd\"/>\n", kLeft,
            kWidth - kRight, Y(y));
        place({kLeft - 6, Y(y) + 3, kTickSize, "end", yFormat(y), ""});
    }
    if (_columns.empty()) {
        const auto xFormat = _x.format ? _x.format : Format(Plain);
        const double step = TickStep(_x.max);
        for (int i = 0; i * step <= _x.max + 1e-9; ++i)
            place({X(i * step), kHeight - kBottom + 14, kTickSize, "middle", xFormat(i * step), ""});
    } else {
        for (std::size_t i = 0; i < _columns.size(); ++i)
            place({X(static_cast<double>(i) + 1.0), kHeight - kBottom + 14, kTickSize, "middle", _columns[i],
                   ""});
    }
    // After the figures of both axes, so that a name gives way to them.
    for (const Text& t : _optional) place(t);

    // SVG paints in document order: the grid lies under the data, the axis lines over it and the
    // texts on top.
    return fmt::format(
        "<svg class=\"chart\" xmlns=\"http://www.w3.org/2000/svg\" width=\"{0}\" height=\"{1}\" viewBox=\"0 "
        "0 {0} {1}\" "
        "font-family=\"sans-serif\">\n<rect width=\"{0}\" height=\"{1}\" fill=\"white\"/>\n{2}{3}"
        "<line x1=\"{4}\" x2=\"{4}\" y1=\"{5}\" y2=\"{6}\" stroke=\"#333\"/>"
        "<line x1=\"{4}\" x2=\"{7}\" y1=\"{6}\" y2=\"{6}\" stroke=\"#333\"/>\n{8}</svg>\n",
        kWidth, kHeight, grid, _body, kLeft, kTop, kHeight - kBottom, kWidth - kRight, texts);
}

}  // namespace Simulate
