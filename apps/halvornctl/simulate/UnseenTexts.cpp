#include "apps/halvornctl/simulate/UnseenTexts.h"

#include "engine/core/Callback.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "game/core/entities/ObjectPoolManager.h"
#include "game/core/managers/GameUIManager.h"

namespace Simulate {

namespace {

template <class T>
T* FindInScene(const Engine::Scene& scene) {
    for (Engine::GameObject* root : scene.GetRootGameObjects())
        if (T* found = root->GetComponentInChildren<T>(true)) return found;
    return nullptr;
}

}  // namespace

void UnseenTexts::Follow() {
    const Engine::Scene& scene = Engine::SceneManager::activeScene();
    if (&scene == _followed) return;
    using Halvorn::Core::Enitities::ObjectPoolManager;
    auto* hud = FindInScene<Halvorn::Core::Managers::GameUIManager>(scene);
    auto* pool = FindInScene<ObjectPoolManager>(scene);
    // The game subscribes the pool's hand-out when the scene starts, a frame after it loads.
    if (!hud || !pool || hud->onFloatingText.empty()) return;
    hud->onFloatingText -= Engine::Bind(*pool, &ObjectPoolManager::GetNext);
    _followed = &scene;
}

}  // namespace Simulate
