#pragma once

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/FileStore.h"
#include "engine/core/Callback.h"

namespace Engine {

// A file or directory operation the platform refused; the message names the path and the reason.
class FileSystemError : public std::runtime_error {
public:
    explicit FileSystemError(const std::string& message) : std::runtime_error(message), _reason(message) {}
    FileSystemError(const std::string& message, std::string reason)
        : std::runtime_error(message), _reason(std::move(reason)) {}
    // Why, without what was tried on which path ("No such file or directory").
    const std::string& reason() const { return _reason; }

private:
    std::string _reason;
};

// Whole-file and directory operations on the platform's file system, or on whatever store it is
// pointed at (a MemoryFileStore for benchmarks, tests and tools). Contents are bytes held in a
// std::string (UTF-8 text is bytes too). Every failure throws FileSystemError.
class FileSystem {
public:
    // Sends every later operation to `store`, which must outlive its use; returns the one before.
    static FileStore& Use(FileStore& store);
    // Back to the platform's own file system.
    static void UseDisk();
    static FileStore& store();
    // The platform's own file system, whatever store is in use: what a tree in memory is filled from.
    static FileStore& disk();

    // Raised with the path after each successful write, replacement, deletion or new directory.
    // Where files only outlive the page once handed to a store (the browser), the platform
    // listens here and knows when to hand them over.
    static inline Callback<void(const std::string&)> onChanged;
    // Raised by Checkpoint(); the platform that hands files over listens.
    static inline Callback<void()> onCheckpoint;

    // Marks a moment whose progress should outlive the program as soon as it is written: a
    // purchase, a merge, a mission's completion, a level change. Where files last only once handed
    // to a store (the browser), the first hand-over after the next change goes at once instead of
    // at its regular pace; on the disk every write is already there.
    static void Checkpoint() { onCheckpoint(); }

    static std::string Join(std::string_view directory, std::string_view name);
    // The same into `path`, which keeps its storage: for paths built again and again.
    static void Join(std::string_view directory, std::string_view name, std::string& path);

    static bool FileExists(const std::string& path);
    static bool DirectoryExists(const std::string& path);
    // Creates the directory and any missing parents; an existing directory is fine.
    static void CreateDirectory(const std::string& path);
    // Deletes the directory with everything in it; a missing directory is fine.
    static void DeleteDirectory(const std::string& path);
    // The regular files directly inside `directory`, as full paths, in the order the system lists them.
    static std::vector<std::string> ListFiles(const std::string& directory);
    // Everything directly inside the directory, sorted by name, with what it is (links not followed).
    static std::vector<FileStore::Listed> List(const std::string& directory);

    static std::string ReadAllBytes(const std::string& path);
    // Reads a regular file of at most maxBytes, and refuses anything else unread: a device or a pipe
    // would be read without end, or wait for a writer for ever.
    static std::string ReadAllBytes(const std::string& path, std::size_t maxBytes);
    // ReadAllBytes with a limit for a file the program keeps itself (a save, a setting): a link
    // there is refused, never followed, so that nothing elsewhere can be read (or copied) through it.
    static std::string ReadOwnFile(const std::string& path, std::size_t maxBytes);
    // Creates the file or replaces its whole content in place.
    static void WriteAllBytes(const std::string& path, std::string_view bytes);
    // Adds to the end of a file the program keeps itself (an event log), creating it readable by
    // its owner only when missing; never through a link.
    static void AppendAllBytes(const std::string& path, std::string_view bytes);
    // Replaces the file so that a crash at any moment leaves either the old content or the new
    // one, never a mix or a truncated file: the bytes go to a temporary beside it, which then
    // takes the file's place in one step. The temporary has a name of its own (`<path>.tmp-`
    // and eight random letters), is created exclusively and never through a link, and is kept,
    // holding the content before, for the next write to fill; one left by a program that ended
    // is deleted with the first write. A link at `path` is never written through or replaced.
    static void WriteAllBytesAtomic(const std::string& path, std::string_view bytes);
    static void DeleteFile(const std::string& path);

    // Copies the directory `source` of `from`, with everything below it, to `target` in `to`,
    // creating what is missing and writing over files already there. Only files and directories
    // are copied: a link is not followed, so nothing outside the tree comes along.
    static void CopyTree(FileStore& from, const std::string& source, FileStore& to,
                         const std::string& target);

private:
    static FileStore* _store;
};

}  // namespace Engine
