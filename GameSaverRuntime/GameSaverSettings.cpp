#include "GameSaverRuntime/GameSaverSettings.h"

#include "engine/assets/FileSystem.h"
#include "engine/core/Application.h"

namespace Quillfen::GameSaver {

GameSaverSettings& GameSaverSettings::DefaultSettings() {
    static GameSaverSettings defaults;
    return defaults;
}

std::string GameSaverSettings::SavesFullDirectory() const {
    const std::string& root = Engine::Application::persistentDataPath();
    return _savesRelativeDirectory.empty() ? root : Engine::FileSystem::Join(root, _savesRelativeDirectory);
}

std::string GameSaverSettings::SavePath() const {
    return Engine::FileSystem::Join(SavesFullDirectory(), _saveName + ".json");
}

}  // namespace Quillfen::GameSaver
