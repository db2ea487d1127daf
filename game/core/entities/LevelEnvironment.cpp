#include "game/core/entities/LevelEnvironment.h"

#include <algorithm>

#include "engine/core/FieldRule.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/reflect/Registration.h"
#include "game/core/data/saves/GameSaver.h"

namespace Halvorn::Core::Entities {

void LevelEnvironment::Fields(Engine::FieldVisitor& v) {
    // Levels count from 1: a scenery for "level 0" would never be seen.
    v("_level", _level, Engine::AtLeast(1));
}

void LevelEnvironment::Awake() {
    // Every scenery of the scene counts, hidden ones included, so all of them agree on the last.
    int last = _level;
    for (Engine::GameObject* root : gameObject().scene()->GetRootGameObjects())
        for (const LevelEnvironment* scenery : root->GetComponentsInChildren<LevelEnvironment>(true))
            last = std::max(last, scenery->_level);
    const int level = std::max(Data::Saves::GameSaver::Save().level, 0);
    const int shown = level % last + 1;
    if (_level != shown) gameObject().SetActive(false);
}

HALVORN_COMPONENT(LevelEnvironment);

}  // namespace Halvorn::Core::Entities
