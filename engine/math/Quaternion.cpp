/*
 * Converts between quaternions, Euler degrees, axis angles and look directions. EulerAngles takes
 * apart the product that Euler builds, so the multiplication order in one fixes which matrix
 * elements the other reads.
 */
#include "engine/math/Quaternion.h"

#include <algorithm>
#include <cmath>

namespace Engine::Rotation {

namespace {
float Wrap360(float degrees) {
    float r = std::fmod(degrees, 360.0f);
    if (r < 0.0f) r += 360.0f;
    // fmod of a tiny negative number can round back up to exactly 360.
    return r >= 360.0f ? 0.0f : r;
}
}  // namespace

Quaternion Euler(const Vector3& degrees) {
    const Vector3 r = glm::radians(degrees);
    const Quaternion qx = glm::angleAxis(r.x, Vector3{1, 0, 0});
    const Quaternion qy = glm::angleAxis(r.y, Vector3{0, 1, 0});
    const Quaternion qz = glm::angleAxis(r.z, Vector3{0, 0, 1});
    return qy * qx * qz;
}

Vector3 EulerAngles(const Quaternion& qIn) {
    const Quaternion q = glm::normalize(qIn);
    // Rotation matrix of qy*qx*qz: m[2][1] (row 1, column 2) equals -sin(pitch).
    const glm::mat3 m = glm::mat3_cast(q);
    // Rounding can push the element just past 1, where asin gives NaN.
    const float sinPitch = glm::clamp(-m[2][1], -1.0f, 1.0f);
    float pitch = std::asin(sinPitch);
    float yaw;
    float roll;
    if (std::abs(sinPitch) < 0.99999f) {
        // Both arguments carry the factor cos(pitch), which cancels while it is positive. It
        // vanishes towards 90 degrees, hence the limit above, reached at about 89.7.
        yaw = std::atan2(m[2][0], m[2][2]);
        roll = std::atan2(m[0][1], m[1][1]);
    } else {
        // Gimbal lock: yaw and roll turn about the same axis; put it all in yaw.
        yaw = std::atan2(-m[0][2], m[0][0]);
        roll = 0.0f;
    }
    // asin gives -90 to 90, so a pitch of -30 comes out as 330.
    return {Wrap360(glm::degrees(pitch)), Wrap360(glm::degrees(yaw)), Wrap360(glm::degrees(roll))};
}

Quaternion AngleAxis(float degrees, const Vector3& axis) {
    return glm::angleAxis(glm::radians(degrees), glm::normalize(axis));
}

Quaternion LookRotation(const Vector3& forward, const Vector3& up) {
    const float len = glm::length(forward);
    if (len < 1e-6f) return identity;
    const Vector3 f = forward / len;
    // With up +y and f +z this gives +x, the right axis.
    Vector3 r = glm::cross(up, f);
    if (glm::length(r) < 1e-6f)
        r = glm::cross(Vector3{0, 0, 1} == f ? Vector3{1, 0, 0} : Vector3{0, 0, 1}, f);
    r = glm::normalize(r);
    const Vector3 u = glm::cross(f, r);
    glm::mat3 m;
    m[0] = r;
    m[1] = u;
    m[2] = f;
    return glm::normalize(glm::quat_cast(m));
}

float Angle(const Quaternion& a, const Quaternion& b) {
    // q and -q are the same rotation, so the dot's sign is dropped and the result stays within 0
    // to 180. The cap keeps rounding from handing acos more than 1.
    const float d = std::min(std::abs(glm::dot(glm::normalize(a), glm::normalize(b))), 1.0f);
    return glm::degrees(2.0f * std::acos(d));
}

}  // namespace Engine::Rotation
