#pragma once

#include "engine/math/Quaternion.h"
#include "engine/math/Ray.h"
#include "engine/math/Vector.h"
#include "engine/physics/detail/Bounds.h"

namespace Engine {

// A collider's volume in world space, the one form the contact and ray tests work on. A sphere is
// a capsule whose segment has shrunk to a point.
struct Shape {
    enum class Kind { Capsule, Box };

    Kind kind = Kind::Capsule;
    Vector3 a{0.0f};  // capsule: segment ends; box: centre in `a`
    Vector3 b{0.0f};
    float radius = 0.0f;
    Quaternion rotation{1.0f, 0.0f, 0.0f, 0.0f};  // box only
    Vector3 halfExtents{0.0f};                    // box only

    static Shape Sphere(const Vector3& centre, float radius) { return Capsule(centre, centre, radius); }
    static Shape Capsule(const Vector3& a, const Vector3& b, float radius) {
        Shape s;
        s.a = a;
        s.b = b;
        s.radius = radius;
        return s;
    }
    static Shape Box(const Vector3& centre, const Quaternion& rotation, const Vector3& halfExtents) {
        Shape s;
        s.kind = Kind::Box;
        s.a = centre;
        s.b = centre;
        s.rotation = rotation;
        s.halfExtents = halfExtents;
        return s;
    }

    // A box lined up with the world axes: most of a field is, and its tests need no rotation.
    bool unturned() const { return rotation.x == 0.0f && rotation.y == 0.0f && rotation.z == 0.0f; }

    Bounds bounds() const;
    // Whether the two volumes share a point (touching counts). When they do, `point` is a point of
    // the contact and `normal` the unit direction from this shape towards the other.
    bool Overlaps(const Shape& other, Vector3& point, Vector3& normal) const;
    // The first entry of the ray into the volume within maxDistance. A ray that starts inside
    // the volume does not hit it: it only leaves.
    bool Raycast(const Ray& ray, float maxDistance, float& distance, Vector3& normal) const;
    Vector3 ClosestPoint(const Vector3& p) const;
};

}  // namespace Engine
