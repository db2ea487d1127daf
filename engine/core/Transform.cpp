/*
 * Works out world positions, rotations and scales by walking the parent chain on each call, so a
 * change to an ancestor shows at the next read. Only local values are stored: the world setters
 * convert through the parent's current world pose and write the local fields. SetParent keeps both
 * ends of the parent and child links in step and refuses loops, which the recursive reads depend
 * on to finish. Matrices and point transforms take a separate path that composes a local affine at
 * each level.
 */
#include "engine/core/Transform.h"

#include <fmt/format.h>
#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/GameObject.h"

namespace Engine {

namespace {
// Divides per component and gives 0 where the divisor is 0, so a flattened axis yields no infinity
// or NaN: (6, 4, 5) over (2, 0, 1) gives (3, 0, 5).
Vector3 SafeDivide(const Vector3& v, const Vector3& s) {
    auto div = [](float a, float b) { return b == 0.0f ? 0.0f : a / b; };
    return {div(v.x, s.x), div(v.y, s.y), div(v.z, s.z)};
}

// A matrix whose last row is 0 0 0 1, kept as its four upper columns: every transform's is.
struct Affine {
    Vector3 column[4];
};

// Translation times rotation times scale, written out: the general products would only add zeros
// and multiply by ones.
Affine LocalAffine(const Vector3& position, const Quaternion& rotation, const Vector3& scale) {
    const glm::mat3 r = glm::mat3_cast(rotation);
    // glm matrices are column-major, so r[i] is the rotated i-th axis; scaling whole columns
    // applies the scale before the rotation.
    return {{r[0] * scale.x, r[1] * scale.y, r[2] * scale.z, position}};
}

// a * b, summed in the order of the general 4x4 product but without its terms that are known to
// be zero, so the numbers come out the same.
Affine Product(const Affine& a, const Affine& b) {
    Affine result;
    for (int i = 0; i < 3; ++i)
        result.column[i] =
            a.column[0] * b.column[i].x + a.column[1] * b.column[i].y + a.column[2] * b.column[i].z;
    // The last column is a point rather than a direction, so it alone also picks up a's
    // translation.
    result.column[3] =
        a.column[0] * b.column[3].x + a.column[1] * b.column[3].y + a.column[2] * b.column[3].z + a.column[3];
    return result;
}

}  // namespace

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    if (newParent == _parent) return;
    if (newParent) {
        // A loop in the chain would make position(), root() and the other upward walks run
        // forever. IsChildOf climbs from the new parent, so any depth is caught.
        if (newParent == this || newParent->IsChildOf(*this))
            throw ArgumentError(fmt::format("cannot parent '{}' under '{}': it is one of its own descendants",
                                            gameObject().name(), newParent->gameObject().name()));
        if (newParent->gameObject().destroyed())
            throw ArgumentError(fmt::format("cannot parent '{}' under '{}': that object is being destroyed",
                                            gameObject().name(), newParent->gameObject().name()));
        if (newParent->gameObject().scene() != gameObject().scene())
            throw ArgumentError(fmt::format("cannot parent '{}' under '{}': they belong to different scenes",
                                            gameObject().name(), newParent->gameObject().name()));
    }
    // The world pose has to be read before _parent changes, since these getters go through the old
    // chain.
    const Vector3 worldPos = position();
    const Quaternion worldRot = rotation();
    const Vector3 worldScale = lossyScale();
    if (_parent) {
        auto& siblings = _parent->_children;
        siblings.erase(std::find(siblings.begin(), siblings.end(), this));
    }
    _parent = newParent;
    if (_parent) _parent->_children.push_back(this);
    // Counted only after the early return and the checks, so a refused or unchanged parent leaves
    // the count alone.
    ++s_hierarchyChanges;
    if (worldPositionStays) {
        rotation(worldRot);
        position(worldPos);
        // The local scale is what the new parent's scale must be multiplied by: world scale 2
        // under a parent of scale 4 gives 0.5.
        _localScale = _parent ? SafeDivide(worldScale, _parent->lossyScale()) : worldScale;
    }
    gameObject().PropagateActive();
}

Transform& Transform::GetChild(int index) const {
    if (index < 0 || index >= childCount())
        throw std::out_of_range(fmt::format("'{}' has {} children; there is no child {}", gameObject().name(),
                                            childCount(), index));
    return *_children[static_cast<std::size_t>(index)];
}

// Looks at direct children only and returns the first match in sibling order.
Transform* Transform::Find(std::string_view childName) const {
    for (Transform* c : _children)
        if (c->gameObject().name() == childName) return c;
    return nullptr;
}

Transform& Transform::root() {
    Transform* t = this;
    while (t->_parent) t = t->_parent;
    return *t;
}

// The walk starts at this transform itself, so a transform counts as its own child.
bool Transform::IsChildOf(const Transform& ancestor) const {
    for (const Transform* t = this; t; t = t->_parent)
        if (t == &ancestor) return true;
    return false;
}

// A transform without a parent reports 0, the same as a first child.
int Transform::GetSiblingIndex() const {
    if (!_parent) return 0;
    const auto& s = _parent->_children;
    return static_cast<int>(std::find(s.begin(), s.end(), this) - s.begin());
}

Vector3 Transform::position() const {
    if (!_parent) return _localPosition;
    // Scale, then rotate, then move: local (1, 0, 0) under an unrotated parent at (10, 0, 0) with
    // scale 2 lands at (12, 0, 0).
    return _parent->position() + _parent->rotation() * (_parent->lossyScale() * _localPosition);
}

void Transform::position(const Vector3& world) {
    if (!_parent) {
        _localPosition = world;
        return;
    }
    // Undoes the steps of the getter in reverse order: (12 - 10) / 2 gives back 1. On an axis
    // where the parent's scale is 0 the local value becomes 0.
    _localPosition =
        SafeDivide(glm::inverse(_parent->rotation()) * (world - _parent->position()), _parent->lossyScale());
}

Quaternion Transform::rotation() const {
    return _parent ? _parent->rotation() * _localRotation : _localRotation;
}

void Transform::rotation(const Quaternion& world) {
    const Quaternion q = glm::normalize(world);
    // Normalizing the input and the result keeps the stored quaternion at unit length, so rounding
    // does not build up over repeated writes.
    _localRotation = _parent ? glm::normalize(glm::inverse(_parent->rotation()) * q) : q;
}

Vector3 Transform::lossyScale() const {
    return _parent ? _parent->lossyScale() * _localScale : _localScale;
}

void Transform::SetPositionAndRotation(const Vector3& p, const Quaternion& q) {
    rotation(q);
    position(p);
}

namespace {

// Every collider asks for this on every fixed step.
Affine WorldAffine(const Transform& t) {
    const Affine local = LocalAffine(t.localPosition(), t.localRotation(), t.localScale());
    // Visits each ancestor once. Unlike position(), which multiplies scales per component, this
    // keeps the skew of a rotated, unevenly scaled ancestor, so the two can differ there.
    return t.parent() ? Product(WorldAffine(*t.parent()), local) : local;
}

}  // namespace

glm::mat4 Transform::localToWorldMatrix() const {
    const Affine m = WorldAffine(*this);
    return {glm::vec4(m.column[0], 0.0f), glm::vec4(m.column[1], 0.0f), glm::vec4(m.column[2], 0.0f),
            glm::vec4(m.column[3], 1.0f)};
}

Vector3 Transform::TransformPoint(const Vector3& local) const {
    // The general matrix times (local, 1), summed pairwise in the same order.
    const Affine m = WorldAffine(*this);
    return (m.column[0] * local.x + m.column[1] * local.y) + (m.column[2] * local.z + m.column[3]);
}

Vector3 Transform::InverseTransformPoint(const Vector3& world) const {
    // Needs a non-zero scale on every axis up the chain; a flattened axis leaves the matrix
    // without an inverse.
    return Vector3(glm::inverse(localToWorldMatrix()) * glm::vec4(world, 1.0f));
}

}  // namespace Engine
