/*
 * Builds scene objects, attaches their components and carries active-state changes down the
 * hierarchy. SetActive records the object's own flag, then PropagateActive combines it with the
 * parent's effective state and goes on to components and children only if the result changed.
 * Creation and destruction go through the scene, which queues objects to be destroyed.
 */
#include "engine/core/GameObject.h"

#include <fmt/format.h>

#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"

namespace Engine {

GameObject::GameObject(std::string name, Scene& scene) : _name(std::move(name)), _scene(&scene) {
    // Wired by hand instead of through Attach, so no registration or refresh happens here. It goes
    // in first because the destructor empties the list from the back.
    auto transform = std::make_unique<Transform>();
    _transform = transform.get();
    transform->_gameObject = this;
    transform->_type = &ComponentType::Of<Transform>();
    _components.push_back(std::move(transform));
}

GameObject::~GameObject() {
    // Last added first, the Transform last of all, so components may still reach it while they go.
    while (!_components.empty()) _components.pop_back();
}

GameObject& GameObject::Create(std::string name, Transform* parent) {
    return SceneManager::activeScene().CreateObject(std::move(name), parent);
}

void GameObject::layer(int value) {
    if (value < 0 || value > 31)
        throw ArgumentError(fmt::format("layer of '{}' must be between 0 and 31, got {}", _name, value));
    _layer = value;
}

void GameObject::SetActive(bool active) {
    if (_activeSelf == active) return;
    _activeSelf = active;
    PropagateActive();
}

void GameObject::PropagateActive() {
    const Transform* parent = _transform->parent();
    // Under an inactive parent, SetActive(true) changes _activeSelf but this stays false, so the
    // walk ends on the next line.
    const bool now = _activeSelf && (!parent || parent->gameObject()._activeInHierarchy);
    if (now == _activeInHierarchy) return;
    // Stored before components and children run, since each child works out its own state from
    // this field.
    _activeInHierarchy = now;
    RefreshComponents();
    // Children may be reparented by the moments above; walk a snapshot. The usual handful is kept
    // on the stack: pooled objects go on and off hundreds of times a second and must not allocate.
    constexpr int kOnStack = 16;
    const int count = _transform->childCount();
    Transform* onStack[kOnStack];
    std::vector<Transform*> onHeap;
    Transform** snapshot = onStack;
    if (count > kOnStack) {
        onHeap.resize(static_cast<std::size_t>(count));
        snapshot = onHeap.data();
    }
    for (int i = 0; i < count; ++i) snapshot[i] = &_transform->GetChild(i);
    for (int i = 0; i < count; ++i)
        if (snapshot[i]->parent() == _transform) snapshot[i]->gameObject().PropagateActive();
}

void GameObject::RefreshComponents() {
    // An index stays usable if a Refresh adds a component and the vector reallocates; the size is
    // reread, so the newcomer is visited too.
    for (std::size_t i = 0; i < _components.size(); ++i) _components[i]->Refresh();
}

Component& GameObject::AddComponent(std::unique_ptr<Component> component, const ComponentType& type) {
    Component& ref = *component;
    Attach(std::move(component), type);
    return ref;
}

void GameObject::Attach(std::unique_ptr<Component> component, const ComponentType& type) {
    if (_destroyQueued)
        throw ArgumentError(
            fmt::format("cannot add {} to '{}': the object is being destroyed", type.name, _name));
    // The reference outlives the move below, which transfers ownership without relocating the
    // component.
    Component& c = *component;
    c._gameObject = this;
    c._type = &type;
    _components.push_back(std::move(component));
    if (_scene->running()) _scene->Register(c);
    if (_scene->lifecycleSuspended()) _scene->AddToBatch(*this);
    // Comes last, once the component has its object and type and is in the list.
    c.Refresh();
}

void Destroy(GameObject& object, float delay) {
    object.scene()->QueueDestroy(object, delay);
}

// An empty reference is ignored.
void Destroy(const Ref<GameObject>& object, float delay) {
    if (GameObject* o = object.get()) Destroy(*o, delay);
}

}  // namespace Engine
