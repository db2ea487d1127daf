/*
 * Marks the asset as changed, but only while running in the editor.
 */
#include "GameSaverRuntime/ScriptableSaveDataBase.h"

#include "engine/core/Application.h"

namespace Quillfen::GameSaver {

void ScriptableSaveDataBase::SetDirty() {
    if (Engine::Application::isEditor()) _dirty = true;
}

}  // namespace Quillfen::GameSaver
