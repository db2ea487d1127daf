/*
 * Adds the `format` command, which reads each argument as a 32-bit float and prints it through the
 * game's own number formatter, so the output is the text a player would see.
 */
#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

#include "apps/halvornctl/Commands.h"
#include "apps/halvornctl/FloatArgument.h"
#include "game/core/tools/TextFormatter.h"

namespace {

// This is -2^31, which a float holds exactly; the next float below it is -2147483904, the first
// one refused.
constexpr float kLowestShown = -2147483648.0f;

void AddFormatCommand(CLI::App& app) {
    auto* command = app.add_subcommand("format", "Print each number as the game shows it, one per line");
    auto numbers = std::make_shared<std::vector<std::string>>();
    command->add_option("NUMBER", *numbers, "Numbers, each read as a 32-bit float (put -- first when one starts with -inf or -nan)")->required();
    command->callback([numbers] {
        // Parsing finishes before printing starts: with 5 and -3e9 the command prints only the
        // error, not a line for 5.
        std::vector<float> values;
        for (const std::string& text : *numbers) {
            // NaN gets past the limit below, since comparing it is false, and so does positive
            // infinity.
            values.push_back(Halvornctl::ParseFloatArgument(text, "NUMBER"));
            // Below the smallest whole number the game's text is that number, not this one.
            if (values.back() < kLowestShown)
                throw CLI::ValidationError(
                    "NUMBER",
                    "\"" + text + "\" is below -2147483648, the lowest number the game's text can show");
        }
        for (const float value : values)
            std::cout << Halvorn::Core::Tools::TextFormatter::FormatNumber(value) << '\n';
    });
}

}  // namespace

static Halvornctl::CommandRegistration registerFormatCommand(&AddFormatCommand);
