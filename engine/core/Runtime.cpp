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
    }
    return "hook";
}
}  // namespace

std::vector<Runtime::Entry>& Runtime::Hooks() {
    static std::vector<Entry> hooks;
    return hooks;
}

int Runtime::AddHook(Phase phase, int order, Hook hook) {
    auto& hooks = Hooks();
    const int id = ++nextHookId;
    Entry e{id, phase, order, std::move(hook)};
    auto at = std::upper_bound(hooks.begin(), hooks.end(), e, [](const Entry& a, const Entry& b) {
        return a.phase != b.phase ? a.phase < b.phase : a.order < b.order;
    });
    hooks.insert(at, std::move(e));
    return id;
}

void Runtime::RemoveHook(int id) {
    auto& hooks = Hooks();
    hooks.erase(std::remove_if(hooks.begin(), hooks.end(), [id](const Entry& e) { return e.id == id; }),
                hooks.end());
}

void Runtime::RunHooks(Phase phase) {
    auto& hooks = Hooks();
    for (std::size_t i = 0; i < hooks.size(); ++i)
        if (hooks[i].phase == phase) RunGuarded(PhaseName(phase), [&] { hooks[i].hook(); });
}

void Runtime::FixedStep() {
    Scene& scene = SceneManager::activeScene();
    Time::_inFixedStep = true;
    Time::_fixedTime += Time::_fixedDeltaTime;
    ++Time::_fixedStepCount;
    scene.RunPendingStarts();
    scene.DispatchFixedUpdate();
    RunHooks(Phase::FixedStep);
    RoutineScheduler::RunFixedStep();
    Time::_inFixedStep = false;
    scene.FlushDestroyed();
}

void Runtime::Frame(float realDeltaSeconds) {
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
    while (Time::_accumulator + 1e-9 >= step && steps < Time::_maxFixedSteps) {
        FixedStep();
        Time::_accumulator -= step;
        ++steps;
    }
    if (Time::_accumulator + 1e-9 >= step) Time::_accumulator = 0.0;
    if (Time::_accumulator < 0.0) Time::_accumulator = 0.0;

    RunHooks(Phase::Input);
    scene.RunPendingStarts();
    scene.DispatchUpdate();
    RoutineScheduler::RunFrame();
    scene.RunDelayedDestroys();
    RunHooks(Phase::Animation);
    RunHooks(Phase::Render);
    scene.FlushDestroyed();
    SceneManager::ProcessPendingLoad();
}

void Runtime::SendApplicationFocus(bool hasFocus) {
    SceneManager::activeScene().DispatchApplicationFocus(hasFocus);
}

void Runtime::SendApplicationQuit() {
    SceneManager::activeScene().DispatchApplicationQuit();
}

}  // namespace Engine
