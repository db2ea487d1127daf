/*
 * Turns a camera's pose and lens settings into view and projection matrices, and maps points
 * between world and screen. HalfExtents() feeds the orthographic matrix and both directions of the
 * mapping, so they agree on where the screen's edges lie. Cameras join one shared list when
 * enabled and leave it when disabled or destroyed; main() searches that list when no usable
 * override is set.
 */
#include "engine/render/Camera.h"

#include <algorithm>
#include <cmath>
#include <string>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Errors.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/math/MathUtil.h"
#include "engine/reflect/Registration.h"

namespace Engine {

namespace {
void RequirePositive(float value, const char* what) {
    // Written as !(value > 0) so that NaN, which fails every ordered comparison, is rejected too;
    // isfinite then catches infinity.
    if (!(value > 0.0f) || !std::isfinite(value))
        throw ArgumentError(std::string("camera ") + what + " must be positive and finite, got " +
                            std::to_string(value));
}
}  // namespace

// A copy belongs to a new object and is listed when that object enables it.
Camera::Camera(const Camera& other)
    : Component(other),
      _orthographic(other._orthographic),
      _fieldOfView(other._fieldOfView),
      _orthographicSize(other._orthographicSize),
      _nearClipPlane(other._nearClipPlane),
      _farClipPlane(other._farClipPlane) {}

Camera::~Camera() {
    // Takes the pointer out even if OnDisable() did not run, as main() would otherwise read a
    // destroyed camera.
    Unlist();
}

std::vector<Camera*>& Camera::Enabled() {
    static std::vector<Camera*> cameras;
    return cameras;
}

void Camera::OnEnable() {
    Enabled().push_back(this);
}

void Camera::OnDisable() {
    Unlist();
}

void Camera::Unlist() {
    auto& cameras = Enabled();
    // std::remove keeps the remaining cameras in order, which main() relies on for its first
    // match; an unlisted camera changes nothing.
    cameras.erase(std::remove(cameras.begin(), cameras.end(), this), cameras.end());
}

Camera* Camera::main() {
    // A disabled override is passed over but not cleared, so it takes effect again once it is
    // re-enabled.
    if (Camera* chosen = _override.get(); chosen && chosen->isActiveAndEnabled()) return chosen;
    for (Camera* camera : Enabled())
        if (camera->gameObject().CompareTag(mainCameraTag)) return camera;
    return nullptr;
}

void Camera::fieldOfView(float degrees) {
    if (!(degrees > 0.0f && degrees < 180.0f))
        throw ArgumentError("camera field of view must lie strictly between 0 and 180 degrees, got " +
                            std::to_string(degrees));
    _fieldOfView = degrees;
}

void Camera::orthographicSize(float halfHeight) {
    RequirePositive(halfHeight, "orthographic size");
    _orthographicSize = halfHeight;
}

void Camera::nearClipPlane(float distance) {
    RequirePositive(distance, "near clip plane");
    _nearClipPlane = distance;
}

void Camera::farClipPlane(float distance) {
    RequirePositive(distance, "far clip plane");
    _farClipPlane = distance;
}

float Camera::aspect() const {
    return Screen::aspect();
}

Vector2 Camera::HalfExtents() const {
    // The tangent of half the vertical angle is the half height at distance 1: 60 degrees gives
    // about 0.577, and an aspect of 2 then gives a half width of about 1.155.
    const float halfHeight =
        _orthographic ? _orthographicSize : std::tan(_fieldOfView * Math::Deg2Rad * 0.5f);
    return {halfHeight * aspect(), halfHeight};
}

glm::mat4 Camera::viewMatrix() const {
    const Transform& t = transform();
    // The inverse of the pose: the translation applies first, then the conjugate, which undoes a
    // unit quaternion's rotation. Swapping the two would rotate about the world origin instead of
    // the camera.
    return glm::mat4_cast(glm::conjugate(t.rotation())) * glm::translate(glm::mat4(1.0f), -t.position());
}

glm::mat4 Camera::projectionMatrix() const {
    if (_orthographic) {
        const Vector2 h = HalfExtents();
        return glm::orthoLH_NO(-h.x, h.x, -h.y, h.y, _nearClipPlane, _farClipPlane);
    }
    return glm::perspectiveLH_NO(_fieldOfView * Math::Deg2Rad, aspect(), _nearClipPlane, _farClipPlane);
}

// The result is a snapshot: take a new one after the camera moves, its lens changes or the screen
// is resized.
Camera::ScreenProjection Camera::screenProjection() const {
    const Transform& t = transform();
    ScreenProjection p;
    p._inverseRotation = glm::conjugate(t.rotation());
    p._position = t.position();
    p._halfExtents = HalfExtents();
    p._screen = {static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
    p._orthographic = _orthographic;
    return p;
}

Vector3 Camera::ScreenProjection::operator()(const Vector3& world) const {
    const Vector3 local = _inverseRotation * (world - _position);
    // Normalised device coordinates, -1..1 across the screen.
    Vector2 ndc{local.x / _halfExtents.x, local.y / _halfExtents.y};
    // Perspective extents hold at distance 1, hence the division by depth: with a half width of 1,
    // local x = 1 at z = 2 gives 0.5, which is pixel 600 of 800.
    if (!_orthographic) ndc /= local.z;
    return {(ndc.x + 1.0f) * 0.5f * _screen.x, (ndc.y + 1.0f) * 0.5f * _screen.y, local.z};
}

Vector3 Camera::WorldToScreenPoint(const Vector3& world) const {
    return screenProjection()(world);
}

Vector3 Camera::ScreenToWorldPoint(const Vector3& screen) const {
    const Vector2 ndc{screen.x / static_cast<float>(Screen::width()) * 2.0f - 1.0f,
                      screen.y / static_cast<float>(Screen::height()) * 2.0f - 1.0f};
    const Vector2 h = HalfExtents();
    Vector3 local{ndc.x * h.x, ndc.y * h.y, screen.z};
    // Reverses the division by depth in ScreenProjection; an orthographic view is equally wide at
    // every depth and needs no scaling.
    if (!_orthographic) {
        local.x *= screen.z;
        local.y *= screen.z;
    }
    const Transform& t = transform();
    return t.position() + t.rotation() * local;
}

Ray Camera::ScreenPointToRay(const Vector2& screen) const {
    const Vector3 nearPoint = ScreenToWorldPoint({screen.x, screen.y, _nearClipPlane});
    // Orthographic rays are parallel, while perspective rays fan out from the camera's position
    // through the near-plane point.
    const Vector3 direction =
        _orthographic ? transform().forward() : Math::Normalized(nearPoint - transform().position());
    return Ray{nearPoint, direction};
}

void Camera::Fields(FieldVisitor& v) {
    v("_orthographic", _orthographic);
    v("_fieldOfView", _fieldOfView, Between(1, 179));
    v("_orthographicSize", _orthographicSize);
    v("_nearClipPlane", _nearClipPlane);
    v("_farClipPlane", _farClipPlane);
}

HALVORN_COMPONENT(Camera);

}  // namespace Engine
