/*
 * Checks the geometry an Image builds: linear and radial fills, the limits of the fill amount, and
 * the fallback for a sprite that is not found. The fill tests call BuildGeometry on a fixed
 * rectangle and measure the resulting triangles by their bounds or their area. The sprite test
 * goes through Populate instead and looks at the packed vertices and the log.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Log.h"
#include "engine/ui/Atlas.h"
#include "engine/ui/Image.h"
#include "tests/support/EngineFixture.h"

namespace {

using Engine::UI::Image;
using Engine::UI::Rect;

// Starts inside out, so the first corner sets all four sides. With no corners it stays that way,
// x0 greater than x1.
struct Bounds {
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
};

Bounds BoundsOf(const std::vector<Image::Corner>& corners) {
    Bounds b;
    for (const auto& c : corners) {
        b.x0 = std::min(b.x0, c.position.x);
        b.y0 = std::min(b.y0, c.position.y);
        b.x1 = std::max(b.x1, c.position.x);
        b.y1 = std::max(b.y1, c.position.y);
    }
    return b;
}

// Adds up the triangles, three corners at a time. Each is taken as an absolute value, so winding
// does not matter, but triangles that overlap count twice and push the sum above the area covered.
float Area(const std::vector<Image::Corner>& corners) {
    float area = 0.0f;
    for (std::size_t i = 0; i + 2 < corners.size(); i += 3) {
        auto a = corners[i].position, b = corners[i + 1].position, c = corners[i + 2].position;
        area += std::abs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) * 0.5f;
    }
    return area;
}

class ImageTest : public EngineTest::EngineFixture {
protected:
    Image& MakeImage() { return scene().CreateObject("Image").AddComponent<Image>(); }
    const Rect rect{-50.0f, -20.0f, 100.0f, 40.0f};
    std::vector<Image::Corner> corners;
};

TEST_F(ImageTest, LinearFillsShrinkTowardsTheirOrigin) {
    // The expected edges come from the 100 x 40 rectangle centred on zero. A quarter from origin 1
    // is 25 wide and ends at the right edge, so it starts at 50 - 25 = 25; three quarters from the
    // top is 30 high, so it starts at 20 - 30 = -10.
    const struct {
        Image::FillMethod method;
        int origin;
        float amount;
        Bounds expected;
    } cases[] = {
        {Image::FillMethod::Horizontal, 0, 0.25f, {-50, -20, -25, 20}},
        {Image::FillMethod::Horizontal, 1, 0.25f, {25, -20, 50, 20}},
        {Image::FillMethod::Vertical, 0, 0.5f, {-50, -20, 50, 0}},
        {Image::FillMethod::Vertical, 1, 0.75f, {-50, -10, 50, 20}},
    };
    Image& image = MakeImage();
    image.type(Image::Type::Filled);
    for (const auto& c : cases) {
        image.fillMethod(c.method);
        image.fillOrigin(c.origin);
        image.fillAmount(c.amount);
        // One vector serves every case, so the bounds match only if BuildGeometry replaces what
        // the last case left in it.
        image.BuildGeometry(rect, {0, 0}, {1, 1}, corners);
        Bounds b = BoundsOf(corners);
        EXPECT_FLOAT_EQ(b.x0, c.expected.x0);
        EXPECT_FLOAT_EQ(b.y0, c.expected.y0);
        EXPECT_FLOAT_EQ(b.x1, c.expected.x1);
        EXPECT_FLOAT_EQ(b.y1, c.expected.y1);
        // The texture is cut, not squeezed: the left edge keeps u = 0 only when it is the rect's.
        for (const auto& corner : corners) EXPECT_FLOAT_EQ(corner.uv.x, (corner.position.x + 50.0f) / 100.0f);
    }
}

TEST_F(ImageTest, FillAmountIsLimitedAndOnlyFilledImagesUseIt) {
    Image& image = MakeImage();
    image.fillAmount(1.7f);
    EXPECT_EQ(image.fillAmount(), 1.0f);
    image.fillAmount(-0.2f);
    EXPECT_EQ(image.fillAmount(), 0.0f);
    image.BuildGeometry(rect, {0, 0}, {1, 1}, corners);  // Simple: whole rectangle
    EXPECT_FLOAT_EQ(Area(corners), 4000.0f);
    // The amount of 0 set above is still held; only the change of type brings it into effect.
    image.type(Image::Type::Filled);
    image.BuildGeometry(rect, {0, 0}, {1, 1}, corners);
    EXPECT_TRUE(corners.empty());
}

TEST_F(ImageTest, RadialFillCoversItsShareOfTheRectangle) {
    Image& image = MakeImage();
    image.type(Image::Type::Filled);
    image.fillMethod(Image::FillMethod::Radial360);
    // Rays from the centre at multiples of 45 degrees meet a square at its corners and edge
    // midpoints, so each eighth is a triangle of 50 x 50 / 2 = 1250, exactly 0.125 of 10000.
    const Rect square{-50, -50, 100, 100};
    for (float amount : {0.125f, 0.25f, 0.375f, 0.5f, 0.875f, 1.0f}) {
        image.fillAmount(amount);
        image.BuildGeometry(square, {0, 0}, {1, 1}, corners);
        // On a square the swept area is not linear in the angle, but at each eighth it is exact.
        EXPECT_NEAR(Area(corners), 10000.0f * amount, 0.5f) << amount;
    }
    // A quarter from the bottom, clockwise, fills the bottom-left quadrant.
    image.fillAmount(0.25f);
    image.BuildGeometry(square, {0, 0}, {1, 1}, corners);
    Bounds b = BoundsOf(corners);
    EXPECT_NEAR(b.x0, -50.0f, 1e-3f);
    EXPECT_NEAR(b.y0, -50.0f, 1e-3f);
    EXPECT_NEAR(b.x1, 0.0f, 1e-3f);
    EXPECT_NEAR(b.y1, 0.0f, 1e-3f);
    image.fillClockwise(false);  // counter-clockwise: the bottom-right quadrant
    image.BuildGeometry(square, {0, 0}, {1, 1}, corners);
    b = BoundsOf(corners);
    EXPECT_NEAR(b.x0, 0.0f, 1e-3f);
    EXPECT_NEAR(b.x1, 50.0f, 1e-3f);
    EXPECT_NEAR(b.y1, 0.0f, 1e-3f);
}

TEST_F(ImageTest, UnknownSpriteDrawsPlainColourAndIsReportedOnce) {
    Engine::LogCapture log;
    Image& image = MakeImage();
    image.sprite("NoSuchIcon");
    image.color({1, 0, 0, 1});
    std::vector<Engine::UIVertex> out;
    image.Populate(out, glm::mat4(1.0f), Engine::Color::White());
    image.Populate(out, glm::mat4(1.0f), Engine::Color::White());
    // Populate appends: two calls into the same vector make two quads of six vertices. The
    // assertion ends the test before out[0] could be read from an empty vector.
    ASSERT_EQ(out.size(), 12u);
    EXPECT_EQ(out[0].uv, Engine::UI::Atlas::shared().whiteUV());
    EXPECT_EQ(out[0].color, Engine::UIVertex::Pack({1, 0, 0, 1}));
    EXPECT_EQ(log.Count(Engine::LogLevel::Warning), 1);
    EXPECT_TRUE(log.Contains("NoSuchIcon"));
}

}  // namespace
