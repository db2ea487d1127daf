#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Scene.h"

namespace Engine {

// Scenes are registered with an index, a name and a builder that creates their objects. Loading
// a scene discards every object of the old one at the end of the frame and builds the new one;
// static state (the save record, caches) lives outside scenes and survives.
class SceneManager {
public:
    using Builder = std::function<void(Scene&)>;

    // Throws ArgumentError when the index or the name is already taken.
    static void Register(int buildIndex, std::string name, Builder builder);
    static void Unregister(int buildIndex);
    static void ClearRegistry();
    static int sceneCount();
    static bool IsRegistered(int buildIndex);
    // The index of the scene called `name`; throws std::out_of_range when there is none.
    static int IndexOf(std::string_view name);

    // Throws std::out_of_range for an index that no scene was registered under.
    static void LoadScene(int buildIndex);
    static void LoadScene(std::string_view name);
    static void ReloadActiveScene();
    // Builds the scene at once instead of at the end of the frame (start-up and tests).
    static Scene& LoadSceneNow(int buildIndex);

    // The scene new objects go into; an empty scene exists until the first load.
    static Scene& activeScene();
    static bool loadPending();
    // Performs a requested load; the runtime calls this at the very end of a frame.
    static void ProcessPendingLoad();
    // Destroys the active scene's objects (application shutdown and tests).
    static void UnloadAll();

private:
    struct Entry {
        int index;
        std::string name;
        Builder builder;
    };
    static const Entry& EntryFor(int buildIndex);
    static std::vector<Entry>& Entries();
    static std::unique_ptr<Scene>& Active();
    static inline int _pending = -1;
};

}  // namespace Engine
