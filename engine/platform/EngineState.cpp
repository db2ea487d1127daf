/*
 * Returns process-wide engine state to its starting point by calling each system's own reset in a
 * fixed order. Scenes unload first, while the other systems still work, and the registered hooks
 * run last, once the engine's own state is cleared. The hook list itself survives a reset.
 */
#include "engine/platform/EngineState.h"

#include <vector>

#include "engine/assets/Content.h"
#include "engine/assets/FileSystem.h"
#include "engine/audio/Audio.h"
#include "engine/core/Application.h"
#include "engine/core/Random.h"
#include "engine/core/Routine.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/core/WallClock.h"
#include "engine/input/Haptics.h"
#include "engine/input/Pointer.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Renderer.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Atlas.h"

namespace Engine {

namespace {

// The list is built on first use, so statics in other source files can add hooks whatever order
// they start up in.
std::vector<void (*)()>& ResetHooks() {
    static std::vector<void (*)()> hooks;
    return hooks;
}

}  // namespace

void EngineState::AddResetHook(void (*hook)()) {
    ResetHooks().push_back(hook);
}

void EngineState::Reset() {
    // Objects first: their last moments still reach the systems below.
    SceneManager::UnloadAll();
    SceneManager::ClearRegistry();
    Tween::KillAll();
    RoutineScheduler::Clear();
    Physics::ResetWorld();
    Physics::ResetLayerCollisions();
    // Templates, assets, content scenes, layer names and tags of a loaded tree.
    Content::Unload();
    Pointer::Reset();
    Pointer::RemoveAllHandlers();
    Renderer::Reset();
    UI::Atlas::shared().Reset();
    Runtime::ClearHooks();
    Camera::main(nullptr);
    Light::ambient(Light::defaultAmbient);
    Screen::Reset();
    Audio::Reset();
    Haptics::Reset();
    Time::Reset();
    Random::Reset();
    WallClock::Reset();
    Application::isDevelopmentBuild(false);
    Application::isEditor(false);
    FileSystem::UseDisk();
    FileSystem::onChanged = nullptr;
    FileSystem::onCheckpoint = nullptr;
    // A hook must not call AddResetHook, because growing the vector would invalidate this loop. A
    // hook added twice runs twice.
    for (void (*hook)() : ResetHooks()) hook();
}

}  // namespace Engine
