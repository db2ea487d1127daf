/*
 * Places one template in a scene several times and checks the objects that result. Each test adds
 * a scene file to the Panel template written in SetUp, then calls Load, which reads both and
 * returns the mistakes. The first test goes on to load the scene and compares pointers, to prove
 * that references lead to the copy and not to the template. The second expects a message with its
 * JSON path for each mistake.
 */
#include <gtest/gtest.h>

#include "engine/assets/Templates.h"
#include "engine/core/SceneManager.h"
#include "tests/engine/assets/ContentTestTypes.h"
#include "tests/support/ContentFixture.h"

namespace ContentTest {
namespace {

using Engine::GameObject;
using Engine::Templates;

// A template with a reference inside itself, placed twice into a scene that also points into it.
class ScenePlacement : public ContentFixture {
protected:
    void SetUp() override {
        ContentFixture::SetUp();
        // The reference starts with the root's own name, "Panel/Inner/Deep", whereas an override's
        // "object" path starts below the root, as in "Inner/Deep".
        Write("templates/Panel.json", R"({
          "components": [{"type": "Probe", "fields": {"_hp": 5, "_muzzle": "Panel/Inner/Deep"}}],
          "children": [{"name": "Inner", "children": [{"name": "Deep", "components": [{"type": "Probe"}]}]}]
        })");
    }
    // The text is spliced in as it stands, so it must be a complete JSON array. Nothing is read
    // until Load is called; index 3 is the number LoadSceneNow takes.
    void Scene(const std::string& objects) {
        Write("scenes/Level.json", R"({"index": 3, "objects": )" + objects + "}");
    }
    // The object must carry a Probe, as the result is dereferenced without a check.
    static Probe& ProbeOf(GameObject& o) { return *o.GetComponent<Probe>(); }
};

TEST_F(ScenePlacement, APlacedTemplateIsACopyWithItsOwnNamePoseAndOverrides) {
    // The override without "object" applies to the placed root itself. Left refers to Game
    // although Game is listed last, so references can't be resolved until the whole scene has been
    // built. The second placement gives no name and is found as "Panel".
    Scene(R"([
      {"template": "Panel", "name": "Left", "transform": {"position": [1, 2, 3]},
       "overrides": [{"object": "Inner/Deep", "component": "Probe", "fields": {"_hp": 9, "_other": "Game"}},
                     {"component": "Probe", "fields": {"_speed": 4}}]},
      {"template": "Panel", "active": false},
      {"name": "Game", "components": [{"type": "Probe", "fields": {"_muzzle": "Left/Inner"}}]}
    ])");
    ASSERT_EQ(Load(), std::vector<std::string>{});
    Engine::Scene& scene = Engine::SceneManager::LoadSceneNow(3);
    GameObject* left = scene.Find("Left");
    GameObject* plain = scene.Find("Panel");
    GameObject* game = scene.Find("Game");
    ASSERT_TRUE(left && plain && game);
    EXPECT_EQ(left->transform().position(), Engine::Vector3(1, 2, 3));
    EXPECT_TRUE(left->activeSelf());
    EXPECT_FALSE(plain->activeSelf());

    // The first child is Inner, and its first child is Deep.
    GameObject& deep = left->transform().GetChild(0).GetChild(0).gameObject();
    EXPECT_EQ(ProbeOf(*left)._muzzle.get(), &deep.transform()) << "references inside move to the copy";
    EXPECT_EQ(ProbeOf(*left)._hp, 5.0f) << "the template's values stay unless overridden";
    EXPECT_EQ(ProbeOf(*left)._speed, 4);
    EXPECT_EQ(ProbeOf(deep)._hp, 9.0f);
    EXPECT_EQ(ProbeOf(deep)._other.get(), &ProbeOf(*game)) << "overrides may name the scene's objects";
    EXPECT_EQ(ProbeOf(*game)._muzzle.get(), &left->transform().GetChild(0)) << "the scene may name the copy";
    EXPECT_EQ(ProbeOf(*plain)._hp, 5.0f);
    // Panel.json sets no _speed, so 1 is the value a Probe starts with; the 4 given to Left must
    // not reach it.
    EXPECT_EQ(ProbeOf(*Templates::Find("Panel"))._speed, 1) << "the template is untouched";
}

TEST_F(ScenePlacement, MistakesAreNamedWithTheirPlace) {
    // The unknown key doesn't end the checking of its entry, as the three overrides after it are
    // reported too. Inner exists but has no Probe, so that message points at "component", while
    // the missing Inner/Nope points at "object".
    Scene(R"([
      {"template": "Pannel"},
      {"template": "Panel", "colour": 1,
       "overrides": [{"object": "Inner/Nope", "component": "Probe"},
                     {"object": "Inner", "component": "Probe"},
                     {"component": "Marker", "fields": {}}]}
    ])");
    EXPECT_EQ(Load(),
              (std::vector<std::string>{
                  "content/scenes/Level.json: /objects/0/template: no template named \"Pannel\"",
                  "content/scenes/Level.json: /objects/1/colour: unknown key; a placed template has "
                  "template, name, active, transform and overrides",
                  "content/scenes/Level.json: /objects/1/overrides/0/object: no object \"Inner/Nope\" "
                  "below the placed template",
                  "content/scenes/Level.json: /objects/1/overrides/1/component: Panel/Inner has no Probe",
                  "content/scenes/Level.json: /objects/1/overrides/2/component: Panel has no Marker",
              }));
}

}  // namespace
}  // namespace ContentTest
