#pragma once

#include <stdlib.h>

#include <filesystem>
#include <stdexcept>
#include <string>
#include <system_error>

namespace TestSupport {

// A directory of its own under the system's temporary folder, removed with all it holds when this
// goes out of scope. Its name is made unique on creation, so tests run side by side (two suites, two
// builds, two worktrees) never write into each other's files.
class ScratchDirectory {
public:
    explicit ScratchDirectory(const std::string& prefix) {
        std::string pattern = (std::filesystem::temp_directory_path() / (prefix + "-XXXXXX")).string();
        if (mkdtemp(pattern.data()) == nullptr)
            throw std::runtime_error("cannot create a scratch directory like " + pattern);
        _path = pattern;
    }
    ~ScratchDirectory() {
        std::error_code ignored;
        std::filesystem::remove_all(_path, ignored);
    }
    ScratchDirectory(const ScratchDirectory&) = delete;
    ScratchDirectory& operator=(const ScratchDirectory&) = delete;

    const std::filesystem::path& path() const { return _path; }
    std::string string() const { return _path.string(); }

private:
    std::filesystem::path _path;
};

}  // namespace TestSupport
