#include "engine/assets/FileSystem.h"

#include <limits>
#include <random>

#include "engine/assets/detail/DiskFileStore.h"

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

FileStore& FileSystem::disk() {
    return Disk();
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

std::vector<FileStore::Listed> FileSystem::List(const std::string& directory) {
    return store().List(directory);
}

std::vector<std::string> FileSystem::ListFiles(const std::string& directory) {
    return store().ListFiles(directory);
}

std::string FileSystem::ReadAllBytes(const std::string& path) {
    return store().Read(path, std::string().max_size(), true);
}

std::string FileSystem::ReadAllBytes(const std::string& path, std::size_t maxBytes) {
    return store().Read(path, maxBytes, true);
}

std::string FileSystem::ReadOwnFile(const std::string& path, std::size_t maxBytes) {
    return store().Read(path, maxBytes, false);
}

void FileSystem::WriteAllBytes(const std::string& path, std::string_view bytes) {
    store().Write(path, bytes);
    onChanged(path);
}

void FileSystem::AppendAllBytes(const std::string& path, std::string_view bytes) {
    store().Append(path, bytes);
    onChanged(path);
}

namespace {

// A file's temporary, kept between writes: the saves replace their files many times a second.
struct Temporary {
    std::string target;
    std::string path;  // empty until created, and again once it became the file
};

// Temporaries are per file and live beside them: rename is atomic only within one file system.
Temporary& TemporaryOf(FileStore& files, const std::string& target) {
    thread_local std::vector<Temporary> temporaries;
    for (Temporary& temporary : temporaries)
        if (temporary.target == target) return temporary;
    // A program that ended (a crash, a kill) may have left its temporary: the first write here
    // deletes those. Only regular files are listed; anything else at such a name is merely avoided.
    const auto slash = target.rfind('/');
    const std::string directory = slash == std::string::npos ? "." : target.substr(0, slash + 1);
    const std::string prefix = target.substr(slash == std::string::npos ? 0 : slash + 1) + ".tmp-";
    try {
        for (const std::string& file : files.ListFiles(directory))
            if (file.compare(file.rfind('/') + 1, prefix.size(), prefix) == 0) files.Remove(file);
    } catch (const FileSystemError&) {
        // No directory yet, or one that cannot be listed: the write itself will say what is wrong.
    }
    return temporaries.emplace_back(Temporary{target, {}});
}

// A failure said of the file, not of its temporary, whose random name would make every failure
// look like a new one.
FileSystemError Reworded(const FileSystemError& error, const std::string& temporary,
                         const std::string& target) {
    const std::string what = error.what();
    const auto at = temporary.empty() ? std::string::npos : what.find(temporary + ": ");
    if (at == std::string::npos) return error;
    return FileSystemError("cannot replace " + target + ": " + what.substr(at + temporary.size() + 2));
}

void CreateTemporary(FileStore& files, const std::string& target, std::string_view bytes, std::string& path) {
    thread_local std::mt19937 random(std::random_device{}());
    static constexpr char letters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    std::uniform_int_distribution<int> letter(0, static_cast<int>(sizeof letters) - 2);
    for (int attempt = 0; attempt < 100; ++attempt) {
        path.assign(target).append(".tmp-");
        for (int i = 0; i < 8; ++i) path += letters[letter(random)];
        try {
            if (files.CreateNew(path, bytes)) return;
        } catch (const FileSystemError& error) {
            // Cut short (a full disk): it would only be in the way.
            const std::string failed = std::move(path);
            path.clear();
            try {
                if (files.EntryAt(failed) == FileStore::Entry::File) files.Remove(failed);
            } catch (const FileSystemError&) {
            }
            throw Reworded(error, failed, target);
        }
    }
    path.clear();
    FileStore::Fail("cannot replace", target, "every name tried for its temporary is taken");
}

// Puts the filled temporary in the file's place. A file there is swapped with it, where the store
// can, so that the temporary is ready for the next write; otherwise the rename uses it up.
void PutInPlace(FileStore& files, const std::string& target, Temporary& temporary) {
    switch (files.EntryAt(target)) {
        case FileStore::Entry::File:
            if (files.Exchange(temporary.path, target)) return;
            break;
        case FileStore::Entry::Missing: break;
        case FileStore::Entry::Link:
            FileStore::Fail("cannot replace", target,
                            "it is a link, which is never written through; it is left alone");
        case FileStore::Entry::Directory: FileStore::Fail("cannot replace", target, "Is a directory");
        case FileStore::Entry::Other: FileStore::Fail("cannot replace", target, "it is not a regular file");
    }
    files.Rename(temporary.path, target);
    temporary.path.clear();
}

}  // namespace

void FileSystem::WriteAllBytesAtomic(const std::string& path, std::string_view bytes) {
    FileStore& files = store();
    Temporary& temporary = TemporaryOf(files, path);
    try {
        // Gone since the last write (the saves were deleted): a new one, under a new name.
        if (temporary.path.empty() || !files.Overwrite(temporary.path, bytes))
            CreateTemporary(files, path, bytes, temporary.path);
        PutInPlace(files, path, temporary);
    } catch (const FileSystemError& error) {
        throw Reworded(error, temporary.path, path);
    }
    onChanged(path);
}

void FileSystem::DeleteFile(const std::string& path) {
    store().Remove(path);
    onChanged(path);
}

void FileSystem::CopyTree(FileStore& from, const std::string& source, FileStore& to,
                          const std::string& target) {
    to.CreateDirectories(target);
    for (const FileStore::Listed& entry : from.List(source)) {
        const std::string in = Join(source, entry.name);
        const std::string out = Join(target, entry.name);
        if (entry.entry == FileStore::Entry::Directory)
            CopyTree(from, in, to, out);
        else if (entry.entry == FileStore::Entry::File)
            to.Write(out, from.Read(in, std::numeric_limits<std::size_t>::max(), false));
    }
}

}  // namespace Engine
