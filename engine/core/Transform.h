#pragma once

#include <cstdint>
#include <vector>

#include <glm/mat4x4.hpp>

#include "engine/core/Component.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector.h"

namespace Engine {

// Position, rotation and scale of an object relative to its parent, and the hierarchy itself.
// World values are composed from the parent chain on demand.
class Transform final : public Component {
public:
    Transform() = default;

    Transform* parent() const { return _parent; }
    // Reparents the object. With worldPositionStays the world pose is kept and the local values
    // change; otherwise the local values are kept. Throws on a parent below this transform or
    // in another scene.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    // The children as they are now, in sibling order: a copy, so a loop over it may reparent or
    // destroy them (the merge gesture does) without pulling the list from under itself. Walks that
    // run no game code can go by childCount() and GetChild() instead and copy nothing.
    std::vector<Transform*> children() const { return _children; }
    int childCount() const { return static_cast<int>(_children.size()); }
    Transform& GetChild(int index) const;
    Transform* Find(std::string_view childName) const;
    Transform& root();
    bool IsChildOf(const Transform& ancestor) const;
    int GetSiblingIndex() const;
    // A count of the parent changes anywhere, for what is measured down the hierarchy and kept.
    static std::uint64_t hierarchyChanges() { return s_hierarchyChanges; }

    Vector3 localPosition() const { return _localPosition; }
    void localPosition(const Vector3& p) { _localPosition = p; }
    Quaternion localRotation() const { return _localRotation; }
    void localRotation(const Quaternion& q) { _localRotation = glm::normalize(q); }
    Vector3 localScale() const { return _localScale; }
    void localScale(const Vector3& s) { _localScale = s; }
    Vector3 localEulerAngles() const { return Rotation::EulerAngles(_localRotation); }
    void localEulerAngles(const Vector3& degrees) { _localRotation = Rotation::Euler(degrees); }

    Vector3 position() const;
    void position(const Vector3& world);
    Quaternion rotation() const;
    void rotation(const Quaternion& world);
    Vector3 eulerAngles() const { return Rotation::EulerAngles(rotation()); }
    void eulerAngles(const Vector3& degrees) { rotation(Rotation::Euler(degrees)); }
    // Product of the scales down the chain; exact without rotated non-uniform scale.
    Vector3 lossyScale() const;
    void SetPositionAndRotation(const Vector3& p, const Quaternion& q);

    Vector3 forward() const { return rotation() * Vectors::forward; }
    Vector3 right() const { return rotation() * Vectors::right; }
    Vector3 up() const { return rotation() * Vectors::up; }

    glm::mat4 localToWorldMatrix() const;
    Vector3 TransformPoint(const Vector3& local) const;
    Vector3 InverseTransformPoint(const Vector3& world) const;
    Vector3 TransformDirection(const Vector3& local) const { return rotation() * local; }

    void Translate(const Vector3& delta) { position(position() + delta); }
    void Rotate(const Vector3& eulerDegrees) {
        _localRotation = glm::normalize(_localRotation * Rotation::Euler(eulerDegrees));
    }

private:
    friend class GameObject;
    friend class Scene;

    Vector3 _localPosition{0.0f};
    Quaternion _localRotation{1.0f, 0.0f, 0.0f, 0.0f};
    Vector3 _localScale{1.0f};
    Transform* _parent = nullptr;
    std::vector<Transform*> _children;
    static inline std::uint64_t s_hierarchyChanges = 1;
};

}  // namespace Engine
