#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

#include "engine/assets/ContentError.h"

namespace Engine {

// Files are read into std::map-backed objects: an insertion-ordered object would make parsing a
// hostile file with one huge object quadratic.
using Json = nlohmann::json;
// Written files keep their keys in order, so that fields appear as the code declares them.
using OrderedJson = nlohmann::ordered_json;

// Content files are read whole and parsed into a JSON tree. Files that are too large or nested too
// deeply are refused before the parser sees them, so a broken or hostile file cannot exhaust memory
// or the stack.
namespace JsonDocument {

inline constexpr std::size_t maxFileBytes = 16u * 1024u * 1024u;
inline constexpr int maxDepth = 64;

// `file` names the file in errors. Returns nothing (and adds errors) when the file cannot be used.
std::optional<Json> Read(const std::string& path, const std::string& file, ContentErrors& errors);
std::optional<Json> Parse(std::string_view text, const std::string& file, ContentErrors& errors);

// "line L, column C" of byte `offset` in `text`, both counted from 1.
std::string LineAndColumn(std::string_view text, std::size_t offset);

// A JSON pointer token: "~" and "/" escaped.
std::string PointerToken(std::string_view key);

// A short rendering of a value for "got ..." in messages.
std::string Describe(const Json& value);

}  // namespace JsonDocument

}  // namespace Engine
