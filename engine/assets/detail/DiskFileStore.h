/*
 * Declares the FileStore that works on the real disk. It implements the same interface as
 * MemoryFileStore, so code written against FileStore can run on either. The class has no fields,
 * so an instance carries no state from one call to the next.
 */
#pragma once

#include "engine/assets/FileStore.h"

namespace Engine {

// The platform's own file system.
class DiskFileStore final : public FileStore {
public:
    Entry EntryAt(const std::string& path) override;
    bool IsFile(const std::string& path) override;
    bool IsDirectory(const std::string& path) override;
    bool CreateDirectories(const std::string& path) override;
    bool RemoveAll(const std::string& path) override;
    std::vector<Listed> List(const std::string& directory) override;
    std::vector<std::string> ListFiles(const std::string& directory) override;
    std::string Read(const std::string& path, std::size_t maxBytes, bool followLinks) override;
    // Returns nothing, as do Append, Rename and Remove, while CreateNew, Overwrite and Exchange
    // give a bool for the caller to check.
    void Write(const std::string& path, std::string_view bytes) override;
    bool CreateNew(const std::string& path, std::string_view bytes) override;
    bool Overwrite(const std::string& path, std::string_view bytes) override;
    void Append(const std::string& path, std::string_view bytes) override;
    bool Exchange(const std::string& first, const std::string& second) override;
    void Rename(const std::string& from, const std::string& to) override;
    void Remove(const std::string& path) override;
};

}  // namespace Engine
