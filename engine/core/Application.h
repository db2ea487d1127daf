#pragma once

#include <stdexcept>
#include <string>

namespace Engine {

// Facts about the running application that libraries above the engine ask for: where it may keep
// files between runs, and whether it is a development build or runs inside the editing environment.
// Both flags are off in shipped builds; tests and tools switch them.
class Application {
public:
    // The directory for files that outlive the process (saves, analytics). On Linux it follows the
    // XDG data home ($XDG_DATA_HOME/halvorn, else ~/.local/share/halvorn); the browser build keeps it
    // at a fixed path where the persistent browser store is mounted. Tools and tests point it elsewhere.
    // With neither variable set there is no such directory, and asking for it throws
    // NoDataDirectory: writing beside whatever the working directory happens to be would scatter
    // saves where the player never finds them again.
    static const std::string& persistentDataPath();
    static void persistentDataPath(std::string value);

    static bool isDevelopmentBuild() { return _isDevelopmentBuild; }
    static void isDevelopmentBuild(bool value) { _isDevelopmentBuild = value; }

    static bool isEditor() { return _isEditor; }
    static void isEditor(bool value) { _isEditor = value; }

    // The platform's own choice of persistentDataPath, ignoring any override.
    static std::string DefaultPersistentDataPath();

    // The game's shipped content folder, whatever the working directory: `content/` beside the
    // executable (an installed or packaged game), else the source tree the program was built
    // from; a `content/` in the working directory is used only when named (--content). In the
    // browser it is `/content`, packed into the program. Tools and tests point it elsewhere.
    static const std::string& contentPath();
    static void contentPath(std::string value);
    static std::string DefaultContentPath();

    class NoDataDirectory : public std::runtime_error {
    public:
        using std::runtime_error::runtime_error;
    };

private:
    static inline bool _isDevelopmentBuild = false;
    static inline bool _isEditor = false;
};

}  // namespace Engine
