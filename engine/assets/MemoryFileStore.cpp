/*
 * Keeps a file tree in memory as two sorted collections, one of file keys with their contents and
 * one of directory keys. Paths are first normalised to absolute keys, so different spellings of a
 * path reach the same entry; the root counts as a directory without being stored. Since keys are
 * sorted, whatever lies below a directory is found by seeking to its prefix and walking on while
 * the prefix matches. Writing needs an existing parent, so CreateDirectories has to come first.
 * Several methods share _key and _otherKey as scratch buffers, so neither keeps its value across
 * calls.
 */
#include "engine/assets/MemoryFileStore.h"

#include "engine/assets/FileSystem.h"

namespace Engine {

namespace {

constexpr std::string_view missing = "No such file or directory";

// Whether every part between slashes is a name: none is empty (no "//", no slash at the end),
// "." or "..". Such a path is its own key, or the key without its leading slash.
bool IsPlain(std::string_view path) {
    std::size_t partStart = !path.empty() && path[0] == '/' ? 1 : 0;
    if (partStart == path.size()) return false;
    // Runs one step past the last character so that the final part is checked too: "/a/" ends in a
    // part of length 0 and is refused.
    for (std::size_t i = partStart; i <= path.size(); ++i) {
        if (i < path.size() && path[i] != '/') continue;
        const std::size_t length = i - partStart;
        if (length == 0) return false;
        // A length of 1 settles the test before the second character is read, which may lie past
        // the end. Names such as ".x" and "..." pass.
        if (length <= 2 && path[partStart] == '.' && (length == 1 || path[partStart + 1] == '.'))
            return false;
        partStart = i + 1;
    }
    return true;
}

// "/a//b/./c/../d/" -> "/a/b/d". The working directory is the root, so "a/b" is "/a/b".
void Normalise(const std::string& path, std::string& key) {
    // Saves pass the same plain path many times a second: it is copied, not taken apart.
    if (IsPlain(path)) {
        if (path[0] == '/') {
            key.assign(path);
        } else {
            key.assign(1, '/');
            key.append(path);
        }
        return;
    }
    key.clear();
    std::string_view rest(path);
    while (!rest.empty()) {
        const auto slash = rest.find('/');
        const std::string_view part = rest.substr(0, slash);
        rest = slash == std::string_view::npos ? std::string_view{} : rest.substr(slash + 1);
        if (part.empty() || part == ".") continue;
        if (part == "..") {
            // Drops the last part: "/a/b" is cut at index 2 and leaves "/a". With the key still
            // empty nothing is erased, so ".." at the root stays there.
            key.erase(key.rfind('/') == std::string::npos ? 0 : key.rfind('/'));
            continue;
        }
        key += '/';
        key += part;
    }
    if (key.empty()) key = '/';
}

std::string Normalise(const std::string& path) {
    std::string key;
    Normalise(path, key);
    return key;
}

// Expects a normalised key. The result can be a view into `key`, so it must not outlive it. "/a/b"
// gives "/a"; "/a" and "/" both give "/".
std::string_view ParentOf(std::string_view key) {
    const auto slash = key.rfind('/');
    return slash == 0 ? "/" : key.substr(0, slash);
}

// What the keys of a directory's entries start with.
std::string ChildPrefix(const std::string& key) {
    // The closing slash keeps "/ab" from counting as an entry of "/a". The root already ends in
    // one, and a second would match no key.
    return key == "/" ? key : key + "/";
}

// The two overloads let one generic walk serve both the directory keys and the file entries.
const std::string& KeyOf(const std::string& key) {
    return key;
}
const std::string& KeyOf(const std::pair<const std::string, std::string>& entry) {
    return entry.first;
}

bool StartsWith(const std::string& s, const std::string& prefix) {
    // Strictly longer, so a match always has a name after the prefix.
    return s.size() > prefix.size() && s.compare(0, prefix.size(), prefix) == 0;
}

}  // namespace

MemoryFileStore::~MemoryFileStore() {
    // Only the store in use hands over to the disk, so that FileSystem is not left with a
    // destroyed object; if another store has been installed since, it stays.
    if (&FileSystem::store() == this) FileSystem::UseDisk();
}

bool MemoryFileStore::IsDirectoryKey(std::string_view key) const {
    return key == "/" || _directories.count(key) > 0;
}

void MemoryFileStore::RequireParent(std::string_view what, const std::string& path,
                                    const std::string& key) const {
    const std::string_view parent = ParentOf(key);
    if (IsDirectoryKey(parent)) return;
    Fail(what, path, _files.count(parent) ? "Not a directory" : missing);
}

bool MemoryFileStore::HasEntriesBelow(const std::string& key) const {
    const std::string prefix = ChildPrefix(key);
    auto any = [&](const auto& keys) {
        // If any key has the prefix, the first one not less than it does, so one lookup answers
        // for the whole collection.
        auto it = keys.lower_bound(prefix);
        return it != keys.end() && StartsWith(KeyOf(*it), prefix);
    };
    return any(_files) || any(_directories);
}

FileStore::Entry MemoryFileStore::EntryAt(const std::string& path) {
    Normalise(path, _key);
    if (_files.count(_key)) return Entry::File;
    return IsDirectoryKey(_key) ? Entry::Directory : Entry::Missing;
}

bool MemoryFileStore::IsFile(const std::string& path) {
    return _files.count(Normalise(path)) > 0;
}

bool MemoryFileStore::IsDirectory(const std::string& path) {
    return IsDirectoryKey(Normalise(path));
}

bool MemoryFileStore::CreateDirectories(const std::string& path) {
    const std::string key = Normalise(path);
    if (_files.count(key)) Fail("cannot create directory", path, "File exists");
    std::vector<std::string> chain;
    // Climbs from the wanted directory to the nearest existing one; the root always ends the loop.
    // With only "/a" present, "/a/b/c" collects "/a/b/c" and "/a/b".
    for (std::string k = key; !IsDirectoryKey(k); k = std::string(ParentOf(k))) {
        if (_files.count(k)) Fail("cannot create directory", path, "Not a directory");
        chain.push_back(k);
    }
    // Inserted only after the whole climb has passed, so a file in the way leaves no directories
    // half made. An empty chain means that the directory already existed.
    for (const std::string& k : chain) _directories.insert(k);
    return !chain.empty();
}

bool MemoryFileStore::RemoveAll(const std::string& path) {
    const std::string key = Normalise(path);
    if (_files.erase(key)) return true;
    if (!IsDirectoryKey(key)) return false;
    const std::string prefix = ChildPrefix(key);
    // The root is not stored, so for it this is false and the result depends on whether anything
    // lay below.
    bool removed = _directories.erase(key) > 0;
    auto eraseBelow = [&](auto& keys) {
        for (auto it = keys.lower_bound(prefix); it != keys.end() && StartsWith(KeyOf(*it), prefix);) {
            it = keys.erase(it);
            removed = true;
        }
    };
    eraseBelow(_files);
    eraseBelow(_directories);
    return removed;
}

std::vector<FileStore::Listed> MemoryFileStore::List(const std::string& directory) {
    const std::string key = Normalise(directory);
    if (!IsDirectoryKey(key))
        Fail("cannot list directory", directory, _files.count(key) ? "Not a directory" : missing);
    const std::string prefix = ChildPrefix(key);
    std::vector<Listed> entries;
    auto add = [&](const auto& keys, Entry entry) {
        for (auto it = keys.lower_bound(prefix); it != keys.end() && StartsWith(KeyOf(*it), prefix); ++it) {
            std::string name = KeyOf(*it).substr(prefix.size());
            // A slash in the remainder means a deeper entry: listing "/a", the key "/a/b/c" leaves
            // "b/c" and is skipped.
            if (name.find('/') == std::string::npos) entries.push_back({std::move(name), entry});
        }
    };
    add(_files, Entry::File);
    add(_directories, Entry::Directory);
    // Files and directories were added as two sorted runs, which have to be merged into one order
    // by name.
    std::sort(entries.begin(), entries.end(),
              [](const Listed& a, const Listed& b) { return a.name < b.name; });
    return entries;
}

std::vector<std::string> MemoryFileStore::ListFiles(const std::string& directory) {
    const std::string key = Normalise(directory);
    if (!IsDirectoryKey(key))
        Fail("cannot list directory", directory, _files.count(key) ? "Not a directory" : missing);
    const std::string prefix = ChildPrefix(key);
    std::vector<std::string> files;
    for (auto it = _files.lower_bound(prefix); it != _files.end() && StartsWith(it->first, prefix); ++it) {
        const std::string name = it->first.substr(prefix.size());
        // Joined to the directory as the caller spelled it, not to its normalised key.
        if (name.find('/') == std::string::npos) files.push_back(FileSystem::Join(directory, name));
    }
    return files;
}

std::string MemoryFileStore::Read(const std::string& path, std::size_t maxBytes, bool /*followLinks*/) {
    const std::string key = Normalise(path);
    auto it = _files.find(key);
    // Relies on Fail not returning, since `it` is dereferenced below.
    if (it == _files.end()) Fail("cannot read", path, IsDirectoryKey(key) ? "Is a directory" : missing);
    if (it->second.size() > maxBytes) Fail("cannot read", path, TooLarge(it->second.size(), maxBytes));
    return it->second;
}

void MemoryFileStore::Write(const std::string& path, std::string_view bytes) {
    Normalise(path, _key);
    if (IsDirectoryKey(_key)) Fail("cannot write", path, "Is a directory");
    RequireParent("cannot write", path, _key);
    auto entry = _files.find(_key);
    if (entry == _files.end()) {
        if (_spareEntry.empty()) {
            entry = _files.emplace(_key, std::string()).first;
        } else {
            // Reuses the map node that Rename took out, giving it the new key. Its old content is
            // still inside until it is replaced or cleared below.
            _spareEntry.key() = _key;
            entry = _files.insert(std::move(_spareEntry)).position;
        }
    }
    std::string& content = entry->second;
    if (_full) {
        // A full store still creates or empties the file before failing, so the previous content
        // is lost. Append differs: it fails before touching anything.
        content.clear();
        Fail("cannot write", path, "No space left on device");
    }
    content.assign(bytes.data(), bytes.size());
}

bool MemoryFileStore::CreateNew(const std::string& path, std::string_view bytes) {
    // Also false when a directory has this path.
    if (EntryAt(path) != Entry::Missing) return false;
    Write(path, bytes);
    return true;
}

bool MemoryFileStore::Overwrite(const std::string& path, std::string_view bytes) {
    if (EntryAt(path) != Entry::File) return false;
    Write(path, bytes);
    return true;
}

void MemoryFileStore::Append(const std::string& path, std::string_view bytes) {
    Normalise(path, _key);
    if (IsDirectoryKey(_key)) Fail("cannot append to", path, "Is a directory");
    RequireParent("cannot append to", path, _key);
    if (_full) Fail("cannot append to", path, "No space left on device");
    _files[_key].append(bytes.data(), bytes.size());
}

bool MemoryFileStore::Exchange(const std::string& first, const std::string& second) {
    Normalise(first, _key);
    Normalise(second, _otherKey);
    auto a = _files.find(_key);
    auto b = _files.find(_otherKey);
    if (a == _files.end() || b == _files.end()) Fail("cannot replace", second, missing);
    a->second.swap(b->second);
    return true;
}

void MemoryFileStore::Rename(const std::string& from, const std::string& to) {
    Normalise(from, _key);
    Normalise(to, _otherKey);
    auto source = _files.find(_key);
    if (source == _files.end()) Fail("cannot replace", to, missing);
    // Must come before the swap and the extraction, which would otherwise take the file itself out
    // of the map. A missing file has already failed by now.
    if (_key == _otherKey) return;
    if (IsDirectoryKey(_otherKey)) Fail("cannot replace", to, "Is a directory");
    RequireParent("cannot replace", to, _otherKey);
    auto target = _files.find(_otherKey);
    if (target == _files.end()) target = _files.emplace(_otherKey, std::string()).first;
    // The target receives the new content and the source node keeps the replaced one. Adding the
    // target leaves `source` valid, as map insertion does not disturb iterators.
    target->second.swap(source->second);
    _spareEntry = _files.extract(source);
}

void MemoryFileStore::Remove(const std::string& path) {
    const std::string key = Normalise(path);
    if (_files.erase(key)) return;
    // The root is never among the stored directories, so it ends up here and gets its own message.
    if (!_directories.count(key))
        Fail("cannot delete", path, key == "/" ? "Device or resource busy" : missing);
    if (HasEntriesBelow(key)) Fail("cannot delete", path, "Directory not empty");
    _directories.erase(key);
}

}  // namespace Engine
