/*
 * Lets a test build a small HUD in code, fill designer fields by name, and advance the engine in
 * fixed steps. A setter travels as a visitor through the component's own Fields method, so private
 * fields are reached the same way as from content. The fixture wraps each test in resets of
 * tweens, engine and saver, with a scratch directory as the data path. Objects are built from the
 * canvas downwards, and their parent defaults to that canvas.
 */
#pragma once

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <type_traits>

#include "GameSaverRuntime/GameSaverBase.h"
#include "engine/assets/FileSystem.h"
#include "engine/core/Application.h"
#include "engine/core/Component.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "game/core/data/saves/GameSaver.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/ScratchDirectory.h"

namespace HudTest {

// Sets one designer field by its name, as content would.
template <class T>
class FieldSetter final : public Engine::FieldVisitor {
public:
    FieldSetter(const char* name, T value) : _name(name), _value(value) {}
    bool found = false;

protected:
    void Float(const char* n, float& f) override { Take(n, f); }
    void Int(const char* n, int& i) override { Take(n, i); }
    void Vec3(const char* n, Engine::Vector3& v) override { Take(n, v); }
    void ColorField(const char* n, Engine::Color& c) override { Take(n, c); }
    void RefField(const char* n, Engine::RefBase& ref, const RefTarget& target) override {
        // References are handled only when T is exactly Engine::Object*; for other value types
        // this body compiles to nothing.
        if constexpr (std::is_same_v<T, Engine::Object*>) {
            if (_name != n) return;
            // A failed ASSERT_TRUE returns from RefField, so the reference stays unchanged, found
            // stays false and Set reports a failure too.
            ASSERT_TRUE(target.accepts(_value)) << n << " cannot point at that";
            ref.RebindUnchecked(_value);
            found = true;
        }
    }

private:
    template <class F>
    void Take(const char* n, F& field) {
        // The types must match exactly, with no conversion: Set(c, "x", 1) reaches an Int field
        // but not a Float one, which needs 1.0f.
        if constexpr (std::is_same_v<T, F>) {
            if (_name != n) return;
            field = _value;
            found = true;
        }
    }
    // Being a std::string makes the comparison with n compare text rather than pointers.
    std::string _name;
    T _value;
};

template <class T>
void Set(Engine::Component& c, const char* name, T value) {
    FieldSetter<T> setter(name, value);
    c.Fields(setter);
    EXPECT_TRUE(setter.found) << "no field " << name;
}
// Fixes T as Engine::Object*. A pointer to a derived class given straight to Set would deduce
// another T and match no reference.
inline void SetRef(Engine::Component& c, const char* name, Engine::Object& target) {
    Set<Engine::Object*>(c, name, &target);
}

// A fresh scene, fresh tweens and a save record of its own in a temporary data directory.
class HudFixture : public EngineTest::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        Engine::Tween::KillAll();
        scratch.emplace("halvorn-hud");
        dataDirectory = scratch->string();
        Engine::Application::persistentDataPath(dataDirectory);
        ResetSaves();
    }
    void TearDown() override {
        Engine::Tween::KillAll();
        EngineFixture::TearDown();
        ResetSaves();
        scratch.reset();
    }
    // The saver keeps the settings asset it found; a test that loads content must not leave it a
    // pointer into a tree that is gone.
    static void ResetSaves() {
        Halvorn::Core::Data::Saves::GameSaver::Reset();
        Quillfen::GameSaver::GameSaverBase::Reset();
    }

    // Frames of `dt` seconds each (fixed steps follow the scaled time).
    static void Run(float seconds, float dt = 1.0f / 50.0f) {
        // The small margin absorbs rounding in the summed t, which could otherwise add a frame.
        // Run(0.05f) plays three frames, at t = 0, 0.02 and 0.04, so 0.06 s pass. dt must be above
        // zero for the loop to end.
        for (float t = 0.0f; t < seconds - 1e-4f; t += dt) Engine::Runtime::Frame(dt);
    }

    Engine::GameObject& Canvas() {
        // Created on first use and then shared, so a test that never needs a canvas has none in
        // its scene.
        if (!_canvas) {
            _canvas = &scene().CreateObject("HUD");
            _canvas->AddComponent<Engine::UI::Canvas>();
        }
        return *_canvas;
    }
    Engine::GameObject& Child(const char* name, Engine::GameObject* parent = nullptr) {
        Engine::GameObject& o = scene().CreateObject(name, &(parent ? *parent : Canvas()).transform());
        o.AddComponent<Engine::UI::RectTransform>();
        return o;
    }
    Engine::UI::Label& NewLabel(const char* name, Engine::GameObject* parent = nullptr) {
        return Child(name, parent).AddComponent<Engine::UI::Label>();
    }
    Engine::UI::Image& NewImage(const char* name, Engine::GameObject* parent = nullptr) {
        return Child(name, parent).AddComponent<Engine::UI::Image>();
    }

    std::optional<TestSupport::ScratchDirectory> scratch;
    std::string dataDirectory;

private:
    Engine::GameObject* _canvas = nullptr;
};

}  // namespace HudTest
