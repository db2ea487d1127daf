/*
 * Reduces a directory tree to one number by listing its regular files as relative paths, sorting
 * them, and running each path, size and content through the same rolling hash. The state carries
 * over from file to file, so a rename changes the result as surely as an edit.
 */
#include "apps/halvornctl/simulate/ContentFingerprint.h"

#include <fmt/format.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string_view>
#include <vector>

namespace Simulate {

namespace {

constexpr std::uint64_t kOffset = 14695981039346656037ull;
constexpr std::uint64_t kPrime = 1099511628211ull;

void Mix(std::uint64_t& hash, std::string_view bytes) {
    for (const char c : bytes) {
        // Without the unsigned cast, a negative char would sign-extend and flip the upper bits
        // too.
        hash ^= static_cast<unsigned char>(c);
        hash *= kPrime;
    }
}

}  // namespace

std::string ContentFingerprint::Of(const std::string& root) {
    namespace fs = std::filesystem;
    std::vector<std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(root))
        if (entry.is_regular_file()) files.push_back(fs::relative(entry.path(), root).generic_string());
    // Directory iteration order is unspecified, so the sort keeps equal trees equal.
    std::sort(files.begin(), files.end());
    std::uint64_t hash = kOffset;
    for (const std::string& file : files) {
        std::ifstream in(fs::path(root) / file, std::ios::binary);
        const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        // The path and the length first, so no two trees run together into the same stream.
        Mix(hash, file);
        Mix(hash, fmt::format("\n{}\n", bytes.size()));
        Mix(hash, bytes);
    }
    return fmt::format("{:016x}", hash);
}

}  // namespace Simulate
