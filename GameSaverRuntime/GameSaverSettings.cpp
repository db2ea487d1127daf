/*
 * Serves the fallback settings and builds the paths of the saves directory and the save file from
 * the persistent data path, with one function doing the join for the others.
 */
#include "GameSaverRuntime/GameSaverSettings.h"

#include "engine/assets/FileSystem.h"
#include "engine/core/Application.h"
#include "engine/reflect/Registration.h"

namespace Quillfen::GameSaver {

HALVORN_ASSET(GameSaverSettings);

GameSaverSettings& GameSaverSettings::DefaultSettings() {
    static GameSaverSettings defaults;
    return defaults;
}

std::string GameSaverSettings::SavesFullDirectory() const {
    std::string directory;
    SavesFullDirectory(directory);
    return directory;
}

void GameSaverSettings::SavesFullDirectory(std::string& directory) const {
    const std::string& root = Engine::Application::persistentDataPath();
    // An empty relative directory makes the data root itself the saves directory; the default
    // "Prog" gives root/Prog.
    if (_savesRelativeDirectory.empty()) {
        directory = root;
    } else {
        Engine::FileSystem::Join(root, _savesRelativeDirectory, directory);
    }
}

std::string GameSaverSettings::SavePath() const {
    return Engine::FileSystem::Join(SavesFullDirectory(), _saveName + ".json");
}

}  // namespace Quillfen::GameSaver
