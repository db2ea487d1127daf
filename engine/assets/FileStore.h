#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

// Where FileSystem's paths lead: the disk, or a tree held in memory. A store does the plain file
// operations; FileSystem builds the rest (atomic replacement, change notices) on top of them, so
// every store replaces files the same way. Every failure throws FileSystemError naming the path.
class FileStore {
public:
    virtual ~FileStore() = default;

    virtual bool IsFile(const std::string& path) = 0;
    virtual bool IsDirectory(const std::string& path) = 0;
    // Creates the directory and its missing parents; returns whether anything was created.
    virtual bool CreateDirectories(const std::string& path) = 0;
    // Removes the file or the directory with everything in it; returns whether anything was there.
    virtual bool RemoveAll(const std::string& path) = 0;
    // The regular files directly inside `directory`, each as `directory` joined with its name.
    virtual std::vector<std::string> ListFiles(const std::string& directory) = 0;
    // Reads a regular file of at most maxBytes; anything else (a device, a pipe, a bigger file) is
    // refused unread, since it could be read without end or wait for a writer for ever.
    virtual std::string Read(const std::string& path, std::size_t maxBytes) = 0;
    // Creates or truncates the file, then writes; a failed write may leave it cut short.
    virtual void Write(const std::string& path, std::string_view bytes) = 0;
    // Puts the file `from` in the place of `to` in one step; the error names `to`.
    virtual void Rename(const std::string& from, const std::string& to) = 0;
    // Removes a file (or an empty directory).
    virtual void Remove(const std::string& path) = 0;

protected:
    [[noreturn]] static void Fail(std::string_view what, const std::string& path, std::string_view reason);
    static std::string TooLarge(std::uintmax_t size, std::size_t maxBytes);
};

}  // namespace Engine
