/*
 * Takes a Settings object through ContentWriter to JSON and through AssetFile::ReadFields into a
 * second object, comparing both the exact text and the values. References are written as names, so
 * the templates and assets they point at have to exist before the text is read back. Further tests
 * cover values equal to the defaults and numbers that JSON cannot hold.
 */
#include <gtest/gtest.h>

#include "engine/assets/AssetFile.h"
#include "engine/assets/ContentWriter.h"
#include "engine/assets/Templates.h"
#include "tests/engine/assets/ContentTestTypes.h"
#include "tests/support/ContentFixture.h"

namespace ContentTest {
namespace {

using Engine::Json;

class FieldRoundTrip : public ContentFixture {
protected:
    // ReadFields works on an untyped pointer, so the type name, `into` and the cast in the lambda
    // must all mean Settings. "Settings.json" serves as the name shown in errors. Fields that read
    // well are set even if others fail.
    static Engine::ContentErrors Read(const Json& file, Settings& into) {
        Engine::ContentErrors errors;
        Engine::AssetFile::ReadFields(
            file, "Settings.json", Engine::QualifiedTypeName<Settings>(), &into,
            [](void* a, Engine::FieldVisitor& v) { static_cast<Settings*>(a)->Fields(v); }, errors);
        return errors;
    }
};

TEST_F(FieldRoundTrip, EveryFieldKindIsWrittenAndReadBack) {
    Engine::GameObject& zombie = Engine::Templates::Create("Zombie");
    Probe& probe = zombie.AddComponent<Probe>();
    Engine::GameObject& blood = Engine::Templates::Create("Blood");
    Engine::Resources::AddAsset<Settings>("Other", Settings{});

    // Each field is given a value other than its default, because a field equal to its default
    // would be missing from the text below.
    Settings s;
    s.flag = true;
    s.count = -7;
    s.ratio = 0.1f;
    s.label = "Zombie \"boss\"";
    s.mode = Mode::SilhouetteOnly;
    s.offset = {1.5f, -2.0f};
    s.direction = {0.0f, 1.0f, -3.25f};
    s.pair = {4, 9};
    s.cell = {-1, 0, 12};
    s.tint = {0.5f, 0.25f, 1.0f, 0.75f};
    s.turn = Engine::Rotation::Euler(10.0f, 90.0f, 0.0f);
    s.probe = &probe;
    s.next = Engine::AssetRef<Settings>("Other");
    s.levels = {1, 5, 12};
    s.weights = {0.5f, 1.0f, 2.0f};
    s.switches = {true, false, true};
    // The second entry has the default amount 0 and a null prefab, yet both are written out:
    // inside a list, a record is given in full.
    s.entries = {{"first", 2, &blood}, {"second", 0, nullptr}};
    s.main = {"main", 3, &zombie};
    // The empty row must keep its place between the others.
    s.grid = {{1, 2}, {}, {3}};

    const Engine::OrderedJson written = Engine::ContentWriter::WriteAsset(s);
    // The text a designer sees: shortest float digits, enums by name, rotations in degrees.
    EXPECT_EQ(
        written.dump(),
        R"({"type":"Settings","fields":{"flag":true,"count":-7,"ratio":0.1,"label":"Zombie \"boss\"",)"
        R"("mode":"SilhouetteOnly","offset":[1.5,-2.0],"direction":[0.0,1.0,-3.25],"pair":[4,9],)"
        R"("cell":[-1,0,12],"tint":[0.5,0.25,1.0,0.75],"turn":[10.0,90.0,0.0],"probe":"Zombie",)"
        R"("next":"Other","levels":[1,5,12],"weights":[0.5,1.0,2.0],"switches":[true,false,true],)"
        R"("entries":[{"name":"first","amount":2,"prefab":"Blood"},{"name":"second","amount":0,"prefab":null}],)"
        R"("main":{"name":"main","amount":3,"prefab":"Zombie"},"grid":[[1,2],[],[3]]}})");

    Settings back;
    const auto errors = Read(written, back);
    EXPECT_TRUE(errors.empty()) << Engine::ToString(errors);
    EXPECT_TRUE(back.flag);
    EXPECT_EQ(back.count, -7);
    // Exact equality holds because the digits written are enough to give the same float again.
    EXPECT_EQ(back.ratio, 0.1f);
    EXPECT_EQ(back.label, "Zombie \"boss\"");
    EXPECT_EQ(back.mode, Mode::SilhouetteOnly);
    EXPECT_EQ(back.offset, s.offset);
    EXPECT_EQ(back.direction, s.direction);
    EXPECT_EQ(back.pair, s.pair);
    EXPECT_EQ(back.cell, s.cell);
    EXPECT_EQ(back.tint, s.tint);
    // The turn goes through degrees and back, so a small difference is allowed.
    EXPECT_LT(Engine::Rotation::Angle(back.turn, s.turn), 0.01f);
    EXPECT_EQ(back.probe.get(), &probe);
    EXPECT_EQ(back.next.get(), Engine::Resources::LoadAsset<Settings>("Other"));
    EXPECT_EQ(back.levels, s.levels);
    EXPECT_EQ(back.weights, s.weights);
    EXPECT_EQ(back.switches, s.switches);
    ASSERT_EQ(back.entries.size(), 2u);
    EXPECT_EQ(back.entries[0].name, "first");
    EXPECT_EQ(back.entries[0].amount, 2);
    EXPECT_EQ(back.entries[0].prefab.get(), &blood);
    EXPECT_EQ(back.entries[1].prefab.get(), nullptr);
    EXPECT_EQ(back.main.prefab.get(), &zombie);
    EXPECT_EQ(back.grid, s.grid);
    // Writing the second object again also covers what was not compared one by one, such as the
    // second entry's name and amount.
    EXPECT_EQ(Engine::ContentWriter::WriteAsset(back), written);
}

TEST_F(FieldRoundTrip, ValuesEqualToTheConstructorsAreLeftOut) {
    EXPECT_EQ(Engine::ContentWriter::WriteAsset(Settings{}).dump(), R"({"type":"Settings"})");
    Settings s;
    s.main.amount = 3;
    s.weights[1] = 2.0f;
    // A record lists only what changed in it; a list is written whole.
    EXPECT_EQ(Engine::ContentWriter::WriteAsset(s).dump(),
              R"({"type":"Settings","fields":{"weights":[0.0,2.0,0.0],"main":{"amount":3}}})");
}

TEST_F(FieldRoundTrip, EnumsReadByNumberTooAndFloatsBeyondJsonAreWrittenButNeverRead) {
    Settings s;
    const auto errors =
        Read(Json::parse(R"({"type":"Settings","fields":{"mode":1,"ratio":"-Infinity"}})"), s);
    EXPECT_EQ(Engine::ToString(errors),
              R"(Settings.json: /fields/ratio: expected a finite number, got "-Infinity")"
              "\n");
    EXPECT_EQ(s.mode, Mode::OutlineVisible);
    EXPECT_EQ(s.ratio, Settings{}.ratio) << "a refused value leaves the field as it was";
    // Set in code, the same value is written as a string, since JSON has no number for infinity.
    s.ratio = -std::numeric_limits<float>::infinity();
    EXPECT_EQ(Engine::ContentWriter::WriteAsset(s)["fields"]["ratio"], "-Infinity");
}

}  // namespace
}  // namespace ContentTest
