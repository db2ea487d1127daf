#pragma once

#include <string>
#include <string_view>

#include "engine/assets/ContentError.h"
#include "engine/assets/JsonDocument.h"
#include "engine/core/FieldVisitor.h"

namespace Engine {

// A typed asset file (data assets, materials, ...): {"type": "MissionDatabase", "fields": {...}}.
// The type is written out so that a checker can read every file without being told what it holds.
namespace AssetFile {

using FieldsFn = void (*)(void* asset, FieldVisitor& visitor);

// The type named by a parsed file, or null with an error added.
const std::string* TypeOf(const Json& document, const std::string& file, ContentErrors& errors);
// Reads the fields of an asset of the class `qualifiedName` from a parsed file; Refs name templates.
void ReadFields(const Json& document, const std::string& file, std::string_view qualifiedName, void* asset,
                FieldsFn fields, ContentErrors& errors);
// Reads the file at `path` into `asset`; logs every error and returns false if there were any.
bool LoadAndLog(const std::string& path, std::string_view qualifiedName, void* asset, FieldsFn fields);

// An asset that computes something from its fields (derived tables) does it in `void OnLoaded()`,
// called once its file has been read.
template <class T>
void Loaded(T& asset) {
    if constexpr (requires { asset.OnLoaded(); }) asset.OnLoaded();
}

}  // namespace AssetFile

}  // namespace Engine
