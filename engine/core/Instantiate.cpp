#include <unordered_map>

#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"

namespace Engine {

namespace {

using CopyMap = std::unordered_map<const Object*, Object*>;

// Re-points every Ref field whose target was part of the copied tree.
class RepointVisitor final : public FieldVisitor {
public:
    explicit RepointVisitor(const CopyMap& map) : _map(map) {}

protected:
    void RefField(const char*, RefBase& ref, const RefTarget&) override { Repoint(ref); }
    void EventField(const char*, ContentEventBase& event) override {
        if (event.bindings().empty()) return;
        std::vector<EventBinding> list = event.bindings();
        for (EventBinding& b : list) {
            Repoint(b.target);
            if (auto* argument = std::get_if<Ref<Object>>(&b.argument)) Repoint(*argument);
        }
        event.bindings(std::move(list));
    }

private:
    void Repoint(RefBase& ref) const {
        if (Object* target = ref.object())
            if (auto it = _map.find(target); it != _map.end()) ref.RebindUnchecked(it->second);
    }

    const CopyMap& _map;
};

GameObject& CopyTree(const GameObject& source, Scene& scene, Transform* parent, CopyMap& map,
                     std::vector<Component*>& copies) {
    GameObject& copy = scene.CreateObject(source.name(), parent);
    copy.tag(source.tag());
    copy.layer(source.layer());
    copy.SetActive(source.activeSelf());
    const Transform& st = source.transform();
    Transform& ct = copy.transform();
    ct.localPosition(st.localPosition());
    ct.localRotation(st.localRotation());
    ct.localScale(st.localScale());
    map[&source] = &copy;
    map[&st] = &ct;
    const auto& components = source.components();
    for (std::size_t i = 1; i < components.size(); ++i) {  // [0] is the Transform, made with the object
        const Component& c = *components[i];
        Component& cc = copy.AddComponent(c.type().clone(c), c.type());
        map[&c] = &cc;
        copies.push_back(&cc);
    }
    // Copying runs no game code but the components' copy constructors, so the source tree holds
    // still and is walked in place rather than through a copy of each child list.
    for (int i = 0; i < st.childCount(); ++i) CopyTree(st.GetChild(i).gameObject(), scene, &ct, map, copies);
    return copy;
}

// Keeps the copy's lifecycle suspended until the whole tree exists and is re-pointed, even if a
// copy constructor throws half-way.
struct SuspendGuard {
    Scene& scene;
    explicit SuspendGuard(Scene& s) : scene(s) { scene.SuspendLifecycle(); }
    ~SuspendGuard() { scene.ResumeLifecycle(); }
};

GameObject& CopyInto(const GameObject& original, Scene& scene, Transform* parent, const Vector3* position,
                     const Quaternion* rotation) {
    SuspendGuard guard(scene);
    CopyMap map;
    std::vector<Component*> copies;
    GameObject& copy = CopyTree(original, scene, nullptr, map, copies);
    RepointVisitor repoint(map);
    for (Component* c : copies) c->Fields(repoint);
    if (parent) copy.transform().SetParent(parent, false);
    if (rotation) copy.transform().rotation(*rotation);
    if (position) copy.transform().position(*position);
    return copy;
}

}  // namespace

Scene& SceneOf(Transform* parent) {
    return parent ? *parent->gameObject().scene() : SceneManager::activeScene();
}

GameObject& Instantiate(const GameObject& original, const Vector3& position, const Quaternion& rotation,
                        Transform* parent) {
    return CopyInto(original, SceneOf(parent), parent, &position, &rotation);
}

GameObject& Instantiate(const GameObject& original, Transform* parent) {
    return CopyInto(original, SceneOf(parent), parent, nullptr, nullptr);
}

GameObject& Instantiate(const GameObject& original, Scene& scene) {
    return CopyInto(original, scene, nullptr, nullptr, nullptr);
}

namespace Detail {
Component& MatchingComponent(const GameObject& originalRoot, const Component& component,
                             GameObject& copyRoot) {
    // Walk from the component's object up to the root, remembering sibling indices, then walk down
    // the copy the same way.
    std::vector<int> path;
    for (const Transform* t = &component.transform(); t != &originalRoot.transform(); t = t->parent())
        path.push_back(t->GetSiblingIndex());
    const GameObject* src = &component.gameObject();
    GameObject* dst = &copyRoot;
    for (auto it = path.rbegin(); it != path.rend(); ++it) dst = &dst->transform().GetChild(*it).gameObject();
    const auto& srcComponents = src->components();
    for (std::size_t i = 0; i < srcComponents.size(); ++i)
        if (srcComponents[i].get() == &component) return *dst->components().at(i);
    throw ArgumentError("component not found on its own object");
}
}  // namespace Detail

}  // namespace Engine
