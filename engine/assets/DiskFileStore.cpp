/*
 * Carries out the FileStore operations with std::filesystem for queries and directories and with C
 * streams for file contents. The filesystem calls use the overloads that take an error code, so
 * that failures leave through Fail as FileSystemError; the two yes-or-no queries answer false
 * instead.
 */
#include "engine/assets/DiskFileStore.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>

namespace Engine {

namespace fs = std::filesystem;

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
    // On failure remove_all returns the largest value of its type, so the error has to be checked
    // before the count is used.
    const auto removed = fs::remove_all(path, error);
    if (error) Fail("cannot delete directory", path, error.message());
    return removed > 0;
}

std::vector<std::string> DiskFileStore::ListFiles(const std::string& directory) {
    std::vector<std::string> files;
    std::error_code error;
    // A failed increment ends the loop with `error` set, and the check after the loop then throws
    // rather than return a partial list.
    for (fs::directory_iterator it(directory, error), end; !error && it != end; it.increment(error)) {
        // A separate code, so that an entry whose type cannot be read is skipped without stopping
        // the listing.
        std::error_code typeError;
        if (it->is_regular_file(typeError)) files.push_back(it->path().string());
    }
    if (error) Fail("cannot list directory", directory, error.message());
    return files;
}

std::string DiskFileStore::Read(const std::string& path, std::size_t maxBytes) {
    std::error_code error;
    // status follows symbolic links, so a link to a regular file is accepted.
    const fs::file_status status = fs::status(path, error);
    if (error) Fail("cannot read", path, error.message());
    if (!fs::is_regular_file(status))
        Fail("cannot read", path, fs::is_directory(status) ? "Is a directory" : "it is not a regular file");
    // A size that cannot be found is no failure here, because the loop below enforces the limit
    // again. A file of exactly maxBytes passes both tests.
    if (const auto size = fs::file_size(path, error); !error && size > maxBytes)
        Fail("cannot read", path, TooLarge(size, maxBytes));
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) Fail("cannot read", path, std::strerror(errno));
    std::string bytes;
    char buffer[8192];
    std::size_t n = 0;
    while ((n = std::fread(buffer, 1, sizeof buffer, file)) > 0) {
        bytes.append(buffer, n);
        if (bytes.size() > maxBytes) {  // it grew while being read
            std::fclose(file);
            Fail("cannot read", path, TooLarge(bytes.size(), maxBytes));
        }
    }
    const bool failed = std::ferror(file) != 0;
    // Saved before fclose, which may overwrite errno.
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
    // fclose comes first in the condition so that the file is closed even after a failed write. It
    // also flushes buffered bytes, so a full disk may show only here; the reason is then the
    // current errno, otherwise the one saved after fwrite.
    if (std::fclose(file) != 0 || !written)
        Fail("cannot write", path, std::strerror(written ? errno : writeError));
}

void DiskFileStore::Rename(const std::string& from, const std::string& to) {
    if (std::rename(from.c_str(), to.c_str()) != 0) Fail("cannot replace", to, std::strerror(errno));
}

void DiskFileStore::Remove(const std::string& path) {
    if (std::remove(path.c_str()) != 0) Fail("cannot delete", path, std::strerror(errno));
}

}  // namespace Engine
