#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "apps/halvornctl/simulate/RunResult.h"

namespace Simulate {

// report.html: one page with everything inline (SVG charts, tables, no script, no link out), so
// it opens in any browser from a disk or a mail.
class Report {
public:
    // `command` is the command line that made the runs, shown so a designer can make them again.
    static std::string Html(const nlohmann::ordered_json& summary, const std::vector<RunResult>& runs,
                            const std::string& command);
};

}  // namespace Simulate
