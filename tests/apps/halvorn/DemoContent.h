#pragma once

#include <filesystem>
#include <initializer_list>
#include <memory>
#include <stdexcept>
#include <string>

#include "engine/assets/Content.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "tests/support/ScratchDirectory.h"
#include "tests/support/demo/DemoHud.h"

namespace DemoTest {

// Where the demo's pieces are, for tests that look at a rendered frame or press its button.
struct DemoLayout {
    Engine::GameObject* model = nullptr;       // a lit walker
    Engine::GameObject* worldLabel = nullptr;  // the label over it
    Engine::GameObject* button = nullptr;      // the HUD's upgrade button
    Engine::GameObject* bar = nullptr;         // the filling bar
    Demo::DemoHud* hud = nullptr;
    // The loaded tree, which labels read their font from while they draw.
    std::shared_ptr<TestSupport::ScratchDirectory> tree;
};

// The demo scene, which the game does not ship, in a tree of its own beside the shipped fonts,
// sprites, layers and tags (tests run in the source tree), built now into the active scene.
inline DemoLayout LoadDemo() {
    namespace fs = std::filesystem;
    auto tree = std::make_shared<TestSupport::ScratchDirectory>("halvorn-demo");
    for (const char* folder : {"fonts", "sprites"})
        fs::copy(fs::path("content") / folder, tree->path() / folder);
    fs::create_directory(tree->path() / "data");
    fs::copy("content/data/ProjectSettings.json", tree->path() / "data");
    fs::copy("tests/fixtures/demo", tree->path(), fs::copy_options::recursive);
    const Engine::ContentErrors errors = Engine::Content::Load(tree->string());
    if (!errors.empty()) throw std::runtime_error(Engine::ToString(errors));
    Engine::Scene& scene = Engine::SceneManager::LoadSceneNow(Engine::SceneManager::IndexOf("EngineDemo"));
    auto find = [&scene](const char* root, std::initializer_list<const char*> path) {
        Engine::GameObject* o = scene.Find(root);
        for (const char* child : path) {
            Engine::Transform* t = o ? o->transform().Find(child) : nullptr;
            o = t ? &t->gameObject() : nullptr;
        }
        if (!o) throw std::runtime_error(std::string("the demo scene has no ") + root + " or a part of it");
        return o;
    };
    DemoLayout layout;
    layout.model = find("Sprinter", {"Model"});
    layout.worldLabel = find("Sprinter", {"Sign", "Text"});
    layout.button = find("HUD", {"UpgradeButton"});
    layout.bar = find("HUD", {"BarBack", "Bar"});
    layout.hud = find("HUD", {})->GetComponent<Demo::DemoHud>();
    layout.tree = std::move(tree);
    return layout;
}

}  // namespace DemoTest
