/*
 * Builds the failure texts that stores share.
 */
#include "engine/assets/FileStore.h"

#include "engine/assets/FileSystem.h"

namespace Engine {

// The reason is passed a second time by itself, so that reason() can return it without the path.
void FileStore::Fail(std::string_view what, const std::string& path, std::string_view reason) {
    throw FileSystemError(std::string(what) + " " + path + ": " + std::string(reason), std::string(reason));
}

std::string FileStore::TooLarge(std::uintmax_t size, std::size_t maxBytes) {
    return "it has " + std::to_string(size) + " bytes, more than " + std::to_string(maxBytes);
}

}  // namespace Engine
