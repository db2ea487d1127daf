/*
 * Keeps a registry of scene builders and swaps the one active scene. A load request checks its
 * target and stores the index in _pending; ProcessPendingLoad() later passes that index to
 * LoadSceneNow(), which destroys the old scene's objects, puts a fresh scene in Active() and runs
 * the builder on it. A _pending of -1 means no request.
 */
#include "engine/core/SceneManager.h"

#include <fmt/format.h>
#include <algorithm>
#include <stdexcept>

#include "engine/core/Routine.h"

namespace Engine {

std::vector<SceneManager::Entry>& SceneManager::Entries() {
    // Built on first use, so static initialisers in other source files can register scenes
    // whatever order they run in.
    static std::vector<Entry> entries;
    return entries;
}

std::unique_ptr<Scene>& SceneManager::Active() {
    static std::unique_ptr<Scene> active = std::make_unique<Scene>("Untitled");
    return active;
}

void SceneManager::Register(int buildIndex, std::string name, Builder builder) {
    // Negative indices are refused because a negative _pending stands for no request.
    if (buildIndex < 0) throw ArgumentError(fmt::format("scene '{}' needs an index of 0 or more", name));
    auto& entries = Entries();
    auto it =
        std::find_if(entries.begin(), entries.end(), [&](const Entry& e) { return e.index == buildIndex; });
    // Quietly taking over an index would let code replace a level that content defines; whoever
    // means to replace a scene unregisters it first.
    if (it != entries.end())
        throw ArgumentError(fmt::format("scene index {} is already registered for '{}'; cannot register '{}'",
                                        buildIndex, it->name, name));
    for (const Entry& e : entries)
        if (e.name == name)
            throw ArgumentError(
                fmt::format("a scene named '{}' is already registered under index {}", name, e.index));
    entries.push_back({buildIndex, std::move(name), std::move(builder)});
}

void SceneManager::Unregister(int buildIndex) {
    auto& entries = Entries();
    entries.erase(
        std::remove_if(entries.begin(), entries.end(), [&](const Entry& e) { return e.index == buildIndex; }),
        entries.end());
    // A request left behind would fail in EntryFor() when the frame ends.
    if (_pending == buildIndex) _pending = -1;
}

void SceneManager::ClearRegistry() {
    Entries().clear();
    _pending = -1;
}

int SceneManager::sceneCount() {
    return static_cast<int>(Entries().size());
}

bool SceneManager::IsRegistered(int buildIndex) {
    const auto& e = Entries();
    return std::any_of(e.begin(), e.end(), [&](const Entry& x) { return x.index == buildIndex; });
}

// The reference points into the registry vector, so it holds only until an entry is added or
// removed.
const SceneManager::Entry& SceneManager::EntryFor(int buildIndex) {
    for (const Entry& e : Entries())
        if (e.index == buildIndex) return e;
    std::string known;
    for (const Entry& e : Entries())
        known += fmt::format("{}{} ({})", known.empty() ? "" : ", ", e.index, e.name);
    throw std::out_of_range(fmt::format("there is no scene with index {}; registered: {}", buildIndex,
                                        known.empty() ? "none" : known));
}

void SceneManager::LoadScene(int buildIndex) {
    EntryFor(buildIndex);  // fail now, at the call, rather than at the end of the frame
    // A later request replaces an earlier one: after LoadScene(1) and LoadScene(2) only 2 is
    // loaded.
    _pending = buildIndex;
}

void SceneManager::LoadScene(std::string_view name) {
    // IndexOf() throws before the assignment, so an unknown name leaves an earlier request
    // standing.
    _pending = IndexOf(name);
}

int SceneManager::IndexOf(std::string_view name) {
    for (const Entry& e : Entries())
        if (e.name == name) return e.index;
    throw std::out_of_range(fmt::format("there is no scene named '{}'", name));
}

void SceneManager::ReloadActiveScene() {
    LoadScene(activeScene().buildIndex());
}

Scene& SceneManager::LoadSceneNow(int buildIndex) {
    const Entry& entry = EntryFor(buildIndex);
    // Cleared before the builder runs, so a load the builder requests is kept for the next
    // ProcessPendingLoad().
    _pending = -1;
    Active()->DestroyAll();
    RoutineScheduler::CollectEnded();
    Active() = std::make_unique<Scene>(entry.name, entry.index);
    Scene& scene = *Active();
    // The lifecycle stays suspended until the builder has finished with the scene.
    scene.SuspendLifecycle();
    try {
        entry.builder(scene);
    } catch (...) {
        // Resumed on this path too, or the scene would stay suspended after a builder throws.
        scene.ResumeLifecycle();
        throw;
    }
    scene.ResumeLifecycle();
    return scene;
}

Scene& SceneManager::activeScene() {
    return *Active();
}

bool SceneManager::loadPending() {
    return _pending >= 0;
}

void SceneManager::ProcessPendingLoad() {
    if (_pending >= 0) LoadSceneNow(_pending);
}

void SceneManager::UnloadAll() {
    _pending = -1;
    Active()->DestroyAll();
    RoutineScheduler::CollectEnded();
    // An empty scene takes the old one's place, so activeScene() still has something to return.
    // The registry is kept.
    Active() = std::make_unique<Scene>("Untitled");
}

}  // namespace Engine
