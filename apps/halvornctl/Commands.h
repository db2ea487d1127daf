#pragma once

#include <CLI/CLI.hpp>
#include <vector>

// Each command group lives in its own file and registers itself here, so adding a tool is adding
// a file: `static Halvornctl::CommandRegistration registerFormatCommand(&AddFormatCommand);`
namespace Halvornctl {

using AddCommand = void (*)(CLI::App& app);

std::vector<AddCommand>& CommandRegistry();

struct CommandRegistration {
    explicit CommandRegistration(AddCommand add) { CommandRegistry().push_back(add); }
};

}  // namespace Halvornctl
