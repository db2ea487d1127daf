/*
 * Keeps a scene's objects in creation order and carries them from creation to destruction. Objects
 * are owned by one array, and each remembers its position there; the moment lists, start queue and
 * resume batch hold plain pointers into what that array owns. Destruction therefore goes in steps:
 * a request marks and queues an object, and a flush runs the last moments, takes the pointers out
 * of lists and hierarchy, and only then frees memory. Loops that call out to components walk by
 * index, since handlers may append to the list being walked.
 */
#include "engine/core/Scene.h"

#include <fmt/format.h>
#include <algorithm>

#include "engine/core/Runtime.h"
#include "engine/core/Time.h"

namespace Engine {

Scene::Scene(std::string name, int buildIndex, Kind kind)
    : _name(std::move(name)), _buildIndex(buildIndex), _kind(kind) {}

// Runs the teardown while the lists and queues it works on still exist; plain member destruction
// would free the objects without their OnDestroy.
Scene::~Scene() {
    DestroyAll();
}

GameObject& Scene::CreateObject(std::string name, Transform* parent) {
    // Checked before anything is built, so a throw leaves the scene unchanged and `name` is not
    // yet moved from.
    if (parent && parent->gameObject().scene() != this)
        throw ArgumentError(fmt::format("cannot create '{}' under '{}': the parent belongs to another scene",
                                        name, parent->gameObject().name()));
    std::unique_ptr<GameObject> owned(new GameObject(std::move(name), *this));
    GameObject& o = *owned;
    // Taken before the push, so it equals the slot the object lands in; FlushDestroyed relies on
    // it to find the first gap.
    o._sceneIndex = _objects.size();
    _objects.push_back(std::move(owned));
    if (lifecycleSuspended()) _batch.push_back(&o);
    if (parent) o.transform().SetParent(parent, false);
    return o;
}

std::vector<GameObject*> Scene::GetRootGameObjects() const {
    std::vector<GameObject*> roots;
    for (const auto& o : _objects)
        if (!o->transform().parent()) roots.push_back(o.get());
    return roots;
}

GameObject* Scene::Find(std::string_view name) const {
    for (const auto& o : _objects)
        if (o->name() == name) return o.get();
    return nullptr;
}

void Scene::ResumeLifecycle() {
    // Suspensions nest: after two suspends the first resume goes from 2 to 1 and returns, and only
    // the second wakes the batch. A resume without a suspend does nothing.
    if (_suspended == 0 || --_suspended > 0) return;
    std::vector<GameObject*> batch;
    // Swapped out first, so objects batched while these wake go into a fresh `_batch`, not the
    // vector being walked.
    batch.swap(_batch);
    for (GameObject* o : batch)
        if (!o->_destroyQueued) o->RefreshComponents();
}

void Scene::Register(Component& c) {
    for (std::size_t m = 0; m < _lists.size(); ++m)
        if (c.type().moments & MaskOf(static_cast<ListedMoment>(m))) _lists[m].push_back(&c);
}

void Scene::QueueStart(Component& c) {
    c._startQueued = true;
    _pendingStart.push_back(&c);
}

void Scene::RunPendingStarts() {
    // Start may create objects whose components queue their own start; they start in this pass too.
    for (int pass = 0; pass < 64 && !_pendingStart.empty(); ++pass) {
        // Starts queued from here on land in the emptied vector and wait for the next pass. After
        // 64 passes the rest stays queued for the next call, so an endless chain cannot hang the
        // frame.
        _startScratch.swap(_pendingStart);
        for (std::size_t i = 0; i < _startScratch.size(); ++i) {
            Component* c = _startScratch[i];
            c->_startQueued = false;
            if (c->_destroying || c->_started || !c->_enableCalled) continue;
            // Set before the call, so a further queue entry for the same component is skipped.
            c->_started = true;
            RunGuarded(*c, "Start", [c] { c->Start(); });
        }
        _startScratch.clear();
    }
}

void Scene::DispatchApplicationFocus(bool focus) {
    auto& list = _lists[static_cast<std::size_t>(ListedMoment::ApplicationFocus)];
    const std::size_t n = list.size();
    for (std::size_t i = 0; i < n; ++i) {
        Component* c = list[i];
        // Being enabled is not asked for here: having awoken is enough.
        if (c->_awoken && !c->_destroying)
            RunGuarded(*c, "OnApplicationFocus", [c, focus] { c->OnApplicationFocus(focus); });
    }
}

void Scene::DispatchApplicationQuit() {
    auto& list = _lists[static_cast<std::size_t>(ListedMoment::ApplicationQuit)];
    const std::size_t n = list.size();
    for (std::size_t i = 0; i < n; ++i) {
        Component* c = list[i];
        if (c->_awoken && !c->_destroying)
            RunGuarded(*c, "OnApplicationQuit", [c] { c->OnApplicationQuit(); });
    }
}

void Scene::QueueDestroy(GameObject& object, float delay) {
    if (object._destroyQueued) return;
    if (delay > 0.0f) {
        // The object stays unmarked during the delay, so an earlier destroy can still overtake
        // this one; the Ref then reads as empty and the entry is dropped. A delay of 2 at time 10
        // comes due at 12.
        _delayedDestroys.push_back({Ref<GameObject>(object), Time::timeAsDouble() + delay});
        return;
    }
    QueueDestroyImmediately(object);
    // Nothing runs in a dormant scene, so there is no frame end to wait for.
    if (!running()) FlushDestroyed();
}

void Scene::RunDelayedDestroys() {
    const double now = Time::timeAsDouble() + Time::kDeadlineSlack;
    // Queuing a due one adds to the destroy queue, not to this list, so it can be compacted in place.
    std::size_t kept = 0;
    for (DelayedDestroy& d : _delayedDestroys) {
        if (d.at > now)
            _delayedDestroys[kept++] = std::move(d);
        else if (GameObject* o = d.object.get())
            QueueDestroy(*o, 0.0f);
    }
    // With entries due at 5, 9 and 7 and `now` at 7, only the 9 is kept, moved to slot 0, and the
    // list shrinks to 1.
    _delayedDestroys.resize(kept);
}

void Scene::DestroyTree(GameObject& root, std::vector<GameObject*>& doomed) {
    // Collect first: OnDisable and OnDestroy may reparent or create objects.
    const std::size_t first = doomed.size();
    doomed.push_back(&root);
    // The list grows as it is walked, so children, grandchildren and so on are collected without
    // recursion, parents ahead of their children.
    for (std::size_t i = first; i < doomed.size(); ++i)
        for (Transform* child : doomed[i]->transform()._children) doomed.push_back(&child->gameObject());
    for (std::size_t k = first; k < doomed.size(); ++k) {
        GameObject* o = doomed[k];
        o->_destroyQueued = true;
        o->_dying = true;
        for (std::size_t i = 0; i < o->_components.size(); ++i) {
            Component& c = *o->_components[i];
            // Every component of the tree is marked and refreshed before the first OnDestroy below
            // runs.
            c._destroying = true;
            c.Refresh();
        }
    }
    for (std::size_t k = first; k < doomed.size(); ++k)
        for (std::size_t i = 0; i < doomed[k]->_components.size(); ++i) {
            Component& c = *doomed[k]->_components[i];
            // A component that never awoke gets no OnDestroy, but its routines are stopped all the
            // same.
            if (c._awoken) RunGuarded(c, "OnDestroy", [&c] { c.OnDestroy(); });
            c.StopAllRoutines();
        }
}

void Scene::FlushDestroyed() {
    // Moments first, for everything queued (including what those moments queue and what the
    // settle hooks' handlers destroy), then one pass over the dispatch lists, then the memory.
    std::vector<GameObject*>& doomed = _doomedScratch;
    do {
        // An object whose ancestor came earlier in the queue is already dying by now and is
        // skipped.
        for (std::size_t i = 0; i < _destroyQueue.size(); ++i)
            if (!_destroyQueue[i]->_dying) DestroyTree(*_destroyQueue[i], doomed);
        _destroyQueue.clear();
        // Runs even when nothing was queued, hence the do-while; whatever the hooks queue brings
        // another round.
        if (running()) Runtime::RunHooks(Phase::Settle);
    } while (!_destroyQueue.empty());
    if (doomed.empty()) return;
    // Must come before the freeing below: the lists are filtered by reading flags from the doomed
    // components themselves.
    CompactLists();
    for (GameObject* o : doomed) {
        Transform& t = o->transform();
        // Only a surviving parent needs its child list mended; a dying one has its whole list
        // cleared.
        if (Transform* p = t.parent(); p && !p->gameObject()._dying) {
            auto& siblings = p->_children;
            siblings.erase(std::find(siblings.begin(), siblings.end(), &t));
        }
        t._parent = nullptr;
        t._children.clear();
    }
    ++Transform::s_hierarchyChanges;
    // The survivors keep their creation order (Find and the root list promise it): one pass from
    // the first gap closes them all, and the doomed are freed as they are passed over.
    std::size_t first = _objects.size();
    // With A, B, C, D in slots 0 to 3 and B doomed, `first` is 1: C moves to slot 1, freeing B, D
    // moves to slot 2, and the array shrinks to 3.
    for (const GameObject* o : doomed) first = std::min(first, o->_sceneIndex);
    std::size_t kept = first;
    for (std::size_t i = first; i < _objects.size(); ++i) {
        if (_objects[i]->_dying) continue;
        if (kept != i) {
            _objects[kept] = std::move(_objects[i]);
            _objects[kept]->_sceneIndex = kept;
        }
        ++kept;
    }
    _objects.resize(kept);
    doomed.clear();
}

void Scene::CompactLists() {
    auto dead = [](const Component* c) { return c->_destroying; };
    for (auto& list : _lists) list.erase(std::remove_if(list.begin(), list.end(), dead), list.end());
    _pendingStart.erase(std::remove_if(_pendingStart.begin(), _pendingStart.end(), dead),
                        _pendingStart.end());
    _batch.erase(
        std::remove_if(_batch.begin(), _batch.end(), [](const GameObject* o) { return o->_destroyQueued; }),
        _batch.end());
}

void Scene::QueueDestroyImmediately(GameObject& object) {
    if (object._destroyQueued) return;
    // Marks the request at once, so repeats are ignored; `_dying` follows only when the flush
    // reaches the object.
    object._destroyQueued = true;
    _destroyQueue.push_back(&object);
}

void Scene::DestroyAll() {
    _delayedDestroys.clear();
    // OnDestroy may create new objects, so the roots are gathered afresh each pass; the limit of
    // 16 ends a scene that keeps refilling itself.
    for (int pass = 0; pass < 16 && !_objects.empty(); ++pass) {
        for (GameObject* root : GetRootGameObjects()) QueueDestroyImmediately(*root);
        FlushDestroyed();
    }
}

}  // namespace Engine
