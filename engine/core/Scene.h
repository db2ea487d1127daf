#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/ComponentType.h"
#include "engine/core/GameObject.h"
#include "engine/core/Guard.h"

namespace Engine {

// Owns a set of objects and runs their lifecycle. A running scene dispatches moments; a dormant
// scene (templates loaded from content) only holds objects to be copied.
class Scene {
public:
    enum class Kind { Running, Dormant };

    explicit Scene(std::string name, int buildIndex = -1, Kind kind = Kind::Running);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& name() const { return _name; }
    int buildIndex() const { return _buildIndex; }
    bool running() const { return _kind == Kind::Running; }

    GameObject& CreateObject(std::string name = "GameObject", Transform* parent = nullptr);
    // The objects without a parent, in creation order.
    std::vector<GameObject*> GetRootGameObjects() const;
    std::size_t objectCount() const { return _objects.size(); }
    // The first object with this name, searching in creation order.
    GameObject* Find(std::string_view name) const;

    // While suspended, new objects and components get no moments; Resume then gives every live one
    // its Awake and OnEnable, in creation order. Scene building and template copies use this so
    // that all objects of a batch exist before the first of them wakes.
    void SuspendLifecycle() { ++_suspended; }
    void ResumeLifecycle();
    bool lifecycleSuspended() const { return _suspended > 0; }

    void QueueDestroy(GameObject& object, float delay);
    // Destroys what was queued; runs at the end of each fixed step and frame.
    void FlushDestroyed();
    // Destroys every object now (scene unload and shutdown).
    void DestroyAll();

    void RunPendingStarts();
    void DispatchFixedUpdate() {
        Dispatch<&Component::FixedUpdate>(ListedMoment::FixedUpdate, "FixedUpdate");
    }
    void DispatchUpdate() { Dispatch<&Component::Update>(ListedMoment::Update, "Update"); }
    void DispatchApplicationFocus(bool focus);
    void DispatchApplicationQuit();
    // Destroys objects whose delayed destruction has come due in game time.
    void RunDelayedDestroys();

private:
    friend class GameObject;
    friend class Component;

    void Register(Component& c);
    void QueueStart(Component& c);
    void AddToBatch(GameObject& o) { _batch.push_back(&o); }
    void CompactLists();
    void DestroyTree(GameObject& root, std::vector<GameObject*>& doomed);
    void QueueDestroyImmediately(GameObject& object);

    template <void (Component::*Moment)()>
    void Dispatch(ListedMoment list, const char* momentName) {
        auto& components = _lists[static_cast<std::size_t>(list)];
        // New components appended during the loop wait for the next dispatch (they need Start first).
        const std::size_t n = components.size();
        for (std::size_t i = 0; i < n; ++i) {
            Component* c = components[i];
            if (!c->runnable()) continue;
            RunGuarded(*c, momentName, [c] { (c->*Moment)(); });
        }
    }

    std::string _name;
    int _buildIndex;
    Kind _kind;
    int _suspended = 0;
    std::vector<std::unique_ptr<GameObject>> _objects;
    std::array<std::vector<Component*>, static_cast<std::size_t>(ListedMoment::Count)> _lists;
    std::vector<Component*> _pendingStart;
    std::vector<Component*> _startScratch;
    std::vector<GameObject*> _batch;
    std::vector<GameObject*> _destroyQueue;
    std::vector<GameObject*> _doomedScratch;
    struct DelayedDestroy {
        Ref<GameObject> object;
        double at;
    };
    std::vector<DelayedDestroy> _delayedDestroys;
};

}  // namespace Engine
