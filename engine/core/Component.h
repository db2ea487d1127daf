#pragma once

#include <functional>
#include <string>

#include "engine/core/ComponentType.h"
#include "engine/core/Errors.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace Engine {

class GameObject;
class Transform;
class FieldVisitor;
class MethodList;
class Collider;
struct Collision;

// A behaviour attached to a game object. Subclasses override only the moments they need; see
// docs/lifecycle.md for the order in which the engine calls them.
class Component : public Object {
public:
    ~Component() override;

    GameObject& gameObject() const { return *_gameObject; }
    Transform& transform() const;
    const std::string& name() const;
    const ComponentType& type() const { return *_type; }

    // A component's own switch; it runs only while enabled and its object is active in the hierarchy.
    bool enabled() const { return _enabled; }
    void enabled(bool value);
    bool isActiveAndEnabled() const { return _enableCalled; }

    // Timed routines bound to this component: they end when its object is deactivated or destroyed.
    // The routine runs at once up to its first wait.
    RoutineId StartRoutine(Routine routine);
    void StopRoutine(RoutineId id);
    void StopAllRoutines();
    // Calls `fn` after `delay` seconds of game time, bound like a routine.
    RoutineId Invoke(std::function<void()> fn, float delay);

    // Lifecycle moments.
    virtual void Awake() {}
    virtual void Start() {}
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationFocus(bool /*hasFocus*/) {}
    virtual void OnApplicationQuit() {}

    // Contacts and pointer gestures, delivered by the physics and input layers.
    virtual void OnTriggerEnter(Collider& /*other*/) {}
    virtual void OnTriggerExit(Collider& /*other*/) {}
    virtual void OnCollisionEnter(const Collision& /*contact*/) {}
    virtual void OnCollisionExit(const Collision& /*contact*/) {}
    virtual void OnPointerDown() {}
    virtual void OnPointerDrag() {}
    virtual void OnPointerUp() {}

    // The designer-set fields; see FieldVisitor.
    virtual void Fields(FieldVisitor&) {}
    // The methods content may bind to events (ContentEvent fields); see MethodList.
    virtual void Methods(MethodList&) {}

protected:
    Component() = default;
    // A copy starts detached: the copying code attaches it to its new object.
    Component(const Component& other) : Object(other), _enabled(other._enabled) {}
    Component& operator=(const Component&) = delete;

private:
    friend class GameObject;
    friend class Scene;
    friend class RoutineScheduler;

    // Brings the moments in line with the component's state: Awake the first time its object is
    // live, OnEnable/OnDisable when "active and enabled" changes, and the start queue.
    void Refresh();
    bool runnable() const { return _started && _enableCalled; }

    GameObject* _gameObject = nullptr;
    const ComponentType* _type = nullptr;
    RoutineState* _routines = nullptr;
    bool _enabled = true;
    bool _awoken = false;
    bool _enableCalled = false;
    bool _started = false;
    bool _startQueued = false;
    bool _destroying = false;
};

template <class T>
const ComponentType& ComponentType::Of() {
    static_assert(std::is_base_of_v<Component, T>);
    // A member pointer taken through T has T's (or an intermediate base's) class type exactly when
    // some class below Component overrides that moment.
    constexpr MomentMask moments =
        (std::is_same_v<decltype(&T::FixedUpdate), void (Component::*)()>
             ? 0
             : MaskOf(ListedMoment::FixedUpdate)) |
        (std::is_same_v<decltype(&T::Update), void (Component::*)()> ? 0 : MaskOf(ListedMoment::Update)) |
        (std::is_same_v<decltype(&T::OnApplicationFocus), void (Component::*)(bool)>
             ? 0
             : MaskOf(ListedMoment::ApplicationFocus)) |
        (std::is_same_v<decltype(&T::OnApplicationQuit), void (Component::*)()>
             ? 0
             : MaskOf(ListedMoment::ApplicationQuit));
    constexpr bool takesPointer = !std::is_same_v<decltype(&T::OnPointerDown), void (Component::*)()> ||
                                  !std::is_same_v<decltype(&T::OnPointerDrag), void (Component::*)()> ||
                                  !std::is_same_v<decltype(&T::OnPointerUp), void (Component::*)()>;
    static const ComponentType type{
        TypeName<T>(), QualifiedTypeName<T>(), moments, takesPointer,
        [](const Component& source) -> std::unique_ptr<Component> {
            if constexpr (std::is_copy_constructible_v<T>) {
                return std::unique_ptr<Component>(new T(static_cast<const T&>(source)));
            } else {
                throw ArgumentError(std::string("component ") + std::string(TypeName<T>()) +
                                    " cannot be copied");
            }
        }};
    return type;
}

}  // namespace Engine
