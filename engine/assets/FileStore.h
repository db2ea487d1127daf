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
    // What a path names, the link itself rather than what it points at.
    enum class Entry { Missing, File, Directory, Link, Other };

    virtual ~FileStore() = default;

    virtual Entry EntryAt(const std::string& path) = 0;

    virtual bool IsFile(const std::string& path) = 0;
    virtual bool IsDirectory(const std::string& path) = 0;
    // Creates the directory and its missing parents; returns whether anything was created.
    virtual bool CreateDirectories(const std::string& path) = 0;
    // Removes the file or the directory with everything in it; returns whether anything was there.
    virtual bool RemoveAll(const std::string& path) = 0;
    struct Listed {
        std::string name;
        Entry entry;
    };
    // Everything directly inside `directory`, sorted by name, each with what it is: a link is listed
    // as a link, never followed.
    virtual std::vector<Listed> List(const std::string& directory) = 0;
    // The regular files directly inside `directory`, each as `directory` joined with its name.
    virtual std::vector<std::string> ListFiles(const std::string& directory) = 0;
    // Reads a regular file of at most maxBytes; anything else (a device, a pipe, a bigger file) is
    // refused unread, since it could be read without end or wait for a writer for ever. Without
    // `followLinks` a link there is refused too.
    virtual std::string Read(const std::string& path, std::size_t maxBytes, bool followLinks) = 0;
    // Creates or truncates the file, then writes; a failed write may leave it cut short.
    virtual void Write(const std::string& path, std::string_view bytes) = 0;
    // Creates the file, readable by its owner only, and writes; false when anything (a file, a
    // directory, a link, followed or not) already has the name.
    virtual bool CreateNew(const std::string& path, std::string_view bytes) = 0;
    // Writes over an existing regular file in place, never through a link; false when there is no
    // such file. A failed write may leave it cut short.
    virtual bool Overwrite(const std::string& path, std::string_view bytes) = 0;
    // Adds to the end of the file, creating it when missing, never through a link.
    virtual void Append(const std::string& path, std::string_view bytes) = 0;
    // Swaps two existing files in one step, each name keeping the other's content; false when the
    // store cannot, and then nothing changed.
    virtual bool Exchange(const std::string& first, const std::string& second) = 0;
    // Puts the file `from` in the place of `to` in one step; the error names `to`.
    virtual void Rename(const std::string& from, const std::string& to) = 0;
    // Removes a file (or an empty directory).
    virtual void Remove(const std::string& path) = 0;

    // Throws the FileSystemError "<what> <path>: <reason>".
    [[noreturn]] static void Fail(std::string_view what, const std::string& path, std::string_view reason);

protected:
    static std::string TooLarge(std::uintmax_t size, std::size_t maxBytes);
};

}  // namespace Engine
