#include "engine/assets/FileStore.h"

#include "engine/assets/FileSystem.h"

namespace Engine {

void FileStore::Fail(std::string_view what, const std::string& path, std::string_view reason) {
    throw FileSystemError(std::string(what) + " " + path + ": " + std::string(reason));
}

}  // namespace Engine
