/*
 * Adds the `content` command group to the tool: `check` loads a whole content tree and reports its
 * errors, and `fields` prints the catalog of component and data asset fields. The static
 * registration at the end puts the builder function into the command registry. CLI11 then runs the
 * callback of the subcommand that was given, once the command line has been parsed. A failure
 * leaves its callback as a CLI::RuntimeError with code 1.
 */
#include <iostream>
#include <memory>
#include <string>

#include "apps/halvornctl/Commands.h"
#include "engine/assets/Content.h"
#include "engine/assets/FieldCatalog.h"
#include "engine/core/Application.h"

namespace {

void AddContentCommand(CLI::App& app) {
    CLI::App* content = app.add_subcommand("content", "Content files: templates, scenes and data assets");
    content->require_subcommand(1);
    CLI::App* check = content->add_subcommand(
        "check", "Load every content file and print each error with its file and location; exit 1 on any");
    // CLI11 writes into this string after the function has returned, so the option's target must
    // outlive it; the callback's copy of the shared pointer keeps it alive.
    auto dir = std::make_shared<std::string>();
    check->add_option("DIR", *dir, "Content directory (default: the shipped content, found from any working directory)");
    check->callback([dir] {
        const std::string root = dir->empty() ? Engine::Application::contentPath() : *dir;
        const Engine::ContentErrors errors = Engine::Content::Load(root);
        for (const Engine::ContentError& e : errors) std::cout << e.ToString() << "\n";
        // `errors` is held by value, so it can still be counted once the content is gone.
        // Unloading here covers both the failing and the clean exit.
        Engine::Content::Unload();
        if (!errors.empty()) {
            // Flushed first so that the list comes before its total when both streams end up in
            // one terminal or log.
            std::cout << std::flush;
            std::cerr << errors.size() << (errors.size() == 1 ? " error" : " errors") << " in " << root
                      << "\n";
            throw CLI::RuntimeError(1);
        }
        std::cout << root << ": no errors\n";
    });

    CLI::App* fields = content->add_subcommand(
        "fields", "List every component and data asset type with its fields: name, kind, rule and default");
    auto type = std::make_shared<std::string>();
    fields->add_option("TYPE", *type, "Only this type (its class name)");
    fields->callback([type] {
        const std::vector<Engine::FieldCatalog::Type> all = Engine::FieldCatalog::All();
        if (type->empty()) {
            for (const Engine::FieldCatalog::Type& t : all)
                std::cout << Engine::FieldCatalog::Describe(t) << "\n";
            return;
        }
        std::string error;
        // A name that matches no type gives null, and the text to print is then in `error`.
        const Engine::FieldCatalog::Type* found = Engine::FieldCatalog::Find(all, *type, error);
        if (!found) {
            std::cerr << error << "\n";
            throw CLI::RuntimeError(1);
        }
        std::cout << Engine::FieldCatalog::Describe(*found);
    });
}

}  // namespace

static Halvornctl::CommandRegistration registerContentCommand(&AddContentCommand);
