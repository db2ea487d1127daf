#include "engine/assets/FileSystem.h"

#include "engine/assets/DiskFileStore.h"

namespace Engine {

namespace {

// Never destroyed: objects torn down at exit (a scratch directory, a last save) still reach it.
FileStore& Disk() {
    static FileStore& disk = *new DiskFileStore;
    return disk;
}

}  // namespace

FileStore* FileSystem::_store = nullptr;

FileStore& FileSystem::Use(FileStore& store) {
    FileStore& previous = FileSystem::store();
    _store = &store;
    return previous;
}

void FileSystem::UseDisk() {
    _store = nullptr;
}

FileStore& FileSystem::store() {
    return _store ? *_store : Disk();
}

std::string FileSystem::Join(std::string_view directory, std::string_view name) {
    std::string path;
    Join(directory, name, path);
    return path;
}

void FileSystem::Join(std::string_view directory, std::string_view name, std::string& path) {
    path.assign(directory);
    if (!path.empty() && path.back() != '/') path += '/';
    path += name;
}

bool FileSystem::FileExists(const std::string& path) {
    return store().IsFile(path);
}

bool FileSystem::DirectoryExists(const std::string& path) {
    return store().IsDirectory(path);
}

void FileSystem::CreateDirectory(const std::string& path) {
    if (store().CreateDirectories(path)) onChanged(path);
}

void FileSystem::DeleteDirectory(const std::string& path) {
    if (store().RemoveAll(path)) onChanged(path);
}

std::vector<std::string> FileSystem::ListFiles(const std::string& directory) {
    return store().ListFiles(directory);
}

std::string FileSystem::ReadAllBytes(const std::string& path) {
    return store().Read(path, std::string().max_size());
}

std::string FileSystem::ReadAllBytes(const std::string& path, std::size_t maxBytes) {
    return store().Read(path, maxBytes);
}

void FileSystem::WriteAllBytes(const std::string& path, std::string_view bytes) {
    store().Write(path, bytes);
    onChanged(path);
}

void FileSystem::WriteAllBytesAtomic(const std::string& path, std::string_view bytes) {
    // The temporary stays in the same directory: rename is atomic only within one file system.
    FileStore& files = store();
    // Saves replace their files many times a second: the temporary's name keeps its storage.
    thread_local std::string temporary;
    temporary.assign(path).append(".tmp");
    try {
        files.Write(temporary, bytes);
        files.Rename(temporary, path);
    } catch (...) {
        // The failure that matters is the one being thrown; a temporary that will not go either
        // is overwritten by the next attempt.
        try {
            if (files.IsFile(temporary)) files.Remove(temporary);
        } catch (const FileSystemError&) {
        }
        throw;
    }
    onChanged(path);
}

void FileSystem::DeleteFile(const std::string& path) {
    store().Remove(path);
    onChanged(path);
}

}  // namespace Engine
