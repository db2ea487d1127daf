#pragma once

#include <vector>

#include <glm/mat4x4.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Ray.h"
#include "engine/math/Vector.h"

namespace Engine {

// The eye the scene is seen through. It looks along its own +z with +y up and +x right, and
// ignores its transform's scale. Screen points are in pixels from the bottom-left corner of the
// Screen, with z the distance in front of the camera along its view; the aspect follows the Screen.
class Camera final : public Component {
public:
    static constexpr const char* mainCameraTag = "MainCamera";

    Camera() = default;
    Camera(const Camera& other);
    ~Camera() override;

    // The camera set with main(camera) while it is active and enabled; otherwise the first
    // camera, in the order they were enabled, that is active, enabled and tagged "MainCamera".
    // Null when there is none.
    static Camera* main();
    static void main(Camera* camera) { _override = camera; }

    bool orthographic() const { return _orthographic; }
    void orthographic(bool value) { _orthographic = value; }
    // Vertical field of view in degrees, strictly between 0 and 180.
    float fieldOfView() const { return _fieldOfView; }
    void fieldOfView(float degrees);
    // Half the height of the view in world units, when orthographic.
    float orthographicSize() const { return _orthographicSize; }
    void orthographicSize(float halfHeight);
    float nearClipPlane() const { return _nearClipPlane; }
    void nearClipPlane(float distance);
    float farClipPlane() const { return _farClipPlane; }
    void farClipPlane(float distance);
    float aspect() const;

    // World to the camera's own frame (still left-handed: +z ahead).
    glm::mat4 viewMatrix() const;
    // The camera frame to clip space, depth -1 at the near plane and +1 at the far plane.
    glm::mat4 projectionMatrix() const;

    // A point behind a perspective camera comes out mirrored with a negative z; one exactly in the
    // camera's plane has no screen position and comes out infinite.
    Vector3 WorldToScreenPoint(const Vector3& world) const;

    // WorldToScreenPoint with the camera's pose and view read once, for many points of one moment:
    // the same numbers, without walking the camera's parents for every point.
    class ScreenProjection {
    public:
        Vector3 operator()(const Vector3& world) const;
        bool operator==(const ScreenProjection&) const = default;

    private:
        friend class Camera;
        Quaternion _inverseRotation{};
        Vector3 _position{};
        Vector2 _halfExtents{};
        Vector2 _screen{};
        bool _orthographic = false;
    };
    ScreenProjection screenProjection() const;
    // The world point under screen pixel (x, y) at distance z along the view.
    Vector3 ScreenToWorldPoint(const Vector3& screen) const;
    // The ray from the near plane through screen pixel (x, y), away from the camera.
    Ray ScreenPointToRay(const Vector2& screen) const;

    void Fields(FieldVisitor& v) override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    // Half extents of the view at distance 1 (perspective) or in world units (orthographic).
    Vector2 HalfExtents() const;
    static std::vector<Camera*>& Enabled();
    void Unlist();

    bool _orthographic = false;
    float _fieldOfView = 60.0f;
    float _orthographicSize = 5.0f;
    float _nearClipPlane = 0.3f;
    float _farClipPlane = 1000.0f;

    static inline Ref<Camera> _override;
};

}  // namespace Engine
