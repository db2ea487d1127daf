/*
 * Holds the scene rules in one list, created on first use so that static objects can register
 * before it would otherwise exist, and runs them in registration order.
 */
#include "engine/assets/ContentChecks.h"

#include <utility>

namespace Engine {

std::vector<ContentChecks::SceneCheck>& ContentChecks::SceneChecks() {
    static std::vector<SceneCheck> checks;
    return checks;
}

void ContentChecks::AddSceneCheck(SceneCheck check) {
    SceneChecks().push_back(std::move(check));
}

void ContentChecks::CheckScene(const Scene& scene, const std::string& file, ContentErrors& errors) {
    for (const SceneCheck& check : SceneChecks()) check(scene, file, errors);
}

}  // namespace Engine
