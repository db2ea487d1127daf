/*
 * Renders the eight spawner levels in one picture and checks that a player can tell them apart.
 * World positions on each model are projected to the screen, and the pixels there are compared
 * between levels. Camera, light and positions are fixed, so the sampled points stay on the same
 * parts of the models.
 */
#include <gtest/gtest.h>

#include "engine/assets/Content.h"
#include "engine/assets/Templates.h"
#include "engine/core/Runtime.h"
#include "engine/render/Light.h"
#include "tests/support/OffscreenFixture.h"

using namespace Engine;
using EngineTest::Rgb;

namespace {

class FieldRenderTest : public EngineTest::OffscreenFixture {
protected:
    void SetUp() override {
        OffscreenFixture::SetUp();
        ASSERT_TRUE(Content::Load("content").empty());
        GameObject& eye = scene().CreateObject("Camera");
        eye.tag(Camera::mainCameraTag);
        eye.AddComponent<Camera>().fieldOfView(45.0f);
        eye.transform().position({0, 11, -9});
        eye.transform().eulerAngles({52, 0, 0});
        GameObject& sun = scene().CreateObject("Sun");
        sun.AddComponent<Light>().intensity(0.9f);
        sun.transform().eulerAngles({50, -30, 0});
    }
    void TearDown() override {
        // The renderer goes first, while the content it has drawn is still loaded.
        renderer.reset();
        Content::Unload();
        OffscreenFixture::TearDown();
    }
    static GameObject& Place(const std::string& name, Vector3 at) {
        GameObject& copy = Instantiate(*Templates::Find(name), at, Rotation::identity);
        copy.SetActive(true);
        return copy;
    }
    // Works channel by channel, so a change of hue counts even when the brightness stays the same.
    static Rgb Difference(Rgb a, Rgb b) { return {std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)}; }
    static bool White(Rgb c) { return c.r > 220 && c.g > 220 && c.b > 220; }
};

// Every spawner level reads apart from the others by its colour and shows its number.
TEST_F(FieldRenderTest, SpawnerLevelsReadApartByColourAndShowTheirNumber) {
    std::vector<Vector3> fronts, labels;
    for (int level = 1; level <= 8; ++level) {
        // Two rows of four, using integer division for the row: level 6 gives column 1 and row 1,
        // so x = -0.8 and z = -0.9.
        const Vector3 at{-2.4f + (level - 1) % 4 * 1.6f, 0, (level - 1) / 4 * 1.6f - 2.5f};
        GameObject& spawner = Place("Minion Spawner " + std::to_string(level), at);
        // The face of the stone, beside its cross, and the number above it.
        const Transform& stone = *spawner.transform().Find("Model")->Find("Stone");
        // Half the depth towards -z reaches the face turned to the camera, which stands at z -9.
        fronts.push_back(stone.position() + Vector3{0.2f, 0.0f, -stone.lossyScale().z * 0.5f});
        labels.push_back(spawner.transform().Find("Model")->Find("Level")->position());
    }
    // The frame has to run before the picture is read.
    Runtime::Frame(0.02f);
    const Image idle = renderer->Read();

    std::vector<Rgb> colours;
    for (std::size_t i = 0; i < fronts.size(); ++i) {
        colours.push_back(At(idle, OnScreen(fronts[i])));
        // The digits are recognised only by white pixels around the label; which number they form
        // is not checked.
        EXPECT_GT(CountNear(idle, OnScreen(labels[i]), {12, 12}, [](Rgb c) { return White(c); }), 10)
            << "level " << i + 1 << " shows its number";
    }
    for (std::size_t a = 0; a < colours.size(); ++a)
        for (std::size_t b = a + 1; b < colours.size(); ++b) {
            // The channel differences are added up: 20, 10 and 5 make 35 and count as alike.
            const Rgb d = Difference(colours[a], colours[b]);
            EXPECT_GT(d.r + d.g + d.b, 40) << "levels " << a + 1 << " and " << b + 1 << " look alike";
        }
}

}  // namespace
