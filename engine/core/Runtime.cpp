/*
 * Advances the clocks, then takes the active scene, the routines and the registered hooks through
 * one frame in a fixed order. Hooks sit in one list sorted by phase and order, which RunHooks
 * walks, picking out its phase. Changes made during a walk are held back, removals as marks and
 * additions in `_added`, until the outermost walk ends.
 */
#include "engine/core/Runtime.h"

#include <algorithm>

#include "engine/core/Guard.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"

namespace Engine {

namespace {
int nextHookId = 0;
const char* PhaseName(Phase p) {
    switch (p) {
        case Phase::FixedStep: return "fixed-step hook";
        case Phase::Input: return "input hook";
        case Phase::Animation: return "animation hook";
        case Phase::Render: return "render hook";
        case Phase::Settle: return "settle hook";
    }
    return "hook";
}
}  // namespace

void Runtime::Insert(Entry entry) {
    // upper_bound places an entry after its equals, which is what keeps registration order among
    // ties: adding order 5 to 0, 5, 9 within a phase puts it between 5 and 9.
    auto at = std::upper_bound(_hooks.begin(), _hooks.end(), entry, [](const Entry& a, const Entry& b) {
        return a.phase != b.phase ? a.phase < b.phase : a.order < b.order;
    });
    _hooks.insert(at, std::move(entry));
}

int Runtime::AddHook(Phase phase, int order, Hook hook) {
    const int id = ++nextHookId;
    Entry e{id, phase, order, std::move(hook)};
    if (_walking > 0)
        _added.push_back(std::move(e));
    else
        Insert(std::move(e));
    return id;
}

void Runtime::RemoveHook(int id) {
    auto matches = [id](const Entry& e) { return e.id == id; };
    // Queued entries are not part of the list being walked, so they can be erased at once even
    // during a walk.
    _added.erase(std::remove_if(_added.begin(), _added.end(), matches), _added.end());
    if (_walking > 0) {
        // Marked now, erased once the walk is over.
        for (Entry& e : _hooks)
            if (e.id == id) e.removed = true;
        return;
    }
    _hooks.erase(std::remove_if(_hooks.begin(), _hooks.end(), matches), _hooks.end());
}

bool Runtime::HasHook(int id) {
    auto live = [id](const Entry& e) { return e.id == id && !e.removed; };
    return std::any_of(_hooks.begin(), _hooks.end(), live) || std::any_of(_added.begin(), _added.end(), live);
}

void Runtime::ClearHooks() {
    if (_walking > 0) {
        for (Entry& e : _hooks) e.removed = true;
    } else {
        _hooks.clear();
    }
    _added.clear();
}

void Runtime::ApplyQueuedHookChanges() {
    _hooks.erase(std::remove_if(_hooks.begin(), _hooks.end(), [](const Entry& e) { return e.removed; }),
                 _hooks.end());
    std::vector<Entry> added;
    added.swap(_added);
    for (Entry& e : added) Insert(std::move(e));
}

void Runtime::RunHooks(Phase phase) {
    ++_walking;
    for (Entry& e : _hooks)
        if (e.phase == phase && !e.removed) RunGuarded(PhaseName(phase), [&] { e.hook(); });
    // A hook may lead to another RunHooks call. The count lets just the outermost one edit the
    // list, since an inner edit would invalidate the outer loop's iterators.
    if (--_walking == 0) ApplyQueuedHookChanges();
}

void Runtime::FixedStep() {
    Scene& scene = SceneManager::activeScene();
    Time::_inFixedStep = true;
    Time::_fixedTime += Time::_fixedDeltaTime;
    ++Time::_fixedStepCount;
    // Components created since the last pass get their Start before their first FixedUpdate.
    scene.RunPendingStarts();
    scene.DispatchFixedUpdate();
    RunHooks(Phase::FixedStep);
    RoutineScheduler::RunFixedStep();
    Time::_inFixedStep = false;
    scene.FlushDestroyed();
}

void Runtime::Frame(float realDeltaSeconds) {
    // A negative or NaN delta fails the comparison and counts as 0, so unscaled time does not run
    // backwards.
    const float dt = realDeltaSeconds > 0.0f ? realDeltaSeconds : 0.0f;
    ++Time::_frameCount;
    Time::_unscaledDeltaTime = dt;
    Time::_unscaledTime += dt;
    Time::_deltaTime = dt * Time::_timeScale;
    Time::_time += Time::_deltaTime;

    Scene& scene = SceneManager::activeScene();
    scene.RunPendingStarts();

    // A step's worth of time, give or take rounding, runs a step; a frame too slow for the cap
    // drops the backlog instead of spiralling into ever longer frames.
    Time::_accumulator += Time::_deltaTime;
    const double step = Time::_fixedDeltaTime;
    int steps = 0;
    // With a step of 0.02 and 0.05 accumulated, two steps run and about 0.01 carries over to the
    // next frame.
    while (Time::_accumulator + 1e-9 >= step && steps < Time::_maxFixedSteps) {
        FixedStep();
        Time::_accumulator -= step;
        ++steps;
    }
    if (Time::_accumulator + 1e-9 >= step) Time::_accumulator = 0.0;
    // The 1e-9 tolerance can run a step slightly early and leave a tiny negative remainder.
    if (Time::_accumulator < 0.0) Time::_accumulator = 0.0;

    RunHooks(Phase::Input);
    scene.RunPendingStarts();
    scene.DispatchUpdate();
    RoutineScheduler::RunFrame();
    scene.RunDelayedDestroys();
    RunHooks(Phase::Animation);
    RunHooks(Phase::Render);
    scene.FlushDestroyed();
    // Comes after the last use of `scene`, so the reference taken near the top serves the whole
    // frame.
    SceneManager::ProcessPendingLoad();
}

void Runtime::SendApplicationFocus(bool hasFocus) {
    SceneManager::activeScene().DispatchApplicationFocus(hasFocus);
}

void Runtime::SendApplicationQuit() {
    SceneManager::activeScene().DispatchApplicationQuit();
}

}  // namespace Engine
