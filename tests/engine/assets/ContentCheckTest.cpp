/*
 * Puts one bad field value at a time into a template and checks that loading reports it with the
 * path to the value and the rule it breaks. Gauge declares the bounded fields; the parameterized
 * test pastes a row's component into templates/Hud.json, loads the tree and compares the whole
 * error list. Two plain tests cover values at their limits, which pass, and a default font that
 * has to exist although the template does not name it.
 */
#include <gtest/gtest.h>

#include "engine/reflect/Registration.h"
#include "engine/ui/Font.h"
#include "tests/support/ContentFixture.h"

namespace ContentTest {

// Designer fields with the kinds of bounds the game's fields carry.
class Gauge : public Engine::Component {
public:
    int _count = 1;
    float _angle = 90.0f;
    std::vector<float> _weights;
    std::string _spawn;
    void Fields(Engine::FieldVisitor& v) override {
        // The bound is inclusive: 1 passes, while 0 is reported.
        v("_count", _count, Engine::AtLeast(1));
        v("_angle", _angle, Engine::Between(0, 180));
        // A rule on a list applies to its elements, and the path carries the index: in [1, -0.5]
        // the error is at _weights/1.
        v("_weights", _weights, Engine::AtLeast(0));
        // The string has to name an existing template; rows that leave _spawn out expect no error
        // about it.
        v("_spawn", _spawn, Engine::AssetName("template"));
    }
};

HALVORN_COMPONENT(Gauge);

namespace {

struct BadValue {
    const char* what;
    // A complete JSON object, since it becomes the only element of the components array.
    const char* component;
    // Just the part after /fields/, so it starts with the field's name.
    std::string error;
};

// GoogleTest prints a failing row with this. It is found through BadValue's namespace, so it has
// to stay there.
std::ostream& operator<<(std::ostream& out, const BadValue& b) {
    return out << b.what;
}

class ContentCheckErrors : public ContentFixture, public ::testing::WithParamInterface<BadValue> {};

TEST_P(ContentCheckErrors, AreReportedWhereTheValueIs) {
    Write("templates/Hud.json", std::string(R"({"components": [)") + GetParam().component + "]}");
    // Comparing the whole list also fails a row when a second, unexpected error turns up.
    EXPECT_EQ(Load(), std::vector<std::string>{"content/templates/Hud.json: /components/0/fields/" +
                                               GetParam().error});
}

// The quoted "NaN" and "Infinity" rows expect the complaint about a finite number, not one about a
// string or a range. In the label row only the unquoted Coins is reported, so both ways of writing
// a sprite tag are read and the sprite Coin has to exist.
INSTANTIATE_TEST_SUITE_P(
    Table, ContentCheckErrors,
    ::testing::Values(
        BadValue{"below a minimum", R"({"type": "Gauge", "fields": {"_count": 0}})",
                 "_count: expected a whole number at least 1, got 0"},
        BadValue{"outside a range", R"({"type": "Gauge", "fields": {"_angle": 181}})",
                 "_angle: expected a number from 0 to 180, got 181"},
        BadValue{"not a number", R"({"type": "Gauge", "fields": {"_angle": "NaN"}})",
                 R"(_angle: expected a finite number, got "NaN")"},
        BadValue{"an infinity without a rule",
                 R"({"type": "Gauge", "fields": {"_weights": [1, "Infinity"]}})",
                 R"(_weights/1: expected a finite number, got "Infinity")"},
        BadValue{"one element of a list", R"({"type": "Gauge", "fields": {"_weights": [1, -0.5]}})",
                 "_weights/1: expected a number at least 0, got -0.5"},
        BadValue{"missing template", R"({"type": "Gauge", "fields": {"_spawn": "Zombie"}})",
                 R"(_spawn: there is no template "Zombie" (templates/Zombie.json))"},
        BadValue{"missing sprite", R"({"type": "Image", "fields": {"_sprite": "Coins"}})",
                 R"(_sprite: there is no sprite "Coins" (content/sprites/Coins.png))"},
        BadValue{"engine bounds", R"({"type": "Image", "fields": {"_fillAmount": 1.5}})",
                 "_fillAmount: expected a number from 0 to 1, got 1.5"},
        BadValue{
            "missing mesh", R"({"type": "MeshFilter", "fields": {"_mesh": "Cub"}})",
            R"(_mesh: there is no mesh "Cub" (a primitive, or a mesh the program registers); did you mean Cube?)"},
        BadValue{"missing material",
                 R"({"type": "MeshRenderer", "fields": {"_materials": ["Materials/Nope"]}})",
                 R"(_materials/0: there is no material "Materials/Nope" (a material file of the )"
                 R"(content, such as Materials/Outline for materials/Outline.json))"},
        BadValue{"missing sprite in a label's text",
                 R"({"type": "Label", "fields": {"_text": "+<sprite name=\"Coin\">5 <sprite name=Coins>"}})",
                 R"(_text: the text shows a sprite "Coins" that does not exist (content/sprites/Coins.png))"},
        BadValue{"missing font", R"({"type": "Label", "fields": {"_font": "Comic"}})",
                 R"(_font: there is no font "Comic" (fonts/Comic.ttf))"}));

// The values sit on the limits on purpose: 1 for a minimum of 1, 180 for 0 to 180, 0 for a weight.
TEST_F(ContentFixture, ValuesWithinTheirRulesAndAssetsThatExistPass) {
    Write("materials/Checked.json", R"({"type": "Material", "fields": {"shader": "Lit"}})");
    // An empty object is enough to make the name Zombie known to _spawn.
    Write("templates/Zombie.json", "{}");
    Write("templates/Hud.json", R"({"components": [
      {"type": "Gauge", "fields": {"_count": 1, "_angle": 180, "_weights": [0, 2], "_spawn": "Zombie"}},
      {"type": "Image", "fields": {"_sprite": "Coin", "_fillAmount": 1}},
      {"type": "MeshFilter", "fields": {"_mesh": "Capsule"}},
      {"type": "MeshRenderer", "fields": {"_materials": ["Materials/Checked"]}},
      {"type": "Label", "fields": {"_font": "DejaVuSans", "_text": "<sprite name=Coin>12"}}]})");
    EXPECT_EQ(Load(), std::vector<std::string>{});
}

// A deleted font must stop the check, not make every frame log an error: the font a label uses
// without naming one is checked as well.
TEST_F(ContentFixture, TheDefaultFontOfALabelMustExistToo) {
    // Has to come before Load, which is what looks for the font file.
    Engine::FileSystem::DeleteDirectory(Engine::FileSystem::Join(root(), "fonts"));
    Write("templates/Hud.json", R"({"components": [{"type": "Label", "fields": {"_text": "hi"}}]})");
    const std::vector<std::string> errors = Load();
    // The path ends in _font although the JSON has no such key, so the message adds that the value
    // is the default.
    EXPECT_EQ(errors, std::vector<std::string>{
                          R"(content/templates/Hud.json: /components/0/fields/_font: there is no )"
                          R"(font "DejaVuSans" (fonts/DejaVuSans.ttf); the field is not set, )"
                          R"(and this is its default)"});
}

}  // namespace
}  // namespace ContentTest
