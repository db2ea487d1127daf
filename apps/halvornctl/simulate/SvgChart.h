#pragma once

#include <string>
#include <vector>

namespace Simulate {

// One chart as inline SVG: axes with round-numbered ticks, then bands, lines, dots and whiskers
// in data units. Drawn as text so the report needs no script and no network.
class SvgChart {
public:
    SvgChart(std::string title, std::string xLabel, std::string yLabel, double xMax, double yMax);

    void Band(const std::vector<double>& x, const std::vector<double>& low, const std::vector<double>& high,
              const std::string& colour);
    void Line(const std::vector<double>& x, const std::vector<double>& y, const std::string& colour);
    void Dots(const std::vector<double>& x, const std::vector<double>& y, const std::string& colour);
    // A dot at `mid` with a bar from `low` to `high` at each x, labelled under the axis.
    void Whiskers(const std::vector<std::string>& labels, const std::vector<double>& low,
                  const std::vector<double>& mid, const std::vector<double>& high, const std::string& colour);
    // A dashed level across the chart, named at its right end.
    void Level(double y, const std::string& label, const std::string& colour);

    std::string Svg() const;

    // The step between ticks: 1, 2 or 5 times a power of ten, about five to the axis.
    static double TickStep(double span);

private:
    double X(double x) const;
    double Y(double y) const;

    std::string _title, _xLabel, _yLabel;
    double _xMax, _yMax;
    std::string _body;
    std::string _xTicks;  // replaces the numbered x ticks when the x axis is labelled
};

}  // namespace Simulate
