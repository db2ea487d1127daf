/*
 * Checks how a press on the screen finds an object in the 3D world and how that object's
 * components hear the gesture. The picker casts a ray from the main camera through the pointer,
 * and the nearest collider that qualifies by layer, far plane and enabled listener becomes the
 * target. That target then gets the down, drag and up calls, wherever the pointer goes. The
 * fixture lines up two boxes behind each other in the view, so the name in the shared log tells
 * which one was hit.
 */
#include "engine/input/WorldPointerPicker.h"

#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Screen.h"
#include "engine/input/Pointer.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "tests/support/EngineFixture.h"

namespace {

using Engine::Camera;
using Engine::GameObject;
using Engine::Pointer;
using Engine::Vector2;
using Engine::Vector3;

// Global because AddComponent creates the recorders without arguments, leaving no place to hand
// them a log. SetUp clears it for each test.
std::vector<std::string> gestureLog;

struct GestureRecorder : Engine::Component {
    void OnPointerDown() override { gestureLog.push_back(name() + " down"); }
    void OnPointerDrag() override { gestureLog.push_back(name() + " drag"); }
    void OnPointerUp() override { gestureLog.push_back(name() + " up"); }
};

// Follows the pointer at its own depth in front of the camera, the way a dragged spawner does.
struct DragFollower : Engine::Component {
    void OnPointerDown() override {
        // Depth has to be set before the offset, because PointerInWorld reads it. The offset keeps
        // the object from jumping so that its origin sits under the pointer.
        depth = Camera::main()->WorldToScreenPoint(transform().position()).z;
        offset = transform().position() - PointerInWorld();
    }
    void OnPointerDrag() override {
        transform().position(PointerInWorld() + offset);
        // Measured again after the move, so the next drag unprojects at the depth the object has
        // now.
        depth = Camera::main()->WorldToScreenPoint(transform().position()).z;
    }
    // The third component is the distance in front of the camera; without it a screen point would
    // stand for a whole ray.
    Vector3 PointerInWorld() const {
        return Camera::main()->ScreenToWorldPoint({Pointer::position().x, Pointer::position().y, depth});
    }
    float depth = 0.0f;
    Vector3 offset{0.0f};
};

// Claims presses over the top quarter of the screen, like a bar of buttons.
struct ButtonBar : Engine::PointerHandler {
    bool OnPress(const Vector2& p) override {
        // Screen y grows upwards: with a height of 600 the bar starts at y = 450.
        if (p.y < Engine::Screen::height() * 0.75f) return false;
        gestureLog.push_back("button down");
        return true;
    }
    // OnDrag is not overridden, so holding a press on the bar adds nothing to the log.
    void OnRelease(const Vector2&) override { gestureLog.push_back("button up"); }
};

class WorldPointerPickerTest : public EngineTest::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        Pointer::Reset();
        // The size is fixed before anything is projected, so the pixel positions used in the tests
        // hold whatever the real display is.
        Engine::Screen::SetSize(800, 600);
        gestureLog.clear();
        GameObject& eye = GameObject::Create("Camera");
        eye.tag(Camera::mainCameraTag);
        // Pitched down by 45 degrees from here, the view passes through the origin. Front's centre
        // is about 14.1 units away and Behind's about 21.2, both on the middle of the screen.
        eye.transform().position({0.0f, 10.0f, -10.0f});
        eye.transform().eulerAngles({45.0f, 0.0f, 0.0f});
        camera = &eye.AddComponent<Camera>();
        front = &MakeBox("Front", {0.0f, 0.0f, 0.0f});
        behind = &MakeBox("Behind", {0.0f, -5.0f, 5.0f});  // straight behind Front along the view
    }
    void TearDown() override {
        Pointer::Reset();
        // The picker is a single shared instance, so a mask left by one test would hide objects
        // from the next. All bits set means every layer.
        Engine::WorldPointerPicker::instance().layerMask(~0);
        Engine::Screen::Reset();
        EngineFixture::TearDown();
    }
    static GameObject& MakeBox(const char* name, const Vector3& position) {
        GameObject& go = GameObject::Create(name);
        go.transform().position(position);
        go.AddComponent<Engine::BoxCollider>();
        go.AddComponent<GestureRecorder>();
        return go;
    }
    // Projects the object's current position, so the result changes once a drag has moved it.
    Vector2 ScreenOf(const GameObject& go) const {
        const Vector3 s = camera->WorldToScreenPoint(go.transform().position());
        return {s.x, s.y};
    }
    static void Frames(int count) {
        for (int i = 0; i < count; ++i) Engine::Runtime::Frame(0.016f);
    }

    // Not owned by the fixture; SetUp points these at newly created objects for each test.
    Camera* camera = nullptr;
    GameObject* front = nullptr;
    GameObject* behind = nullptr;
};

TEST_F(WorldPointerPickerTest, TheNearestColliderKeepsTheGestureAfterThePointerLeavesIt) {
    auto& follower = front->AddComponent<DragFollower>();
    // A second recorder on the same object: if it were called, every "Front" entry would appear
    // twice.
    front->AddComponent<GestureRecorder>().enabled(false);  // a disabled component hears nothing

    Pointer::InjectPress(ScreenOf(*front));
    Frames(1);
    const Vector2 away{700.0f, 100.0f};  // over neither box
    Pointer::InjectMove(away);
    // The pointer moves once but is held for three frames, which gives three drags. Of the two
    // frames after the release, the first reports the up and the second must add nothing.
    Frames(3);
    Pointer::InjectRelease(away);
    Frames(2);

    const std::vector<std::string> expected = {"Front down", "Front drag", "Front drag", "Front drag",
                                               "Front up"};
    EXPECT_EQ(gestureLog, expected);
    // The drags carried the object along to the pointer, at the depth it had.
    const Vector2 landed = ScreenOf(*front);
    // The press was on the object's centre, so the centre ends up under the pointer, within a
    // small fraction of a pixel.
    EXPECT_NEAR(landed.x, away.x, 0.05f);
    EXPECT_NEAR(landed.y, away.y, 0.05f);
    EXPECT_NEAR(camera->WorldToScreenPoint(front->transform().position()).z, follower.depth, 1e-3f);
    EXPECT_EQ(Engine::WorldPointerPicker::instance().target(), nullptr);
}

TEST_F(WorldPointerPickerTest, PressesPassThroughMaskedLayersAndHitTriggersUpToTheFarPlane) {
    behind->GetComponent<Engine::BoxCollider>()->isTrigger(true);
    front->layer(3);
    // Clears bit 3 and leaves the rest set. The ray ignores Front in layer 3 and goes on to
    // Behind, which must be found although it is a trigger.
    Engine::WorldPointerPicker::instance().layerMask(~(1 << 3));
    Pointer::InjectPress(ScreenOf(*front));
    Frames(1);
    Pointer::InjectRelease(ScreenOf(*front));
    Frames(1);

    Pointer::InjectPress({5.0f, 5.0f});  // over nothing at all
    Frames(2);
    Pointer::InjectRelease({5.0f, 5.0f});
    Frames(1);

    // Behind's centre, at about 21.2 units, lies beyond the limit of 15, and Front is still
    // masked, so the next press finds nothing and the log stays at two entries.
    camera->farClipPlane(15.0f);  // Behind is now past what the camera sees
    Pointer::InjectPress(ScreenOf(*front));
    Pointer::InjectRelease(ScreenOf(*front));
    Frames(1);

    const std::vector<std::string> expected = {"Behind down", "Behind up"};
    EXPECT_EQ(gestureLog, expected);
}

// Walks and reacts to contacts, never to the pointer, like a minion in the crowd on the field.
struct Walker : Engine::Component {
    // The bodies are empty; what matters is that the component handles events, but no pointer
    // events.
    void FixedUpdate() override {}
    void OnTriggerEnter(Engine::Collider&) override {}
};

TEST_F(WorldPointerPickerTest, OnlyObjectsThatListenToThePointerCatchThePress) {
    // Something stands right in front of Front on every ray through it; only a listener blocks.
    const struct {
        const char* what;
        bool trigger;
        bool addWalker;
        bool addListener;
        // Read only when addListener is set.
        bool listenerEnabled;
        const char* expectedOwner;
    } cases[] = {
        {"a trigger with a walker", true, true, false, false, "Front"},
        {"a solid box with nothing on it", false, false, false, false, "Front"},
        {"a box whose listener is switched off", false, true, true, false, "Front"},
        {"a trigger with a listener", true, false, true, true, "Cover"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        gestureLog.clear();
        GameObject& cover = GameObject::Create("Cover");
        // Halfway between the camera and Front, so the ray meets the cover first.
        cover.transform().position((camera->transform().position() + front->transform().position()) * 0.5f);
        // The trigger flag varies together with the components to show that it does not decide the
        // outcome: a trigger without a listener lets the press through, a trigger with one catches
        // it.
        cover.AddComponent<Engine::BoxCollider>().isTrigger(c.trigger);
        if (c.addWalker) cover.AddComponent<Walker>();
        if (c.addListener) cover.AddComponent<GestureRecorder>().enabled(c.listenerEnabled);
        Pointer::InjectPress(ScreenOf(*front));
        Frames(1);
        Pointer::InjectRelease(ScreenOf(*front));
        Frames(1);
        const std::vector<std::string> expected = {std::string(c.expectedOwner) + " down",
                                                   std::string(c.expectedOwner) + " up"};
        EXPECT_EQ(gestureLog, expected);
        // Every case puts its cover in the same spot, so the old one is destroyed and a frame is
        // run before the next is built.
        Engine::Destroy(cover);
        Frames(1);
    }
}

TEST_F(WorldPointerPickerTest, ScreenUiTakesPressesBeforeTheWorldBehindIt) {
    // Put the box under the button bar.
    front->transform().position(camera->ScreenToWorldPoint({400.0f, 550.0f, 12.0f}));
    // Lives on the stack, so it has to be unregistered before the test ends.
    ButtonBar bar;
    Pointer::AddHandler(bar, Pointer::uiOrder);
    Pointer::InjectPress(ScreenOf(*front));
    Frames(2);
    Pointer::InjectRelease(ScreenOf(*front));
    Frames(1);
    // Besides ending the registration, this allows the same screen point to reach Front, which was
    // there all along behind the bar.
    Pointer::RemoveHandler(bar);
    Pointer::InjectPress(ScreenOf(*front));
    Pointer::InjectRelease(ScreenOf(*front));
    Frames(1);

    const std::vector<std::string> expected = {"button down", "button up", "Front down", "Front up"};
    EXPECT_EQ(gestureLog, expected);
}

TEST_F(WorldPointerPickerTest, AGestureFollowsItsObjectThroughDeactivationAndEndsWithItsDestruction) {
    Pointer::InjectPress(ScreenOf(*front));
    // The first frame delivers the down and the second a drag.
    Frames(2);
    // While inactive the object hears no drags, but it remains the target. Reactivated, it gets
    // the next drag and then the up, although the release is in a corner far from it.
    front->SetActive(false);
    Frames(2);
    front->SetActive(true);
    Frames(1);
    Pointer::InjectRelease({0.0f, 0.0f});
    Frames(1);

    Pointer::InjectPress(ScreenOf(*front));
    Frames(1);
    // Destroying the target ends the gesture for good: the two held frames and the release must
    // reach no one, so the log stops at the second "Front down".
    Engine::Destroy(*front);
    Frames(2);
    Pointer::InjectRelease({0.0f, 0.0f});
    Frames(1);

    const std::vector<std::string> expected = {"Front down", "Front drag", "Front drag", "Front up",
                                               "Front down"};
    EXPECT_EQ(gestureLog, expected);
}

}  // namespace
