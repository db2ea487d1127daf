/*
 * Writes small content trees with known mistakes and checks the exact errors that loading returns,
 * file by file and path by path. Most of the work is in one table: each row gives the files to
 * write and the error lines to expect, and a single parameterized test writes, loads and compares
 * them. The plain tests after it cover cases the table does not hold: a file over the size limit,
 * a scene index already taken by code, and a directory that does not exist.
 */
#include <gtest/gtest.h>

#include "engine/assets/JsonDocument.h"
#include "tests/engine/assets/ContentTestTypes.h"
#include "tests/support/ContentFixture.h"

namespace ContentTest {
namespace {

// One row of the table: a small content tree and everything that loading it should complain about.
struct BadContent {
    // Used only to label the row in test output; it plays no part in the check.
    const char* what;
    // Maps a path below the content root to the file's text. A map is sorted by path, so files are
    // written in that order however the row lists them.
    std::map<std::string, std::string> files;
    // The full list in the order it is reported. A missing, extra or reordered line fails the row.
    std::vector<std::string> errors;
};

// Without this, GoogleTest would print a failing row by its own generic means instead of by its
// label.
std::ostream& operator<<(std::ostream& out, const BadContent& c) {
    return out << c.what;
}

// Each row runs as a separate test with its own SetUp and TearDown, so files written for one row
// do not reach the next.
class ContentErrors : public ContentFixture, public ::testing::WithParamInterface<BadContent> {};

TEST_P(ContentErrors, EachMistakeIsReportedWhereItIs) {
    WriteAll(GetParam().files);
    // Load shows the scratch directory as "content", which is why rows can spell out fixed paths.
    EXPECT_EQ(Load(), GetParam().errors);
}

// A member of an object without the braces around it, ready to be pasted into a template. Inside
// Zombie.json it makes the paths Zombie/Gun and Zombie/Gun/Muzzle valid, so a row can misspell
// just one step, as in Zombie/Gun/Muzle.
const char* const gun = R"("children": [{"name": "Gun", "children": [{"name": "Muzzle"}]}])";

// Builds a template whose Probe comes third, behind two Markers, so errors in its fields are at
// /components/2/fields and an index that is off by one or always 0 would show. probeFields has to
// be a whole JSON object. more is pasted after a comma, so it has to hold at least one member; the
// duplicate-name row passes its own children instead of gun.
std::string Zombie(const std::string& probeFields, const std::string& more = gun) {
    return R"({"components": [{"type": "Marker"}, {"type": "Marker"}, {"type": "Probe", "fields": )" +
           probeFields + "}], " + more + "}";
}

// Expected lines follow the loader's order, not the text's: colour is second in its template but
// reported last, while /extra is last in D.json but reported first. Files come in path order, data
// before scenes before templates. Columns count from 1: in the line with "layer": 3,, the second
// comma is character 14, and the damaged byte is character 11. In the depth row the 65th bracket
// is the first beyond 64 levels. Qualifying Twin with its namespace removes the ambiguity, so only
// the first of the two is reported.
INSTANTIATE_TEST_SUITE_P(
    Table, ContentErrors,
    ::testing::Values(
        BadContent{
            "wrong type",
            {{"templates/Zombie.json", Zombie(R"({"_hp": "ten"})")}},
            {R"(content/templates/Zombie.json: /components/2/fields/_hp: expected a number, got "ten")"}},
        BadContent{"beyond a float",
                   {{"templates/Zombie.json", Zombie(R"({"_hp": -1e39})")}},
                   {"content/templates/Zombie.json: /components/2/fields/_hp: expected a number a float can "
                    "hold (between -3.4e38 and 3.4e38), got -1e+39"}},
        BadContent{
            "fraction for a whole number",
            {{"templates/Zombie.json", Zombie(R"({"_speed": 1.5})")}},
            {R"(content/templates/Zombie.json: /components/2/fields/_speed: expected a whole number, got 1.5)"}},
        BadContent{
            "unknown enum name",
            {{"templates/Zombie.json", Zombie(R"({"_mode": "Outline"})")}},
            {R"(content/templates/Zombie.json: /components/2/fields/_mode: expected one of OutlineAll, )"
             R"(OutlineVisible, SilhouetteOnly (or its number), got "Outline")"}},
        BadContent{
            "unknown field",
            {{"templates/Zombie.json", Zombie(R"({"_hpp": 3})")}},
            {R"(content/templates/Zombie.json: /components/2/fields/_hpp: unknown field; the fields here are )"
             R"(_hp, _speed, _mode, _muzzle, _other, _effect, _settings, _targets)"}},
        BadContent{"unknown component",
                   {{"templates/Zombie.json", R"({"components": [{"type": "Minon"}]})"}},
                   {R"(content/templates/Zombie.json: /components/0/type: unknown component type "Minon")"}},
        BadContent{
            "misspelt component gets the nearest names",
            {{"templates/Zombie.json",
              R"({"components": [{"type": "MeshRender"}, {"type": "boxcolider"}]})"}},
            {R"(content/templates/Zombie.json: /components/0/type: unknown component type "MeshRender"; )"
             R"(did you mean MeshRenderer?)",
             R"(content/templates/Zombie.json: /components/1/type: unknown component type "boxcolider"; )"
             R"(did you mean BoxCollider?)"}},
        BadContent{
            "component class name shared by two classes",
            {{"templates/Zombie.json",
              R"({"components": [{"type": "Twin"}, {"type": "ContentTest::B::Twin"}]})"}},
            {R"(content/templates/Zombie.json: /components/0/type: component type "Twin" is ambiguous: use )"
             R"(ContentTest::A::Twin or ContentTest::B::Twin)"}},
        BadContent{
            "dangling reference inside the template",
            {{"templates/Zombie.json", Zombie(R"({"_muzzle": "Zombie/Gun/Muzle"})")}},
            {R"(content/templates/Zombie.json: /components/2/fields/_muzzle: cannot find "Zombie/Gun/Muzle": )"
             R"("Gun" has no child named "Muzle")"}},
        BadContent{"dangling reference to a template",
                   {{"templates/Zombie.json", Zombie(R"({"_effect": {"template": "Blod"}})")}},
                   {R"(content/templates/Zombie.json: /components/2/fields/_effect: cannot find "Blod": )"
                    R"(there is no object named "Blod")"}},
        BadContent{
            "reference to an object without the component",
            {{"templates/Zombie.json", Zombie(R"({"_other": "Zombie/Gun"})")}},
            {R"(content/templates/Zombie.json: /components/2/fields/_other: "Zombie/Gun" has no Probe)"}},
        BadContent{
            "duplicate names on a path",
            {{"templates/Zombie.json", Zombie(R"({"_muzzle": "Zombie/Muzzle"})",
                                              R"("children": [{"name": "Muzzle"}, {"name": "Muzzle"}])")}},
            {R"(content/templates/Zombie.json: /components/2/fields/_muzzle: "Zombie/Muzzle" is ambiguous: )"
             R"("Zombie" has 2 children named "Muzzle")"}},
        BadContent{
            "duplicate root names in a scene",
            {{"scenes/Main.json",
              R"({"index": 0, "objects": [{"name": "A", "components": [{"type": "Probe", "fields": {"_effect": "B"}}]},
                                                 {"name": "B"}, {"name": "B"}]})"}},
            {R"(content/scenes/Main.json: /objects/0/components/0/fields/_effect: "B" is ambiguous: )"
             R"(2 objects are named "B")"}},
        BadContent{"duplicate scene index",
                   {{"scenes/A.json", R"({"index": 0})"}, {"scenes/B.json", R"({"index": 0})"}},
                   {"content/scenes/B.json: /index: scene index 0 is already used by content/scenes/A.json"}},
        BadContent{"duplicate template name",
                   {{"templates/Zombie.json", "{}"}, {"templates/old/Zombie.json", "{}"}},
                   {"content/templates/old/Zombie.json: a template named \"Zombie\" is already defined in "
                    "content/templates/Zombie.json"}},
        BadContent{
            "template named unlike its file",
            {{"templates/Zombie.json", R"({"name": "Ghoul"})"}},
            {R"(content/templates/Zombie.json: /name: expected the file's name "Zombie", got "Ghoul")"}},
        BadContent{"unknown data asset and unknown asset type",
                   {{"data/Main.json", R"({"type": "Settings", "fields": {"next": "Nope"}})"},
                    {"data/Odd.json", R"({"type": "Setings"})"}},
                   {R"(content/data/Main.json: /fields/next: there is no Settings asset named "Nope")",
                    R"(content/data/Odd.json: /type: unknown asset type "Setings"; did you mean Settings?)"}},
        BadContent{
            "fixed array of the wrong length, nested record of the wrong kind",
            {{"data/Main.json", R"({"type": "Settings", "fields": {"weights": [1, 2], "main": [1]}})"}},
            {R"(content/data/Main.json: /fields/weights: expected a list of 3 elements, got [1,2])",
             R"(content/data/Main.json: /fields/main: expected an object, got [1])"}},
        BadContent{
            "errors deep inside lists",
            {{"data/Main.json",
              R"({"type": "Settings", "fields": {"entries": [{}, {"amount": 1, "prefab": "Ghost", "x": 0}],
                                                        "grid": [[1], [2, "3"]]}})"}},
            {R"(content/data/Main.json: /fields/entries/1/prefab: cannot find "Ghost": there is no object )"
             R"(named "Ghost")",
             R"(content/data/Main.json: /fields/entries/1/x: unknown field; the fields here are name, amount, prefab)",
             R"(content/data/Main.json: /fields/grid/1/1: expected a whole number, got "3")"}},
        BadContent{
            "object keys, layer and transform",
            {{"templates/Zombie.json",
              R"({"layer": 40, "colour": 1, "transform": {"position": [1, 2]}, "components": [{"type": "Transform"}]})"}},
            {R"(content/templates/Zombie.json: /layer: expected a layer name or a number from 0 to 31, got 40)",
             R"(content/templates/Zombie.json: /transform/position: expected a list of 3 numbers [x, y, z], )"
             R"(got [1,2])",
             R"(content/templates/Zombie.json: /components/0/type: every object has its Transform: set it )"
             R"(with "transform" on the object)",
             R"(content/templates/Zombie.json: /colour: unknown key; an object has name, active, layer, tag, )"
             R"(transform, components and children)"}},
        BadContent{
            "malformed JSON",
            {{"templates/Zombie.json", "{\n  \"name\": \"Zombie\",\n  \"layer\": 3,,\n}"}},
            {"content/templates/Zombie.json: line 3, column 14: unexpected ','; expected string literal"}},
        BadContent{"a damaged byte in a string",
                   {{"data/D.json", "{\"type\": \"\xFF\"}"}},
                   {"content/data/D.json: line 1, column 11: invalid string: ill-formed UTF-8 byte; "
                    "last read: '\"\\xFF'"}},
        BadContent{"a key twice in one object",
                   {{"data/Main.json",
                     R"({"type": "Settings", "type": "Settings",
                         "fields": {"entries": [{}, {"amount": 1, "name": "x", "amount": 2}]}})"}},
                   {"content/data/Main.json: /type: the key appears twice in one object: keep one",
                    "content/data/Main.json: /fields/entries/1/amount: the key appears twice in one object: "
                    "keep one"}},
        BadContent{"too deep",
                   {{"data/Deep.json", std::string(100, '[') + std::string(100, ']')}},
                   {"content/data/Deep.json: line 1, column 65: nested deeper than 64 levels"}},
        BadContent{"every file's errors together",
                   {{"templates/A.json", Zombie(R"({"_hp": null})")},
                    {"scenes/S.json", R"({"objects": {}})"},
                    {"data/D.json", R"({"type": "Settings", "fields": {"flag": 1}, "extra": 2})"}},
                   {R"(content/data/D.json: /extra: unknown key; an asset file has "type" and "fields")",
                    R"(content/data/D.json: /fields/flag: expected true or false, got 1)",
                    R"(content/scenes/S.json: /index: missing: give the scene's build index)",
                    R"(content/scenes/S.json: /objects: expected a list of objects, got {})",
                    R"(content/templates/A.json: /components/2/fields/_hp: expected a number, got null)"}}));

// The size is checked apart from the syntax: the file is a valid, empty JSON list, so its length
// is the only reason to refuse it.
TEST_F(ContentFixture, FilesTooLargeAreRefusedUnread) {
    // The two brackets around maxFileBytes spaces give 16777216 + 2 = 16777218 bytes, the number
    // in the message. A change of the limit has to be followed in the expected text.
    Write("data/Huge.json", "[" + std::string(Engine::JsonDocument::maxFileBytes, ' ') + "]");
    EXPECT_EQ(Load(),
              std::vector<std::string>{"content/data/Huge.json: cannot be read: it has 16777218 bytes, more "
                                       "than 16777216"});
}

// Scenes can come from code as well as from files, and both share one set of indices.
TEST_F(ContentFixture, AScenePlaceTakenByCodeIsAnErrorNotAReplacement) {
    // Has to run before Load, so that index 0 is occupied when the file asks for it. The builder
    // can be empty because the scene is not loaded here.
    Engine::SceneManager::Register(0, "Built", [](Engine::Scene&) {});
    Write("scenes/Level.json", R"({"index": 0})");
    // The clash is returned as an ordinary content error at /index, naming both the scene that
    // holds the place and the one turned away.
    EXPECT_EQ(Load(), std::vector<std::string>{"content/scenes/Level.json: /index: scene index 0 is already "
                                               "registered for 'Built'; cannot register 'Level'"});
    // Between two registrations from code the same clash throws instead, as there is no file to
    // report it against. It also shows that index 0 is still taken after the failed load.
    EXPECT_THROW(Engine::SceneManager::Register(0, "Other", [](Engine::Scene&) {}), Engine::ArgumentError);
}

TEST_F(ContentFixture, AMissingDirectoryIsAnError) {
    // Calls the engine directly, because the fixture's Load takes no path and would replace the
    // scratch directory with "content"; here the raw path is expected. at(0) throws on an empty
    // list, so a load without errors fails the test cleanly.
    EXPECT_EQ(Engine::Content::Load(root() + "/nothing").at(0).ToString(),
              root() + "/nothing: is not a content directory");
}

}  // namespace
}  // namespace ContentTest
