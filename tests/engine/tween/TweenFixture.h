#pragma once

#include <cmath>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/render/Material.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "tests/support/EngineFixture.h"

namespace TweenTest {

// A fresh scene, fresh clocks and no tween left over from an earlier test.
class TweenFixture : public EngineTest::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        Engine::Tween::KillAll();
    }
    void TearDown() override {
        Engine::Tween::KillAll();
        EngineFixture::TearDown();
    }

    Engine::Transform& NewTransform(const char* name = "tweened") {
        return scene().CreateObject(name).transform();
    }
    Engine::UI::Image& NewImage(const char* name = "image") {
        return scene().CreateObject(name).AddComponent<Engine::UI::Image>();
    }
    // Plays about `seconds` in frames of `frame` seconds; the default frame is exact in binary, so
    // times that are multiples of it add up without rounding.
    static void Play(float seconds, float frame = 1.0f / 64.0f) {
        const long frames = std::lround(seconds / frame);
        for (long i = 0; i < frames; ++i) Engine::Runtime::Frame(frame);
    }
};

}  // namespace TweenTest
