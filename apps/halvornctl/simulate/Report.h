#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "apps/halvornctl/simulate/RunResult.h"
#include "apps/halvornctl/simulate/SimulationOutput.h"

namespace Simulate {

// report.html: one page with everything inline (SVG charts, tables, no script, no link out), so
// it opens in any browser from a disk or a mail.
class Report {
public:
    // `command` is the command line that made the runs, shown so a designer can make them again.
    // With a `baseline` (an earlier output) its curves are drawn under these, and the figures that
    // changed are listed with their ratio.
    static std::string Html(const nlohmann::ordered_json& summary, const std::vector<RunResult>& runs,
                            const std::string& command, const SimulationOutput* baseline = nullptr);

    // The summary's figures by name, as the comparison lists them: "mission 1-2 done (median, s)".
    static std::vector<std::pair<std::string, double>> Figures(const nlohmann::ordered_json& summary);
};

}  // namespace Simulate
