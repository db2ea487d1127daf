#pragma once

#include <cmath>
#include <map>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/tween/Tween.h"
#include "tests/engine/core/EngineFixture.h"

namespace TweenTest {

// Stand-ins with the member functions the colour, fill and material shortcuts rely on.
class FakeImage : public Engine::Component {
public:
    Engine::Color color() const { return _color; }
    void color(Engine::Color c) { _color = c; }
    float fillAmount() const { return _fill; }
    void fillAmount(float f) { _fill = f; }

private:
    Engine::Color _color = Engine::Color::White();
    float _fill = 1.0f;
};

class FakeMaterial : public Engine::Object {
public:
    float GetFloat(std::string_view name) const {
        auto it = _floats.find(std::string(name));
        return it == _floats.end() ? 0.0f : it->second;
    }
    void SetFloat(std::string_view name, float value) { _floats[std::string(name)] = value; }

private:
    std::map<std::string, float> _floats;
};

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
    // Plays about `seconds` in frames of `frame` seconds; the default frame is exact in binary, so
    // times that are multiples of it add up without rounding.
    static void Play(float seconds, float frame = 1.0f / 64.0f) {
        const long frames = std::lround(seconds / frame);
        for (long i = 0; i < frames; ++i) Engine::Runtime::Frame(frame);
    }
};

}  // namespace TweenTest
