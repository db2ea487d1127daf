#include <filesystem>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "apps/halvornctl/Commands.h"
#include "engine/assets/Content.h"
#include "engine/assets/ContentWriter.h"
#include "engine/assets/FileSystem.h"
#include "engine/assets/Templates.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "game/designer/HOutline.h"

namespace {

namespace fs = std::filesystem;

// Runs every template's outlines through the step the editor runs when a designer edits one:
// with precompute on, the smoothed normals are computed here and stored in the template, so the
// game does not pause for them when it creates the object; with it off, stored normals go.
// Returns how many template files changed.
int BakeTemplates(const std::string& root) {
    int changed = 0;
    const fs::path folder = fs::path(root) / "templates";
    if (!fs::is_directory(folder)) return 0;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        if (!entry.is_regular_file() || entry.path().extension() != ".json") continue;
        Engine::GameObject* original = Engine::Templates::Find(entry.path().stem().string());
        if (!original) continue;
        bool edited = false;
        for (HOutline* outline : original->GetComponentsInChildren<HOutline>(true)) {
            const std::vector<std::string> before = outline->bakedMeshes();
            outline->OnValidate();
            edited = edited || outline->bakedMeshes() != before;
        }
        if (!edited) continue;
        Engine::FileSystem::WriteAllBytesAtomic(
            entry.path().string(),
            Engine::ContentWriter::ToText(Engine::ContentWriter::WriteTemplate(*original)));
        std::cout << "wrote " << entry.path().generic_string() << "\n";
        ++changed;
    }
    return changed;
}

void AddOutlineCommand(CLI::App& app) {
    CLI::App* outline = app.add_subcommand("outline", "Mesh outlines on templates");
    outline->require_subcommand(1);
    CLI::App* bake = outline->add_subcommand(
        "bake",
        "Store the smoothed outline normals in every template whose HOutline has precomputeOutline on "
        "(and drop them where it is off); changed template files are rewritten in the content format");
    auto dir = std::make_shared<std::string>(Engine::Application::contentPath());
    bake->add_option("DIR", *dir, "Content directory (default: the shipped content)");
    bake->callback([dir] {
        const Engine::ContentErrors errors = Engine::Content::Load(*dir);
        if (!errors.empty()) {
            for (const Engine::ContentError& e : errors) std::cerr << e.ToString() << "\n";
            Engine::Content::Unload();
            std::cerr << "nothing baked: " << *dir << " has errors\n";
            throw CLI::RuntimeError(1);
        }
        const int changed = BakeTemplates(*dir);
        Engine::Content::Unload();
        if (changed == 0) std::cout << "every template's outline normals are up to date\n";
    });
}

}  // namespace

static Halvornctl::CommandRegistration registerOutlineCommand(&AddOutlineCommand);
