/*
 * Gives each registered command the app to add itself to, then parses the arguments.
 */
#include "apps/halvornctl/Commands.h"

std::vector<Halvornctl::AddCommand>& Halvornctl::CommandRegistry() {
    // Built on the first call, so static initialisers in other files can use it in any order.
    static std::vector<AddCommand> commands;
    return commands;
}

int main(int argc, char** argv) {
    CLI::App app{"halvornctl: tools for designers and support"};
    app.require_subcommand(1);
    for (Halvornctl::AddCommand add : Halvornctl::CommandRegistry()) add(app);
    CLI11_PARSE(app, argc, argv);
    return 0;
}
