#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/assets/ContentError.h"

namespace Engine {

class Scene;

// Rules about what content means, beyond what its files say: a scene whose values would leave
// the game stuck reads correctly but must not ship. Code above the engine adds its rules; the
// content loader runs them on every scene it reads without errors, so `halvornctl content check`
// and start-up report them with every other error.
class ContentChecks {
public:
    // Looks at a scene built from `file` (nothing in it runs) and adds what is wrong to `errors`.
    using SceneCheck = std::function<void(const Scene& scene, const std::string& file, ContentErrors& errors)>;

    // Registration, usually from a static object beside the rule.
    static void AddSceneCheck(SceneCheck check);
    static void CheckScene(const Scene& scene, const std::string& file, ContentErrors& errors);

private:
    static std::vector<SceneCheck>& SceneChecks();
};

}  // namespace Engine
