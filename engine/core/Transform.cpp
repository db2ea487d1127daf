#include "engine/core/Transform.h"

#include <fmt/format.h>
#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/GameObject.h"

namespace Engine {

namespace {
Vector3 SafeDivide(const Vector3& v, const Vector3& s) {
    auto div = [](float a, float b) { return b == 0.0f ? 0.0f : a / b; };
    return {div(v.x, s.x), div(v.y, s.y), div(v.z, s.z)};
}

// a * b for matrices whose last row is 0 0 0 1, summed in the order of the general product but
// without its terms that are known to be zero, so the numbers come out the same.
glm::mat4 AffineProduct(const glm::mat4& a, const glm::mat4& b) {
    glm::mat4 result;
    for (int i = 0; i < 3; ++i) {
        result[i] = a[0] * b[i][0] + a[1] * b[i][1] + a[2] * b[i][2];
        result[i].w = 0.0f;
    }
    result[3] = a[0] * b[3][0] + a[1] * b[3][1] + a[2] * b[3][2] + a[3];
    return result;
}
}  // namespace

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    if (newParent == _parent) return;
    if (newParent) {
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
    const Vector3 worldPos = position();
    const Quaternion worldRot = rotation();
    const Vector3 worldScale = lossyScale();
    if (_parent) {
        auto& siblings = _parent->_children;
        siblings.erase(std::find(siblings.begin(), siblings.end(), this));
    }
    _parent = newParent;
    if (_parent) _parent->_children.push_back(this);
    if (worldPositionStays) {
        rotation(worldRot);
        position(worldPos);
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

bool Transform::IsChildOf(const Transform& ancestor) const {
    for (const Transform* t = this; t; t = t->_parent)
        if (t == &ancestor) return true;
    return false;
}

int Transform::GetSiblingIndex() const {
    if (!_parent) return 0;
    const auto& s = _parent->_children;
    return static_cast<int>(std::find(s.begin(), s.end(), this) - s.begin());
}

Vector3 Transform::position() const {
    if (!_parent) return _localPosition;
    return _parent->position() + _parent->rotation() * (_parent->lossyScale() * _localPosition);
}

void Transform::position(const Vector3& world) {
    if (!_parent) {
        _localPosition = world;
        return;
    }
    _localPosition =
        SafeDivide(glm::inverse(_parent->rotation()) * (world - _parent->position()), _parent->lossyScale());
}

Quaternion Transform::rotation() const {
    return _parent ? _parent->rotation() * _localRotation : _localRotation;
}

void Transform::rotation(const Quaternion& world) {
    const Quaternion q = glm::normalize(world);
    _localRotation = _parent ? glm::normalize(glm::inverse(_parent->rotation()) * q) : q;
}

Vector3 Transform::lossyScale() const {
    return _parent ? _parent->lossyScale() * _localScale : _localScale;
}

void Transform::SetPositionAndRotation(const Vector3& p, const Quaternion& q) {
    rotation(q);
    position(p);
}

glm::mat4 Transform::localToWorldMatrix() const {
    // Translation times rotation times scale, written out: the general products would only add
    // zeros and multiply by ones. Every collider asks for this on every fixed step.
    const glm::mat4 r = glm::mat4_cast(_localRotation);
    const glm::mat4 local{r[0] * _localScale.x, r[1] * _localScale.y, r[2] * _localScale.z,
                          glm::vec4(_localPosition, 1.0f)};
    return _parent ? AffineProduct(_parent->localToWorldMatrix(), local) : local;
}

Vector3 Transform::TransformPoint(const Vector3& local) const {
    return Vector3(localToWorldMatrix() * glm::vec4(local, 1.0f));
}

Vector3 Transform::InverseTransformPoint(const Vector3& world) const {
    return Vector3(glm::inverse(localToWorldMatrix()) * glm::vec4(world, 1.0f));
}

}  // namespace Engine
