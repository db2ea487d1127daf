#pragma once

#include <initializer_list>
#include <stdexcept>
#include <string>

#include "engine/assets/Content.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "game/demo/DemoHud.h"

namespace DemoTest {

// Where the demo's pieces are, for tests that look at a rendered frame or press its button.
struct DemoLayout {
    Engine::GameObject* model = nullptr;       // a lit walker
    Engine::GameObject* worldLabel = nullptr;  // the label over it
    Engine::GameObject* button = nullptr;      // the HUD's upgrade button
    Engine::GameObject* bar = nullptr;         // the filling bar
    Demo::DemoHud* hud = nullptr;
};

// The demo as halvorn shows it: the shipped content (tests run in the source tree), its scene
// built now into the active scene.
inline DemoLayout LoadDemo() {
    const Engine::ContentErrors errors = Engine::Content::Load("content");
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
    return layout;
}

}  // namespace DemoTest
