/*
 * Turns a parsed asset document into field values on an existing object, collecting problems as
 * errors with a file and a location. The type name is resolved and compared with the expected
 * class before the object is touched, because the fields function receives an untyped pointer.
 * LoadAndLog wraps this for a single file and sends the errors to the log.
 */
#include "engine/assets/AssetFile.h"

#include <fmt/format.h>

#include "engine/assets/AssetRegistry.h"
#include "engine/assets/JsonFieldReader.h"
#include "engine/assets/Templates.h"
#include "engine/core/Log.h"

namespace Engine::AssetFile {

const std::string* TypeOf(const Json& document, const std::string& file, ContentErrors& errors) {
    if (!document.is_object()) {
        errors.push_back({file, "",
                          fmt::format("expected an object with \"type\" and \"fields\", got {}",
                                      JsonDocument::Describe(document))});
        return nullptr;
    }
    auto type = document.find("type");
    if (type == document.end() || !type->is_string()) {
        errors.push_back({file, "/type",
                          type == document.end()
                              ? std::string("missing: name the asset's type")
                              : "expected a type name, got " + JsonDocument::Describe(*type)});
        return nullptr;
    }
    // Points into the document, so it is valid only while the document lives unchanged.
    return &type->get_ref<const std::string&>();
}

void ReadFields(const Json& document, const std::string& file, std::string_view qualifiedName, void* asset,
                FieldsFn fields, ContentErrors& errors) {
    const std::string* type = TypeOf(document, file, errors);
    if (!type) return;
    std::string error;
    const AssetRegistry::Entry* entry = AssetRegistry::Find(*type, &error);
    if (!entry) {
        errors.push_back({file, "/type", error});
        return;
    }
    // A file may give a short or a qualified name, so the resolved entry is compared, not the text
    // of the file.
    if (entry->qualifiedName != qualifiedName) {
        errors.push_back(
            {file, "/type",
             fmt::format("expected \"{}\", got \"{}\"", AssetRegistry::ContentName(qualifiedName), *type)});
        return;
    }
    // Unknown keys are reported, but reading goes on so that errors in the fields show in the same
    // run.
    for (const auto& item : document.items())
        if (item.key() != "type" && item.key() != "fields")
            errors.push_back({file, "/" + JsonDocument::PointerToken(item.key()),
                              "unknown key; an asset file has \"type\" and \"fields\""});
    auto values = document.find("fields");
    // Without "fields" the asset keeps the values it already has, and that is no error.
    if (values == document.end()) return;
    JsonFieldReader reader(file, errors, {nullptr, &Templates::paths()});
    reader.Read(*values, "/fields", [&](FieldVisitor& v) { fields(asset, v); });
}

bool LoadAndLog(const std::string& path, std::string_view qualifiedName, void* asset, FieldsFn fields) {
    ContentErrors errors;
    if (auto document = JsonDocument::Read(path, path, errors))
        ReadFields(*document, path, qualifiedName, asset, fields, errors);
    for (const ContentError& e : errors) Log::Error(e.ToString());
    // On false the asset may be partly filled, since fields are read into it directly.
    return errors.empty();
}

}  // namespace Engine::AssetFile
