#pragma once

#include <glm/gtc/quaternion.hpp>

#include "engine/math/Vector.h"

namespace Engine {

// glm's quaternion; note its constructor takes w first. Euler angles are in degrees and apply
// roll about z first, then pitch about x, then yaw about y, so (0, 90, 0) turns +z into +x.
using Quaternion = glm::quat;

namespace Rotation {
inline const Quaternion identity{1.0f, 0.0f, 0.0f, 0.0f};

Quaternion Euler(const Vector3& degrees);
inline Quaternion Euler(float x, float y, float z) {
    return Euler(Vector3{x, y, z});
}
// Angles in [0, 360), the same decomposition Euler() composes.
Vector3 EulerAngles(const Quaternion& q);
Quaternion AngleAxis(float degrees, const Vector3& axis);
// The rotation whose forward (+z) looks along `forward`, keeping +y as close to `up` as it can.
Quaternion LookRotation(const Vector3& forward, const Vector3& up = Vectors::up);
float Angle(const Quaternion& a, const Quaternion& b);
}  // namespace Rotation

}  // namespace Engine
