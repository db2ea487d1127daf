#include "engine/assets/JsonDocument.h"

#include <fmt/format.h>
#include <system_error>

#include "engine/assets/FileSystem.h"
#include "engine/assets/detail/JsonTreeBuilder.h"

namespace Engine::JsonDocument {

namespace {

// Finds where the nesting first goes past the limit, skipping brackets inside strings.
std::optional<std::size_t> TooDeepAt(std::string_view text) {
    int depth = 0;
    bool inString = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            // Skips the escaped character, so that \" does not end the string.
            if (c == '\\')
                ++i;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            // The 65th open bracket is the first one refused.
            if (++depth > maxDepth) return i;
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return std::nullopt;
}

// nlohmann's message without what only its own code needs: the
// "[json.exception.parse_error.101] parse error at line 1, column 2: " before the detail and the
// "syntax error while parsing value - " inside it. Bytes that are not printable ASCII in what it
// quotes from the file are shown as \xNN, so that a damaged file cannot garble the report.
std::string ParseDetail(const std::string& what) {
    std::string detail = what;
    if (const std::size_t at = detail.find(": "); at != std::string::npos) detail = detail.substr(at + 2);
    if (detail.rfind("syntax error while parsing", 0) == 0)
        if (const std::size_t at = detail.find(" - "); at != std::string::npos)
            detail = detail.substr(at + 3);
    std::string shown;
    for (const char c : detail) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte >= 0x7F)
            shown += fmt::format("\\x{:02X}", byte);
        else
            shown += c;
    }
    return shown;
}

bool Refused(std::size_t size, const std::string& file, ContentErrors& errors) {
    if (size <= maxFileBytes) return false;
    errors.push_back(
        {file, "",
         fmt::format("the file has {} bytes; a content file may have at most {}", size, maxFileBytes)});
    return true;
}

}  // namespace

std::string LineAndColumn(std::string_view text, std::size_t offset) {
    int line = 1;
    std::size_t lineStart = 0;
    for (std::size_t i = 0; i < offset && i < text.size(); ++i)
        if (text[i] == '\n') {
            ++line;
            lineStart = i + 1;
        }
    return fmt::format("line {}, column {}", line, offset - lineStart + 1);
}

std::optional<Json> Parse(std::string_view text, const std::string& file, ContentErrors& errors) {
    if (Refused(text.size(), file, errors)) return std::nullopt;
    if (auto at = TooDeepAt(text)) {
        errors.push_back(
            {file, LineAndColumn(text, *at), fmt::format("nested deeper than {} levels", maxDepth)});
        return std::nullopt;
    }
    Json root;
    JsonTreeBuilder builder(root);
    // The return value is not needed, since the builder keeps the failure and its offset.
    Json::sax_parse(text.begin(), text.end(), &builder);
    if (builder.failed()) {
        // nlohmann counts the offset from 1 and points just past the offending character.
        const std::size_t offset = builder.errorOffset() > 0 ? builder.errorOffset() - 1 : 0;
        errors.push_back({file, LineAndColumn(text, offset), ParseDetail(builder.errorMessage())});
        return std::nullopt;
    }
    // Each repeated key is reported before giving up, so one run shows them together.
    for (const std::string& pointer : builder.duplicateKeys())
        errors.push_back({file, pointer, "the key appears twice in one object: keep one"});
    if (!builder.duplicateKeys().empty()) return std::nullopt;
    return root;
}

std::optional<Json> Read(const std::string& path, const std::string& file, ContentErrors& errors) {
    std::string text;
    try {
        text = FileSystem::ReadAllBytes(path, maxFileBytes);
    } catch (const FileSystemError& error) {
        errors.push_back({file, "", "cannot be read: " + error.reason()});
        return std::nullopt;
    }
    return Parse(text, file, errors);
}

std::string PointerToken(std::string_view key) {
    // One pass over the key keeps an added "~" from being escaped again: "a/b~c" becomes
    // "a~1b~0c".
    std::string token;
    token.reserve(key.size());
    for (char c : key) {
        if (c == '~')
            token += "~0";
        else if (c == '/')
            token += "~1";
        else
            token += c;
    }
    return token;
}

std::string Describe(const Json& value) {
    constexpr std::size_t longest = 60;
    std::string text = value.dump();
    // Counts bytes: a text of 61 is cut to 57 plus three dots, while one of 60 stays whole.
    if (text.size() > longest) text = text.substr(0, longest - 3) + "...";
    return text;
}

}  // namespace Engine::JsonDocument
