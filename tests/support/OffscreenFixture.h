#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/gl/OffscreenRenderer.h"
#include "tests/support/EngineFixture.h"

namespace EngineTest {

struct Rgb {
    int r, g, b;
};

// Every frame drawn for real into an off-screen picture of width x height, read back by pixel.
class OffscreenFixture : public EngineFixture {
protected:
    static constexpr int width = 360, height = 640;

    void SetUp() override {
        EngineFixture::SetUp();
        renderer = std::make_unique<Engine::Gl::OffscreenRenderer>(width, height);
    }
    void TearDown() override {
        renderer.reset();
        Engine::Screen::Reset();
        Engine::Resources::contentRoot("");
        Engine::Resources::Clear();
        EngineFixture::TearDown();
    }
    // The pixel at a screen position (pixels from the bottom-left).
    Rgb At(const Engine::Image& image, Engine::Vector2 screen) const {
        int x = static_cast<int>(screen.x), y = height - 1 - static_cast<int>(screen.y);  // rows from the top
        EXPECT_TRUE(x >= 0 && x < width && y >= 0 && y < height) << x << "," << y;
        x = std::clamp(x, 0, width - 1);
        y = std::clamp(y, 0, height - 1);
        const auto* p =
            &image.pixels[(static_cast<std::size_t>(y) * width + static_cast<std::size_t>(x)) * 4];
        return {p[0], p[1], p[2]};
    }
    // How many pixels in the screen box around `centre` pass `test`.
    template <class Test>
    int CountNear(const Engine::Image& image, Engine::Vector2 centre, Engine::Vector2 half, Test test) const {
        int n = 0;
        for (float y = centre.y - half.y; y <= centre.y + half.y; y += 1.0f)
            for (float x = centre.x - half.x; x <= centre.x + half.x; x += 1.0f)
                if (x >= 0 && y >= 0 && x < width && y < height && test(At(image, {x, y}))) ++n;
        return n;
    }
    // A main camera at `position`, looking along +z.
    void LookFrom(Engine::Vector3 position) {
        Engine::GameObject& eye = scene().CreateObject("Camera");
        eye.tag(Engine::Camera::mainCameraTag);
        eye.AddComponent<Engine::Camera>();
        eye.transform().position(position);
    }
    static Engine::Vector2 OnScreen(const Engine::Vector3& world) {
        Engine::Vector3 s = Engine::Camera::main()->WorldToScreenPoint(world);
        return {s.x, s.y};
    }

    std::unique_ptr<Engine::Gl::OffscreenRenderer> renderer;
};

}  // namespace EngineTest
