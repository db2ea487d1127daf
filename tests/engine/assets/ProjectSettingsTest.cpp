/*
 * Writes project settings and a template as JSON, loads them, and checks what the engine's layers,
 * tags and collision matrix then hold. Load returns the list of mistakes it found, so an empty
 * list means the tree was accepted. The first test follows names into numbers and back again
 * through ContentWriter, then unloads to show that nothing carries over. The second feeds in
 * misspelt, repeated and out-of-range entries and compares the full list of messages, order
 * included.
 */
#include <gtest/gtest.h>

#include "engine/assets/ContentWriter.h"
#include "engine/assets/Templates.h"
#include "engine/core/Layers.h"
#include "engine/physics/Physics.h"
#include "engine/reflect/Registration.h"
#include "tests/support/ContentFixture.h"

namespace ContentTest {

// A component that keeps a set of layers, as a contact filter does.
class Sieve : public Engine::Component {
public:
    Engine::LayerMask _layers;
    // The string is the key content uses under "fields", so it has to match the JSON in the tests
    // below.
    void Fields(Engine::FieldVisitor& v) override { v("_layers", _layers); }
};

HALVORN_COMPONENT(Sieve);

namespace {

// A pair may name one layer twice: ["Minion", "Minion"] keeps that layer from touching itself.
const char* const settings = R"({"type": "ProjectSettings", "fields": {
  "layers": [{"name": "Minion", "number": 8}, {"name": "Weapon", "number": 9}, {"name": "Zone", "number": 11}],
  "tags": ["Minion"],
  "ignoredCollisions": [["Minion", "Minion"], ["Weapon", "Zone"]]}})";

class ProjectSettingsTest : public ContentFixture {};

TEST_F(ProjectSettingsTest, ObjectsNameTheirLayersAndTagsAndTheMatrixComesFromContent) {
    Write("data/ProjectSettings.json", settings);
    // A layer may be given by name or by number, on an object as well as inside a mask; the child
    // uses the bare 9 that "Weapon" stands for.
    Write("templates/Zombie.json", R"({"layer": "Minion", "tag": "Minion", "components": [
      {"type": "Sieve", "fields": {"_layers": ["Weapon", "Zone", 3]}}],
      "children": [{"name": "Numbered", "layer": 9}]})");
    ASSERT_EQ(Load(), std::vector<std::string>{});
    const Engine::GameObject& zombie = *Engine::Templates::Find("Zombie");
    EXPECT_EQ(zombie.layer(), 8);
    EXPECT_EQ(zombie.tag(), "Minion");
    EXPECT_EQ(zombie.transform().GetChild(0).gameObject().layer(), 9);
    // Weapon is 9, Zone is 11 and the plain 3 stays 3, so the mask is 512 + 2048 + 8 = 2568.
    EXPECT_EQ(zombie.GetComponent<Sieve>()->_layers.bits, (1u << 9) | (1u << 11) | (1u << 3));

    EXPECT_TRUE(Engine::Physics::GetIgnoreLayerCollision(8, 8));
    // The settings list this pair as Weapon, Zone (9, 11); asking for 11, 9 shows that the order
    // of a pair doesn't matter.
    EXPECT_TRUE(Engine::Physics::GetIgnoreLayerCollision(11, 9));
    EXPECT_FALSE(Engine::Physics::GetIgnoreLayerCollision(8, 9));

    const Engine::OrderedJson written = Engine::ContentWriter::WriteTemplate(zombie);
    EXPECT_EQ(written["layer"], "Minion");
    // Layers come back in ascending order, not as they were written: 3 moves to the front, and
    // stays a number because no layer 3 is named.
    EXPECT_EQ(written["components"][0]["fields"]["_layers"],
              Engine::OrderedJson::parse(R"([3, "Weapon", "Zone"])"));

    // The next tree starts from nothing: its own names, a matrix where everything touches.
    Engine::Content::Unload();
    EXPECT_EQ(Engine::Layers::NumberOf("Minion"), -1);
    EXPECT_FALSE(Engine::Physics::GetIgnoreLayerCollision(8, 8));
}

TEST_F(ProjectSettingsTest, MistakesAreReportedWhereTheyAre) {
    // Entry 1 reuses a name, entry 2 lies past the last layer, 31, and entry 3 reuses number 8.
    // The first "Minion" still counts, which is why later messages can suggest it.
    Write("data/ProjectSettings.json", R"({"type": "ProjectSettings", "fields": {
      "layers": [{"name": "Minion", "number": 8}, {"name": "Minion", "number": 9}, {"name": "Far", "number": 32},
                 {"name": "Other", "number": 8}],
      "tags": ["Minion", "Minion"],
      "ignoredCollisions": [["Minon", "Minion"]]}})");
    Write("templates/Zombie.json", R"({"layer": "Minoin", "tag": "Mnion", "components": [
      {"type": "Sieve", "fields": {"_layers": ["Wepon"]}}]})");
    // Neighbouring literals with no comma between them join into one message, so a stray comma
    // would change the expected count. "Wepon" gets no suggestion because these settings name no
    // Weapon.
    EXPECT_EQ(
        Load(),
        (std::vector<std::string>{
            R"(content/data/ProjectSettings.json: /fields/layers/1/name: layer 8 is already called "Minion")",
            R"(content/data/ProjectSettings.json: /fields/layers/2/number: expected a layer number from 1 to 31 )"
            R"((0 is "Default"), got 32)",
            R"(content/data/ProjectSettings.json: /fields/layers/3/number: layer 8 is already called "Minion")",
            R"(content/data/ProjectSettings.json: /fields/tags/1: the tag "Minion" is already listed)",
            R"(content/data/ProjectSettings.json: /fields/ignoredCollisions/0/0: unknown layer "Minon"; )"
            R"(did you mean Minion?)",
            R"(content/templates/Zombie.json: /layer: unknown layer "Minoin"; did you mean Minion?; layers )"
            R"(are named in data/ProjectSettings.json)",
            R"(content/templates/Zombie.json: /tag: unknown tag "Mnion"; did you mean Minion?; tags are )"
            R"(listed in data/ProjectSettings.json)",
            R"(content/templates/Zombie.json: /components/0/fields/_layers/0: unknown layer "Wepon"; layers )"
            R"(are named in data/ProjectSettings.json)"}));
}

}  // namespace
}  // namespace ContentTest
