#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace Simulate {

// One chart as inline SVG: axes with round-numbered ticks, then bands, lines, dots, bars and
// markers in data units. Drawn as text so the report needs no script and no network.
//
// No text is drawn over another: the axes' own texts come first, then every optional one (a
// column's name, a marker's name) in the order given, each left out where it would touch one
// already placed. A crowded axis shows every other name rather than a smear.
class SvgChart {
public:
    using Format = std::function<std::string(double)>;
    struct Axis {
        Axis(std::string label = "", double max = 1.0, Format format = {}, double logFrom = 0.0,
             std::vector<double> ticks = {})
            : label(std::move(label)),
              max(max),
              format(std::move(format)),
              logFrom(logFrom),
              ticks(std::move(ticks)) {}
        std::string label;
        double max;
        Format format;              // a tick's text; plain numbers when empty
        double logFrom;             // more than 0: a logarithmic axis from there to `max`
        std::vector<double> ticks;  // where ticks go on a logarithmic axis
    };

    SvgChart(std::string title, Axis x, Axis y);

    // Named columns instead of numbers along x: column i stands at x = i + 1.
    void Columns(const std::vector<std::string>& names);

    void Band(const std::vector<double>& x, const std::vector<double>& low, const std::vector<double>& high,
              const std::string& colour);
    void Line(const std::vector<double>& x, const std::vector<double>& y, const std::string& colour);
    void Dots(const std::vector<double>& x, const std::vector<double>& y, const std::string& colour);
    // Per column: a dot at `mid` with a bar from `low` to `high`.
    void Whiskers(const std::vector<double>& low, const std::vector<double>& mid,
                  const std::vector<double>& high, const std::string& colour);
    // Per column: a bar from 0 to `value`.
    void Bars(const std::vector<double>& values, const std::vector<std::string>& colours);
    // A dashed level from x `from` to `to`, named at its right end.
    void Level(double y, const std::string& label, const std::string& colour, double from, double to);
    // Dotted lines across the chart at each x (vertical) or each y, each named where there is room.
    void Marks(const std::vector<double>& at, const std::vector<std::string>& names,
               const std::string& colour, bool vertical);
    // A shaded stretch of x.
    void Span(double from, double to, const std::string& colour);
    // Small triangles standing on the x axis at each x.
    void Pins(const std::vector<double>& x, const std::string& colour);

    std::string Svg() const;

    // The step between ticks: 1, 2 or 5 times a power of ten, about five to the axis.
    static double TickStep(double span);
    // How wide a text is drawn at `size` pixels, a little more rather than less.
    static double TextWidth(const std::string& text, double size);

private:
    struct Text {
        double x, y, size;
        std::string anchor;  // "start", "middle", "end"
        std::string text, colour;
    };
    double X(double x) const;
    double Y(double y) const;

    std::string _title;
    Axis _x, _y;
    std::string _body;
    std::vector<std::string> _columns;
    std::vector<Text> _optional;  // placed only where they touch no other text
};

}  // namespace Simulate
