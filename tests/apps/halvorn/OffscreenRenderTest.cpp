#include <gtest/gtest.h>

#include <set>

#include "apps/halvorn/DemoScene.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/gl/GlBackend.h"
#include "engine/render/gl/OffscreenRenderer.h"
#include "engine/ui/RectTransform.h"
#include "tests/engine/core/EngineFixture.h"

namespace {

using namespace Engine;

struct Rgb {
    int r, g, b;
};

class OffscreenRenderTest : public EngineTest::EngineFixture {
protected:
    static constexpr int width = 360, height = 640;

    void SetUp() override {
        EngineFixture::SetUp();
        renderer = std::make_unique<Gl::OffscreenRenderer>(width, height);
    }
    void TearDown() override {
        renderer.reset();
        Screen::Reset();
        EngineFixture::TearDown();
    }
    Rgb At(const Image& image, Vector2 screen) const {
        int x = static_cast<int>(screen.x), y = height - 1 - static_cast<int>(screen.y);  // rows from the top
        EXPECT_TRUE(x >= 0 && x < width && y >= 0 && y < height) << x << "," << y;
        x = std::clamp(x, 0, width - 1);
        y = std::clamp(y, 0, height - 1);
        const auto* p = &image.pixels[(static_cast<std::size_t>(y) * width + static_cast<std::size_t>(x)) * 4];
        return {p[0], p[1], p[2]};
    }
    // How many pixels in the screen box around `centre` pass `test`.
    template <class Test>
    int CountNear(const Image& image, Vector2 centre, Vector2 half, Test test) const {
        int n = 0;
        for (float y = centre.y - half.y; y <= centre.y + half.y; y += 1.0f)
            for (float x = centre.x - half.x; x <= centre.x + half.x; x += 1.0f)
                if (x >= 0 && y >= 0 && x < width && y < height && test(At(image, {x, y}))) ++n;
        return n;
    }
    static Vector2 OnScreen(const Vector3& world) {
        Vector3 s = Camera::main()->WorldToScreenPoint(world);
        return {s.x, s.y};
    }
    // Centre and half size of a HUD rectangle in screen pixels.
    static std::pair<Vector2, Vector2> ScreenRect(const GameObject& o) {
        Vector3 corners[4];
        o.GetComponent<UI::RectTransform>()->GetWorldCorners(corners);
        Vector2 lo{corners[0].x, corners[0].y}, hi{corners[2].x, corners[2].y};
        return {(lo + hi) * 0.5f, (hi - lo) * 0.5f};
    }

    std::unique_ptr<Gl::OffscreenRenderer> renderer;
};

TEST_F(OffscreenRenderTest, TheDemoSceneShowsItsModelLabelAndButton) {
    Demo::DemoLayout layout = Demo::BuildDemoScene(scene(), [](const std::string&) {});
    for (int i = 0; i < 10; ++i) Runtime::Frame(1.0f / 60.0f);
    Image frame = renderer->Read();

    // Not a blank frame: a real picture has many colours.
    std::set<std::uint32_t> colours;
    for (std::size_t i = 0; i < frame.pixels.size(); i += 4)
        colours.insert(frame.pixels[i] | (frame.pixels[i + 1] << 8) | (frame.pixels[i + 2] << 16));
    EXPECT_GT(colours.size(), 200u);

    // The first walker's red body, lit: clearly red, neither black nor the ground's green.
    Rgb body = At(frame, OnScreen(layout.model->transform().position() + Vector3{0, 0.7f, 0}));
    EXPECT_GT(body.r, 120);
    EXPECT_GT(body.r, body.g * 2);
    EXPECT_GT(body.r, body.b * 2);

    // The world label over it: yellow text and the gold coin sprite around its anchor.
    Vector2 label = OnScreen(layout.worldLabel->transform().position());
    int yellow = CountNear(frame, label, {60, 25}, [](Rgb c) { return c.r > 200 && c.g > 170 && c.b < 140; });
    EXPECT_GT(yellow, 100);

    // The HUD button: its orange face at the centre, and white caption pixels on it.
    auto [button, half] = ScreenRect(*layout.button);
    Rgb face = At(frame, button + Vector2{0, half.y * 0.75f});  // above the caption
    EXPECT_NEAR(face.r, 242, 20);
    EXPECT_NEAR(face.g, 140, 20);
    EXPECT_NEAR(face.b, 38, 20);
    int caption = CountNear(frame, button, {half.x * 0.8f, half.y * 0.4f}, [](Rgb c) { return c.r > 235 && c.g > 235 && c.b > 235; });
    EXPECT_GT(caption, 60);

    // One instanced call per mesh and material, one per UI batch.
    EXPECT_GT(renderer->backend().drawCalls(), 5);
    EXPECT_LT(renderer->backend().drawCalls(), 15);
}

TEST_F(OffscreenRenderTest, ShadersAlsoCompileAsGlslEs300) {
    // The browser's WebGL2 takes the same shader bodies with the ES version line.
    EXPECT_NO_THROW(Gl::GlBackend es(Gl::Dialect::Essl300));
}

}  // namespace
