#pragma once

#include "engine/assets/AssetRegistry.h"
#include "engine/assets/JsonFieldWriter.h"
#include "engine/core/Scene.h"
#include "engine/core/TypeName.h"

namespace Engine {

// Writes templates, scenes and typed assets in the content format, leaving out every value that
// equals the constructor's, so that files stay short and a change shows as a one-line diff.
namespace ContentWriter {

OrderedJson WriteTemplate(const GameObject& root);
OrderedJson WriteScene(const Scene& scene);

template <class T>
OrderedJson WriteAsset(const T& asset) {
    // The writer only reads the fields it visits.
    T& values = const_cast<T&>(asset);
    T defaults{};
    OrderedJson fields = JsonFieldWriter().WriteChanges([&](FieldVisitor& v) { values.Fields(v); },
                                                        [&](FieldVisitor& v) { defaults.Fields(v); });
    OrderedJson file = {{"type", AssetRegistry::ContentName(QualifiedTypeName<T>())}};
    if (!fields.empty()) file["fields"] = std::move(fields);
    return file;
}

// Indented text with a final line break, the form content files are kept in.
std::string ToText(const OrderedJson& document);

}  // namespace ContentWriter

}  // namespace Engine
