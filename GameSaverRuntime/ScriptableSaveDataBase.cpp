#include "GameSaverRuntime/ScriptableSaveDataBase.h"

#include "engine/platform/Application.h"

namespace Quillfen::GameSaver {

void ScriptableSaveDataBase::SetDirty() {
    if (Engine::Application::isEditor()) _dirty = true;
}

}  // namespace Quillfen::GameSaver
