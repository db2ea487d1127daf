#pragma once

#include "engine/math/Vector.h"

namespace Engine {

class Collider;
class GameObject;
class Rigidbody;

// What a component learns of a solid contact: the collider on the other side, its object and
// body (if any), and where the two touch. `normal` points from the receiver towards the other.
struct Collision {
    Collider* collider = nullptr;
    GameObject* gameObject = nullptr;
    Rigidbody* rigidbody = nullptr;
    Vector3 point{0.0f};
    Vector3 normal{0.0f};
};

}  // namespace Engine
