#pragma once

#include <string>

#include "engine/assets/ContentError.h"

namespace Engine {

// The game's content tree, read at start-up:
//   templates/  one template object tree per file (Templates)
//   scenes/     one scene per file, registered with SceneManager under its index and file name
//   data/ and every other folder: typed assets (Resources), e.g. data/LevelDatabase.json,
//               materials/OutlineMask.json
// docs/content-format.md describes the files.
class Content {
public:
    // Loads the tree at `root` in place of whatever was loaded before and returns every error found,
    // across all files. Scenes without errors are registered even when other files have some.
    static ContentErrors Load(const std::string& root);
    // Forgets templates, assets, the scenes it registered and the content root.
    static void Unload();

    // The game's start-up: loads `root`; with any error, logs the whole list and returns false, and
    // the game must stop rather than run on half its content.
    static bool LoadAtStartup(const std::string& root = "content");
};

}  // namespace Engine
