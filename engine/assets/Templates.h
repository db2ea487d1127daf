#pragma once

#include <string>
#include <string_view>

#include "engine/assets/ObjectPaths.h"
#include "engine/core/Scene.h"

namespace Engine {

// The template objects of content/templates/, one tree per file, named after the file. They live
// in a dormant scene of their own for the whole process: nothing in it runs, it only holds the
// originals that Instantiate copies, so references to templates survive scene loads.
class Templates {
public:
    static Scene& scene();
    // The template's root object, or null.
    static GameObject* Find(std::string_view name);
    static const ObjectPaths& paths();

    // For the content loader: a new template root, and forgetting them all.
    static GameObject& Create(std::string name);
    static void Clear();

private:
    static ObjectPaths& index();
};

}  // namespace Engine
