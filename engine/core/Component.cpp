/*
 * Drives a component's lifecycle moments and the routines bound to it. Refresh compares the state
 * of the scene, object and component with flags for what has already been called, then calls what
 * is due. Invoke is built on StartRoutine, so it throws on an inactive object too.
 */
#include "engine/core/Component.h"

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/core/Guard.h"
#include "engine/core/Scene.h"

namespace Engine {

Component::~Component() {
    StopAllRoutines();
}

Transform& Component::transform() const {
    return _gameObject->transform();
}

const std::string& Component::name() const {
    return _gameObject->name();
}

void Component::enabled(bool value) {
    if (_enabled == value) return;
    _enabled = value;
    Refresh();
}

void Component::Refresh() {
    GameObject& go = *_gameObject;
    Scene* scene = go.scene();
    const bool live =
        scene && scene->running() && !scene->lifecycleSuspended() && go.activeInHierarchy() && !_destroying;
    if (live && !_awoken) {
        // Set before the call, so that a Refresh triggered from inside Awake does not run Awake
        // again.
        _awoken = true;
        RunGuarded(*this, "Awake", [this] { Awake(); });
        // Awake may have changed the object's state; settle it from scratch.
        Refresh();
        return;
    }
    const bool shouldRun = live && _enabled;
    if (shouldRun && !_enableCalled) {
        // The flag changes before the handler runs: if OnEnable calls enabled(false), the nested
        // Refresh sees true here and calls OnDisable at once.
        _enableCalled = true;
        if (!_started && !_startQueued) scene->QueueStart(*this);
        RunGuarded(*this, "OnEnable", [this] { OnEnable(); });
    } else if (!shouldRun && _enableCalled) {
        _enableCalled = false;
        RunGuarded(*this, "OnDisable", [this] { OnDisable(); });
    }
    // Switching off `_enabled` alone does not stop routines.
    if (!go.activeInHierarchy() || _destroying) StopAllRoutines();
}

RoutineId Component::StartRoutine(Routine routine) {
    if (!_gameObject->activeInHierarchy() || _destroying)
        throw ArgumentError(fmt::format("cannot start a routine on '{}' ({}): the object is inactive", name(),
                                        _type ? _type->name : "component"));
    return RoutineScheduler::Start(*this, std::move(routine));
}

void Component::StopRoutine(RoutineId id) {
    for (RoutineState* s = _routines; s; s = s->nextInOwner) {
        if (s->id == id.value) {
            RoutineScheduler::Stop(*s);
            return;
        }
    }
}

void Component::StopAllRoutines() {
    while (_routines) RoutineScheduler::Stop(*_routines);
}

RoutineId Component::Invoke(std::function<void()> fn, float delay) {
    // The function and delay are parameters, not captures: a coroutine keeps its parameters in its
    // own frame, while captures would die with this lambda when Invoke returns, before the wait is
    // over.
    auto call = [](std::function<void()> f, float d) -> Routine {
        co_await WaitForSeconds(d);
        f();
    };
    return StartRoutine(call(std::move(fn), delay));
}

}  // namespace Engine
