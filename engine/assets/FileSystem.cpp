#include "engine/assets/FileSystem.h"

#include <fmt/format.h>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>

namespace Engine {

namespace fs = std::filesystem;

namespace {

[[noreturn]] void Fail(const char* what, const std::string& path, int error) {
    throw FileSystemError(std::string(what) + " " + path + ": " + std::strerror(error));
}

[[noreturn]] void Fail(const char* what, const std::string& path, const std::error_code& error) {
    throw FileSystemError(std::string(what) + " " + path + ": " + error.message());
}

void WriteFile(const std::string& path, std::string_view bytes) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) Fail("cannot write", path, errno);
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    const int writeError = errno;
    if (std::fclose(file) != 0 || !written) Fail("cannot write", path, written ? errno : writeError);
}

}  // namespace

std::string FileSystem::Join(std::string_view directory, std::string_view name) {
    std::string path(directory);
    if (!path.empty() && path.back() != '/') path += '/';
    path += name;
    return path;
}

bool FileSystem::FileExists(const std::string& path) {
    std::error_code error;
    return fs::is_regular_file(path, error);
}

bool FileSystem::DirectoryExists(const std::string& path) {
    std::error_code error;
    return fs::is_directory(path, error);
}

void FileSystem::CreateDirectory(const std::string& path) {
    std::error_code error;
    if (fs::create_directories(path, error)) onChanged(path);
    if (error) Fail("cannot create directory", path, error);
}

void FileSystem::DeleteDirectory(const std::string& path) {
    std::error_code error;
    const auto removed = fs::remove_all(path, error);
    if (error) Fail("cannot delete directory", path, error);
    if (removed > 0) onChanged(path);
}

std::vector<std::string> FileSystem::ListFiles(const std::string& directory) {
    std::vector<std::string> files;
    std::error_code error;
    for (fs::directory_iterator it(directory, error), end; !error && it != end; it.increment(error)) {
        std::error_code typeError;
        if (it->is_regular_file(typeError)) files.push_back(it->path().string());
    }
    if (error) Fail("cannot list directory", directory, error);
    return files;
}

namespace {
std::string ReadBytes(const std::string& path, std::size_t maxBytes) {
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) Fail("cannot read", path, errno);
    std::string bytes;
    char buffer[8192];
    std::size_t n = 0;
    while ((n = std::fread(buffer, 1, sizeof buffer, file)) > 0) {
        bytes.append(buffer, n);
        if (bytes.size() > maxBytes) {
            std::fclose(file);
            throw FileSystemError(fmt::format("cannot read {}: it has more than {} bytes", path, maxBytes));
        }
    }
    const bool failed = std::ferror(file) != 0;
    const int readError = errno;
    std::fclose(file);
    if (failed) Fail("cannot read", path, readError);
    return bytes;
}
}  // namespace

std::string FileSystem::ReadAllBytes(const std::string& path) {
    return ReadBytes(path, std::string().max_size());
}

std::string FileSystem::ReadAllBytes(const std::string& path, std::size_t maxBytes) {
    std::error_code error;
    const fs::file_status status = fs::status(path, error);
    if (error) Fail("cannot read", path, error);
    if (!fs::is_regular_file(status)) throw FileSystemError("cannot read " + path + ": it is not a regular file");
    if (const auto size = fs::file_size(path, error); !error && size > maxBytes)
        throw FileSystemError(fmt::format("cannot read {}: it has {} bytes, more than {}", path, size, maxBytes));
    return ReadBytes(path, maxBytes);
}

void FileSystem::WriteAllBytes(const std::string& path, std::string_view bytes) {
    WriteFile(path, bytes);
    onChanged(path);
}

void FileSystem::WriteAllBytesAtomic(const std::string& path, std::string_view bytes) {
    // The temporary stays in the same directory: rename is atomic only within one file system.
    const std::string temporary = path + ".tmp";
    try {
        WriteFile(temporary, bytes);
    } catch (...) {
        std::remove(temporary.c_str());
        throw;
    }
    if (std::rename(temporary.c_str(), path.c_str()) != 0) {
        const int error = errno;
        std::remove(temporary.c_str());
        Fail("cannot replace", path, error);
    }
    onChanged(path);
}

void FileSystem::DeleteFile(const std::string& path) {
    if (std::remove(path.c_str()) != 0) Fail("cannot delete", path, errno);
    onChanged(path);
}

}  // namespace Engine
