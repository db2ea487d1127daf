/*
 * Adds the `costs` command, which prints the price list the game's upgrade database derives from a
 * base price and a factor, one line per level with its index from 0. Both arguments arrive as text
 * and are parsed and checked in the callback, so the derivation sees finite numbers of 0 or more.
 */
#include <cmath>
#include <iostream>
#include <memory>
#include <string>

#include "apps/halvornctl/Commands.h"
#include "apps/halvornctl/FloatArgument.h"
#include "engine/math/FloatText.h"
#include "game/core/data/UpgradeDatabase.h"

namespace {

// Prices and their factor are finite and never below 0: anything else derives NaN or negative prices.
float PriceArgument(const std::string& text, const char* name) {
    const float value = Halvornctl::ParseFloatArgument(text, name);
    // The parser accepts "nan" and "inf", so finiteness has to be tested here as well as the sign.
    if (!std::isfinite(value) || value < 0.0f)
        throw CLI::ValidationError(name, "\"" + text + "\" is not a finite number of 0 or more");
    return value;
}

void AddCostsCommand(CLI::App& app) {
    auto* command =
        app.add_subcommand("costs", "Print the price list an upgrade derives from its base price and factor");
    // Held as text so that ParseFloatArgument, not CLI11's own conversion, decides what counts as
    // a number.
    auto base = std::make_shared<std::string>();
    auto mult = std::make_shared<std::string>();
    command->add_option("BASE", *base, "Price of the first upgrade")->required();
    command->add_option("MULT", *mult, "Growth factor per level")->required();
    command->callback([base, mult] {
        const auto costs = Halvorn::Core::Data::UpgradeDatabase::DerivedCosts(PriceArgument(*base, "BASE"),
                                                                              PriceArgument(*mult, "MULT"));
        for (std::size_t i = 0; i < costs.size(); ++i)
            std::cout << i << ' ' << Engine::ShortestFloatText(costs[i]) << '\n';
    });
}

}  // namespace

static Halvornctl::CommandRegistration registerCostsCommand(&AddCostsCommand);
