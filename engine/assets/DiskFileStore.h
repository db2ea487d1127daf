/*
 * Declares the FileStore that works directly on the platform's file system. It adds no fields, so
 * nothing is remembered between calls, and relative paths are resolved against the process's
 * current directory each time.
 */
#pragma once

#include "engine/assets/FileStore.h"

namespace Engine {

// The platform's own file system.
class DiskFileStore final : public FileStore {
public:
    bool IsFile(const std::string& path) override;
    bool IsDirectory(const std::string& path) override;
    bool CreateDirectories(const std::string& path) override;
    bool RemoveAll(const std::string& path) override;
    std::vector<std::string> ListFiles(const std::string& directory) override;
    std::string Read(const std::string& path, std::size_t maxBytes) override;
    void Write(const std::string& path, std::string_view bytes) override;
    void Rename(const std::string& from, const std::string& to) override;
    void Remove(const std::string& path) override;
};

}  // namespace Engine
