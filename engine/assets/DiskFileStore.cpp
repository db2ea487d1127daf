/*
 * Carries out file operations on the platform's file system, through std::filesystem for
 * directories and through descriptors where a link must be refused or bytes must land at exact
 * offsets. Fail throws, so code after it can rely on success, while a false return is an answer
 * the caller acts on. Atomic replacement calls Overwrite, or CreateNew when that returns false, to
 * fill a temporary, then Exchange or Rename to put it in place.
 */
#include "engine/assets/detail/DiskFileStore.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <algorithm>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>

namespace Engine {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view isLink = "it is a link, which is never followed here";

// Writes all of `bytes` at the file's start and cuts it to their length; errno tells a failure.
bool WriteWhole(int file, std::string_view bytes) {
    // A write may take fewer bytes than asked, so the loop goes on from where the last one
    // stopped: of 10 bytes, if the first call takes 6, the next writes 4 at offset 6.
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::pwrite(file, bytes.data() + done, bytes.size() - done, static_cast<off_t>(done));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<std::size_t>(n);
    }
    // Needed when the file was longer before: 4 bytes written over a 10-byte file would leave 6
    // old ones behind.
    return ::ftruncate(file, static_cast<off_t>(bytes.size())) == 0;
}

// Closes after a write; the close's own failure (a full disk may only show there) counts too.
void FinishWrite(int file, bool written, std::string_view what, const std::string& path) {
    // Saved first because close can change errno; the close runs after a failed write too, so the
    // descriptor is released either way.
    const int writeError = errno;
    if (::close(file) != 0 || !written)
        FileStore::Fail(what, path, std::strerror(written ? errno : writeError));
}

}  // namespace

FileStore::Entry DiskFileStore::EntryAt(const std::string& path) {
    struct stat status;
    // lstat looks at the name itself, so a link to a file comes back as Link, not File.
    if (::lstat(path.c_str(), &status) != 0) {
        if (errno == ENOENT || errno == ENOTDIR) return Entry::Missing;
        Fail("cannot look at", path, std::strerror(errno));
    }
    if (S_ISLNK(status.st_mode)) return Entry::Link;
    if (S_ISREG(status.st_mode)) return Entry::File;
    return S_ISDIR(status.st_mode) ? Entry::Directory : Entry::Other;
}

// Follows links, unlike EntryAt, and with an error_code a failed look counts as false instead of
// throwing.
bool DiskFileStore::IsFile(const std::string& path) {
    std::error_code error;
    return fs::is_regular_file(path, error);
}

bool DiskFileStore::IsDirectory(const std::string& path) {
    std::error_code error;
    return fs::is_directory(path, error);
}

bool DiskFileStore::CreateDirectories(const std::string& path) {
    std::error_code error;
    const bool created = fs::create_directories(path, error);
    if (error) Fail("cannot create directory", path, error.message());
    return created;
}

bool DiskFileStore::RemoveAll(const std::string& path) {
    std::error_code error;
    const auto removed = fs::remove_all(path, error);
    // Checked before the count is used: on an error remove_all returns the largest value, which
    // would pass for something removed.
    if (error) Fail("cannot delete directory", path, error.message());
    return removed > 0;
}

std::vector<FileStore::Listed> DiskFileStore::List(const std::string& directory) {
    std::vector<Listed> entries;
    std::error_code error;
    // An error ends the loop early, and the check after it tells that from a finished listing. A
    // name deleted meanwhile is listed as Missing.
    for (fs::directory_iterator it(directory, error), end; !error && it != end; it.increment(error))
        entries.push_back({it->path().filename().string(), EntryAt(it->path().string())});
    if (error) Fail("cannot list directory", directory, error.message());
    std::sort(entries.begin(), entries.end(),
              [](const Listed& a, const Listed& b) { return a.name < b.name; });
    return entries;
}

std::vector<std::string> DiskFileStore::ListFiles(const std::string& directory) {
    std::vector<std::string> files;
    std::error_code error;
    for (fs::directory_iterator it(directory, error), end; !error && it != end; it.increment(error)) {
        // Kept apart from the iterator's error, so that one entry whose type cannot be read is
        // skipped while the listing goes on.
        std::error_code typeError;
        if (it->is_regular_file(typeError)) files.push_back(it->path().string());
    }
    if (error) Fail("cannot list directory", directory, error.message());
    return files;
}

std::string DiskFileStore::Read(const std::string& path, std::size_t maxBytes, bool followLinks) {
    std::error_code error;
    if (!followLinks && fs::is_symlink(fs::symlink_status(path, error))) Fail("cannot read", path, isLink);
    const fs::file_status status = fs::status(path, error);
    if (error) Fail("cannot read", path, error.message());
    if (!fs::is_regular_file(status))
        Fail("cannot read", path, fs::is_directory(status) ? "Is a directory" : "it is not a regular file");
    if (const auto size = fs::file_size(path, error); !error && size > maxBytes)
        Fail("cannot read", path, TooLarge(size, maxBytes));
    // Opened without following a link, so that one put there since the look above is refused too.
    const int descriptor = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | (followLinks ? 0 : O_NOFOLLOW));
    if (descriptor < 0)
        Fail("cannot read", path, errno == ELOOP ? std::string(isLink) : std::strerror(errno));
    // From here the stream owns the descriptor and fclose closes both; only when fdopen fails must
    // it be closed by hand.
    std::FILE* file = ::fdopen(descriptor, "rb");
    if (!file) {
        ::close(descriptor);
        Fail("cannot read", path, std::strerror(errno));
    }
    std::string bytes;
    char buffer[8192];
    std::size_t n = 0;
    // The limit is tested after each block, so memory stays bounded: with maxBytes 10000, a second
    // full block makes 16384 bytes and the read is refused.
    while ((n = std::fread(buffer, 1, sizeof buffer, file)) > 0) {
        bytes.append(buffer, n);
        if (bytes.size() > maxBytes) {  // it grew while being read
            std::fclose(file);
            Fail("cannot read", path, TooLarge(bytes.size(), maxBytes));
        }
    }
    const bool failed = std::ferror(file) != 0;
    const int readError = errno;
    std::fclose(file);
    if (failed) Fail("cannot read", path, std::strerror(readError));
    return bytes;
}

void DiskFileStore::Write(const std::string& path, std::string_view bytes) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) Fail("cannot write", path, std::strerror(errno));
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    const int writeError = errno;
    if (std::fclose(file) != 0 || !written)
        Fail("cannot write", path, std::strerror(written ? errno : writeError));
}

bool DiskFileStore::CreateNew(const std::string& path, std::string_view bytes) {
    // O_EXCL makes the check and the creation one step, so a file that already has the name is
    // never opened or changed.
    const int file = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (file < 0) {
        if (errno == EEXIST) return false;
        Fail("cannot write", path, std::strerror(errno));
    }
    FinishWrite(file, WriteWhole(file, bytes), "cannot write", path);
    return true;
}

bool DiskFileStore::Overwrite(const std::string& path, std::string_view bytes) {
    const int file = ::open(path.c_str(), O_WRONLY | O_NOFOLLOW | O_CLOEXEC);
    if (file < 0) {
        // Without O_CREAT a missing file is an error here; like a link or a directory it gives
        // false, and WriteAllBytesAtomic then creates a new temporary.
        if (errno == ENOENT || errno == ELOOP || errno == EISDIR) return false;
        Fail("cannot write", path, std::strerror(errno));
    }
    struct stat status;
    // Asks the open descriptor, not the path, so the answer is about the very file that would be
    // written.
    if (::fstat(file, &status) != 0 || !S_ISREG(status.st_mode)) {
        ::close(file);
        return false;
    }
    FinishWrite(file, WriteWhole(file, bytes), "cannot write", path);
    return true;
}

void DiskFileStore::Append(const std::string& path, std::string_view bytes) {
    // O_APPEND puts each write at the file's current end; WriteWhole would not do, since it starts
    // at offset 0 and cuts the file to the new bytes.
    const int file = ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (file < 0) Fail("cannot append to", path, errno == ELOOP ? std::string(isLink) : std::strerror(errno));
    std::size_t done = 0;
    bool written = true;
    while (written && done < bytes.size()) {
        const ssize_t n = ::write(file, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        written = n > 0;
        if (written) done += static_cast<std::size_t>(n);
    }
    FinishWrite(file, written, "cannot append to", path);
}

bool DiskFileStore::Exchange(const std::string& first, const std::string& second) {
#if defined(__linux__) && !defined(__EMSCRIPTEN__)
    // A replace by rename costs ext4 a flush of the new file's data on every save; swapping the
    // two names does not, and leaves the old content in the temporary for the next write.
    if (::renameat2(AT_FDCWD, first.c_str(), AT_FDCWD, second.c_str(), RENAME_EXCHANGE) == 0) return true;
    if (errno == EINVAL || errno == ENOSYS) return false;  // a file system without the swap
    Fail("cannot replace", second, std::strerror(errno));
#else
    (void)first;
    (void)second;
    // PutInPlace then falls back to Rename, which uses the temporary up, so the next write has to
    // create another.
    return false;
#endif
}

void DiskFileStore::Rename(const std::string& from, const std::string& to) {
    // An existing file at `to` is replaced in one step, so a reader finds the old content or the
    // new.
    if (std::rename(from.c_str(), to.c_str()) != 0) Fail("cannot replace", to, std::strerror(errno));
}

void DiskFileStore::Remove(const std::string& path) {
    if (std::remove(path.c_str()) != 0) Fail("cannot delete", path, std::strerror(errno));
}

}  // namespace Engine
