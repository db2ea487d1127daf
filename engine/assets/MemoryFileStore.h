#pragma once

#include <map>
#include <set>

#include "engine/assets/FileStore.h"

namespace Engine {

// A file tree that lives in memory, for benchmarks, tests and tools that save as often as the
// game does without waiting on the kernel: `MemoryFileStore memory; FileSystem::Use(memory);`.
// It keeps the disk's rules where callers could come to rely on them (a file needs its directory,
// a directory is no file, a failed write leaves the file cut short), so code proven here behaves
// the same on the disk. Paths are taken apart at '/', ignoring repeated slashes and "."; ".." goes
// up; the working directory is the root, which always exists. Not for use from several threads.
class MemoryFileStore final : public FileStore {
public:
    MemoryFileStore() = default;
    MemoryFileStore(const MemoryFileStore&) = delete;
    MemoryFileStore& operator=(const MemoryFileStore&) = delete;
    // A store that goes away while in use hands FileSystem back to the disk.
    ~MemoryFileStore() override;

    // While full, every write fails as on a full disk: the file is truncated and nothing written.
    void full(bool value) { _full = value; }

    Entry EntryAt(const std::string& path) override;
    bool IsFile(const std::string& path) override;
    bool IsDirectory(const std::string& path) override;
    bool CreateDirectories(const std::string& path) override;
    bool RemoveAll(const std::string& path) override;
    std::vector<Listed> List(const std::string& directory) override;
    std::vector<std::string> ListFiles(const std::string& directory) override;
    std::string Read(const std::string& path, std::size_t maxBytes, bool followLinks) override;
    void Write(const std::string& path, std::string_view bytes) override;
    bool CreateNew(const std::string& path, std::string_view bytes) override;
    bool Overwrite(const std::string& path, std::string_view bytes) override;
    void Append(const std::string& path, std::string_view bytes) override;
    bool Exchange(const std::string& first, const std::string& second) override;
    void Rename(const std::string& from, const std::string& to) override;
    void Remove(const std::string& path) override;

private:
    using Files = std::map<std::string, std::string, std::less<>>;

    bool IsDirectoryKey(std::string_view key) const;
    // Fails unless the key's parent is a directory.
    void RequireParent(std::string_view what, const std::string& path, const std::string& key) const;
    bool HasEntriesBelow(const std::string& key) const;

    Files _files;  // by normalised path
    std::set<std::string, std::less<>> _directories;
    bool _full = false;
    // Replacing a file (write a temporary, rename it over the file) is what saves do many times
    // a second. It allocates nothing once warm: the paths are normalised into kept keys, and the
    // temporary's entry, taken out of the tree by the rename with the replaced bytes in it, is
    // the entry the next temporary is written into.
    std::string _key;
    std::string _otherKey;
    Files::node_type _spareEntry;
};

}  // namespace Engine
