/*
 * Checks how a camera maps world points to pixels and back, and which camera counts as the main
 * one. A screen point holds the pixel in x and y and the distance along the view in z, which is
 * what lets the tests turn it back into a world point. The cameras come from one helper and see an
 * 800 by 600 screen unless a test sets another size. The screen size and the chosen main camera
 * are static state, so the fixture sets both before a test and clears them after it.
 */
#include "engine/render/Camera.h"

#include <gtest/gtest.h>

#include "engine/core/Errors.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Screen.h"
#include "engine/math/Quaternion.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/VectorExpectations.h"

namespace {

using Engine::Camera;
using Engine::GameObject;
using Engine::Screen;
using Engine::Vector2;
using Engine::Vector3;
using TestSupport::ExpectNear;

class CameraTest : public EngineTest::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        Screen::SetSize(800, 600);
        // Drops any camera set explicitly before, since such a choice wins over the tagged
        // cameras.
        Camera::main(nullptr);
    }
    void TearDown() override {
        Screen::Reset();
        Camera::main(nullptr);
        EngineFixture::TearDown();
    }

    // The camera belongs to the new object, so the reference lasts only as long as that object.
    // Cameras made in a loop pile up; the tests use the returned reference and do not depend on
    // which one is main.
    static Camera& MakeCamera(const char* name, const Vector3& position, const Vector3& euler,
                              bool orthographic = false) {
        GameObject& go = GameObject::Create(name);
        go.transform().position(position);
        go.transform().eulerAngles(euler);
        Camera& camera = go.AddComponent<Camera>();
        camera.orthographic(orthographic);
        return camera;
    }
};

TEST_F(CameraTest, KnownProjectionsOfAnUnturnedCamera) {
    // On a square screen with a 90 degree field of view, half the view is as wide and as high as
    // the depth, because tan 45 is 1. That keeps the expected pixels easy to work out by hand.
    Screen::SetSize(1000, 1000);
    Camera& perspective = MakeCamera("P", Vector3{0.0f}, Vector3{0.0f});
    perspective.fieldOfView(90.0f);
    // Half the view at depth 2 is 2 units wide: one unit right and up is three quarters across.
    ExpectNear(perspective.WorldToScreenPoint({1.0f, 1.0f, 2.0f}), {750.0f, 750.0f, 2.0f}, 1e-3f);
    // A point on the view axis lands on the centre pixel at any depth.
    ExpectNear(perspective.WorldToScreenPoint({0.0f, 0.0f, 7.0f}), {500.0f, 500.0f, 7.0f}, 1e-3f);

    Camera& ortho = MakeCamera("O", {0.0f, 0.0f, -10.0f}, Vector3{0.0f}, true);
    // The size is half the height of the view: 4 units cover 500 pixels, or 125 pixels a unit. So
    // x = -4 lands on 0 and x = 2 on 500 + 250 = 750.
    ortho.orthographicSize(4.0f);
    // Depth does not shrink an orthographic view; the bottom-left pixel is the origin.
    ExpectNear(ortho.WorldToScreenPoint({-4.0f, -4.0f, 5.0f}), {0.0f, 0.0f, 15.0f}, 1e-3f);
    // The camera stands at z = -10, so a point at z = 90 is 100 units along the view.
    ExpectNear(ortho.WorldToScreenPoint({2.0f, 0.0f, 90.0f}), {750.0f, 500.0f, 100.0f}, 1e-3f);
}

TEST_F(CameraTest, WorldToScreenAndBackRoundTrips) {
    struct Case {
        bool orthographic;
        Vector3 position;
        Vector3 euler;
    };
    const Case cases[] = {
        {false, {0.0f, 12.0f, -8.0f}, {50.0f, 0.0f, 0.0f}},  // the field camera, looking down
        {false, {3.0f, -2.0f, 5.0f}, {-20.0f, 135.0f, 10.0f}},
        {true, {0.0f, 20.0f, 0.0f}, {90.0f, 0.0f, 0.0f}},  // straight down
        {true, {-4.0f, 1.0f, 2.0f}, {15.0f, -60.0f, 30.0f}},
    };
    const Vector3 points[] = {{0.0f, 0.0f, 0.0f}, {1.5f, -0.5f, 3.0f}, {-7.0f, 2.0f, 11.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "orthographic " << c.orthographic << " euler " << c.euler.x << ","
                                        << c.euler.y << "," << c.euler.z);
        Camera& camera = MakeCamera("C", c.position, c.euler, c.orthographic);
        for (const Vector3& p : points) {
            // For the camera at height 20 looking straight down, the three points have heights 0,
            // -0.5 and 2, so their depths are 20, 20.5 and 18.
            const Vector3 screen = camera.WorldToScreenPoint(p);
            ExpectNear(camera.ScreenToWorldPoint(screen), p, 1e-3f);
            // z is the distance along the view, whatever the pixel.
            EXPECT_NEAR(screen.z, glm::dot(p - c.position, camera.transform().forward()), 1e-3f);
        }
        // The same trip the other way round. The tolerance is wider because it is in pixels: at
        // depth 9 with the default 60 degree field, one world unit covers more than 50 of them.
        const Vector3 pixel{123.0f, 456.0f, 9.0f};
        ExpectNear(camera.WorldToScreenPoint(camera.ScreenToWorldPoint(pixel)), pixel, 1e-2f);
    }
}

TEST_F(CameraTest, MatricesAgreeWithTheProjection) {
    for (bool orthographic : {false, true}) {
        SCOPED_TRACE(orthographic ? "orthographic" : "perspective");
        Camera& camera = MakeCamera("C", {2.0f, 5.0f, -6.0f}, {30.0f, 20.0f, 0.0f}, orthographic);
        camera.nearClipPlane(0.5f);
        camera.farClipPlane(50.0f);
        // The view matrix stands on the right because it is applied first: world to camera, then
        // camera to clip space.
        const glm::mat4 clipFromWorld = camera.projectionMatrix() * camera.viewMatrix();
        for (float depth : {0.5f, 3.0f, 50.0f}) {
            const Vector3 screen{200.0f, 450.0f, depth};
            const glm::vec4 clip = clipFromWorld * glm::vec4(camera.ScreenToWorldPoint(screen), 1.0f);
            // The perspective divide. The expected x is 200 / 800 * 2 - 1 = -0.5 and the expected
            // y is 450 / 600 * 2 - 1 = 0.5, at whatever depth.
            const Vector3 ndc = Vector3(clip) / clip.w;
            EXPECT_NEAR(ndc.x, 200.0f / 800.0f * 2.0f - 1.0f, 1e-4f);
            EXPECT_NEAR(ndc.y, 450.0f / 600.0f * 2.0f - 1.0f, 1e-4f);
            // Depth is checked only at the clip planes, which map to -1 and 1. The values come
            // straight from the list above, so comparing floats exactly works.
            if (depth == 0.5f) {
                EXPECT_NEAR(ndc.z, -1.0f, 1e-4f);
            }
            if (depth == 50.0f) {
                EXPECT_NEAR(ndc.z, 1.0f, 1e-4f);
            }
        }
    }
}

TEST_F(CameraTest, ScreenPointRayPassesThroughThePointUnderThePixel) {
    for (bool orthographic : {false, true}) {
        SCOPED_TRACE(orthographic ? "orthographic" : "perspective");
        Camera& camera = MakeCamera("C", {0.0f, 10.0f, -5.0f}, {45.0f, 10.0f, 0.0f}, orthographic);
        const Vector3 target{1.0f, 0.0f, 4.0f};
        const Vector3 screen = camera.WorldToScreenPoint(target);
        const Engine::Ray ray = camera.ScreenPointToRay({screen.x, screen.y});
        EXPECT_NEAR(glm::length(ray.direction), 1.0f, 1e-5f);
        // Starts on the near plane and reaches the target ahead of it.
        EXPECT_NEAR(camera.WorldToScreenPoint(ray.origin).z, camera.nearClipPlane(), 1e-4f);
        // The projection of the target onto the ray. It equals a distance only because the
        // direction has unit length, which is why that is checked first.
        const float along = glm::dot(target - ray.origin, ray.direction);
        EXPECT_GT(along, 0.0f);
        ExpectNear(ray.GetPoint(along), target, 1e-3f);
        // Orthographic rays are all parallel to the view; perspective rays fan out from the
        // camera.
        if (orthographic) {
            ExpectNear(ray.direction, camera.transform().forward(), 1e-5f);
        }
    }
}

TEST_F(CameraTest, MainIsTheFirstEnabledTaggedCameraUnlessOneIsSet) {
    EXPECT_EQ(Camera::main(), nullptr);
    Camera& untagged = MakeCamera("Untagged", Vector3{0.0f}, Vector3{0.0f});
    Camera& first = MakeCamera("First", Vector3{0.0f}, Vector3{0.0f});
    Camera& second = MakeCamera("Second", Vector3{0.0f}, Vector3{0.0f});
    first.gameObject().tag(Camera::mainCameraTag);
    second.gameObject().tag(Camera::mainCameraTag);
    // The untagged camera was made first, yet it is passed over.
    EXPECT_EQ(Camera::main(), &first);

    first.enabled(false);
    EXPECT_EQ(Camera::main(), &second);
    first.enabled(true);  // enabled again, it now comes after the second one
    EXPECT_EQ(Camera::main(), &second);
    second.gameObject().SetActive(false);
    EXPECT_EQ(Camera::main(), &first);

    Camera::main(&untagged);
    EXPECT_EQ(Camera::main(), &untagged);
    // The explicit choice holds only while that camera is enabled. The second camera's object is
    // still inactive, so the first one is next in line.
    untagged.enabled(false);
    EXPECT_EQ(Camera::main(), &first);
    // Enabled again so that its destruction, and not its being disabled, is what rules it out
    // below.
    untagged.enabled(true);
    Engine::Destroy(untagged.gameObject());
    Engine::Runtime::Frame(0.0f);
    EXPECT_EQ(Camera::main(), &first);
}

TEST_F(CameraTest, RejectsViewsThatCannotProject) {
    Camera& camera = MakeCamera("C", Vector3{0.0f}, Vector3{0.0f});
    EXPECT_THROW(camera.fieldOfView(0.0f), Engine::ArgumentError);
    // Both ends of the range are refused: half of 180 degrees is 90, where the tangent has no
    // finite value, and at 0 the view has no width.
    EXPECT_THROW(camera.fieldOfView(180.0f), Engine::ArgumentError);
    EXPECT_THROW(camera.nearClipPlane(0.0f), Engine::ArgumentError);
    EXPECT_THROW(camera.orthographicSize(-1.0f), Engine::ArgumentError);
    // A refused value leaves the old one in place, here the default.
    EXPECT_EQ(camera.fieldOfView(), 60.0f);
    EXPECT_THROW(Screen::SetSize(0, 600), Engine::ArgumentError);
    EXPECT_EQ(Screen::width(), 800);
}

}  // namespace
