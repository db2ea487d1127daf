#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/core/detail/CastByClass.h"

namespace Engine {

class Scene;

// A scene object: a name, an active flag, a layer, a tag, a Transform and components. Objects are
// owned by their scene; create them with Scene::CreateObject or GameObject::Create.
class GameObject final : public Object {
public:
    ~GameObject() override;
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    // A new object in the active scene.
    static GameObject& Create(std::string name = "GameObject", Transform* parent = nullptr);

    const std::string& name() const { return _name; }
    void name(std::string value) { _name = std::move(value); }
    Transform& transform() { return *_transform; }
    const Transform& transform() const { return *_transform; }
    Scene* scene() const { return _scene; }

    bool activeSelf() const { return _activeSelf; }
    bool activeInHierarchy() const { return _activeInHierarchy; }
    // Runs OnEnable/OnDisable on this object and every descendant whose effective state changes.
    void SetActive(bool active);

    int layer() const { return _layer; }
    void layer(int value);  // 0-31
    const std::string& tag() const { return _tag; }
    void tag(std::string value) { _tag = std::move(value); }
    bool CompareTag(std::string_view t) const { return _tag == t; }
    bool destroyed() const { return _destroyQueued; }

    template <class T, class... Args>
    T& AddComponent(Args&&... args) {
        static_assert(!std::is_same_v<T, Transform>, "every object already has its Transform");
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *owned;
        Attach(std::move(owned), ComponentType::Of<T>());
        return ref;
    }
    // Attaches a component made elsewhere (registries, copies).
    Component& AddComponent(std::unique_ptr<Component> component, const ComponentType& type);

    template <class T>
    T* GetComponent() const {
        for (const auto& c : _components)
            if (auto* t = As<T>(c.get())) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (const auto& c : _components)
            if (auto* t = As<T>(c.get())) out.push_back(t);
        return out;
    }
    // Depth-first, this object first; inactive objects are skipped unless asked for.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !_activeInHierarchy) return nullptr;
        if (T* t = GetComponent<T>()) return t;
        for (Transform* child : _transform->_children)
            if (T* t = child->gameObject().GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        CollectInChildren(out, includeInactive);
        return out;
    }
    // This object first, then each ancestor up to the root.
    template <class T>
    T* GetComponentInParent() const {
        for (const Transform* t = _transform; t; t = t->parent())
            if (T* found = t->gameObject().GetComponent<T>()) return found;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return _components; }
    // The component as a T, or null. A class no one derives from is told by its exact type, any
    // other by where a T sits in the component's class, found once per class.
    template <class T>
    static T* As(Component* c) {
        if constexpr (std::is_final_v<T>)
            return &c->type() == &ComponentType::Of<std::remove_cv_t<T>>() ? static_cast<T*>(c) : nullptr;
        else
            return CastByClass<std::remove_cv_t<T>>(*c);
    }

private:
    friend class Scene;
    friend class Transform;

    GameObject(std::string name, Scene& scene);
    void Attach(std::unique_ptr<Component> component, const ComponentType& type);
    // Recomputes activeInHierarchy below a changed object and runs the moments that follow.
    void PropagateActive();
    void RefreshComponents();
    template <class T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !_activeInHierarchy) return;
        for (const auto& c : _components)
            if (auto* t = As<T>(c.get())) out.push_back(t);
        for (Transform* child : _transform->_children)
            child->gameObject().CollectInChildren(out, includeInactive);
    }

    std::string _name;
    std::string _tag = "Untagged";
    Scene* _scene;
    Transform* _transform = nullptr;
    std::vector<std::unique_ptr<Component>> _components;
    std::size_t _sceneIndex = 0;
    int _layer = 0;
    bool _activeSelf = true;
    bool _activeInHierarchy = true;
    bool _destroyQueued = false;
    bool _dying = false;  // its OnDestroy has run; the memory goes at the end of the flush
};

// Deep copy of `original` and everything below it into the active scene, at a world pose, under
// an optional parent. Refs that point inside the copied tree are re-pointed at the matching part
// of the copy; Refs to anything outside keep their target.
GameObject& Instantiate(const GameObject& original, const Vector3& position, const Quaternion& rotation,
                        Transform* parent = nullptr);
// The same, keeping the original's local pose.
GameObject& Instantiate(const GameObject& original, Transform* parent = nullptr);
// A root copy in `scene`, which need not be the active one (a scene being built), keeping the
// original's local pose.
GameObject& Instantiate(const GameObject& original, Scene& scene);
// Copies the object of `component` and returns the matching component of the copy.
template <class T, class = std::enable_if_t<std::is_base_of_v<Component, T>>>
T& Instantiate(const T& component, const Vector3& position, const Quaternion& rotation,
               Transform* parent = nullptr);

// Destroys the object and its children at the end of the current fixed step or frame (or after
// `delay` seconds of game time). Destroying twice is harmless.
void Destroy(GameObject& object, float delay = 0.0f);
void Destroy(const Ref<GameObject>& object, float delay = 0.0f);

namespace Detail {
// Index path of `component` within its object, so the copy's match can be found.
Component& MatchingComponent(const GameObject& originalRoot, const Component& component,
                             GameObject& copyRoot);
}  // namespace Detail

template <class T, class>
T& Instantiate(const T& component, const Vector3& position, const Quaternion& rotation, Transform* parent) {
    const GameObject& root = component.gameObject();
    GameObject& copy = Instantiate(root, position, rotation, parent);
    return static_cast<T&>(Detail::MatchingComponent(root, component, copy));
}

}  // namespace Engine
