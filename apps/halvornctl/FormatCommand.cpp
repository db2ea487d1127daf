/*
 * Adds the format command, which parses its arguments as floats and prints each through the game's
 * own TextFormatter.
 */
#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

#include "apps/halvornctl/Commands.h"
#include "apps/halvornctl/FloatArgument.h"
#include "game/core/tools/TextFormatter.h"

namespace {

void AddFormatCommand(CLI::App& app) {
    auto* command = app.add_subcommand("format", "Print each number as the game shows it, one per line");
    // The callback runs after this function has returned, so it shares ownership of the list.
    auto numbers = std::make_shared<std::vector<std::string>>();
    command->add_option("NUMBER", *numbers, "Numbers, each read as a 32-bit float (put -- first when one starts with -inf or -nan)")->required();
    command->callback([numbers] {
        // Parsing finishes before printing starts, so with 5 and abc the command fails without
        // having printed 5.
        std::vector<float> values;
        for (const std::string& text : *numbers)
            values.push_back(Halvornctl::ParseFloatArgument(text, "NUMBER"));
        for (const float value : values)
            std::cout << Halvorn::Core::Tools::TextFormatter::FormatNumber(value) << '\n';
    });
}

}  // namespace

static Halvornctl::CommandRegistration registration(&AddFormatCommand);
