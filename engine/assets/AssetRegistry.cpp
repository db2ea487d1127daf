/*
 * Keeps the asset classes in one named table and passes adding and lookup, with its error texts,
 * on to it.
 */
#include "engine/assets/AssetRegistry.h"

#include "engine/assets/detail/NamedTypes.h"

namespace Engine {

namespace {

NamedTypes<AssetRegistry::Entry>& assetTable() {
    // Built on first use, so a class added during static initialisation finds the table ready
    // whatever order the source files start in.
    static NamedTypes<AssetRegistry::Entry> types("asset");
    return types;
}

}  // namespace

void AssetRegistry::Add(const Entry& entry) {
    assetTable().Add(entry.qualifiedName, entry);
}

const AssetRegistry::Entry* AssetRegistry::Find(std::string_view name, std::string* error) {
    return assetTable().Find(name, error);
}

std::string AssetRegistry::ContentName(std::string_view qualifiedName) {
    return assetTable().ContentName(qualifiedName);
}

std::vector<const AssetRegistry::Entry*> AssetRegistry::All() {
    std::vector<const Entry*> out;
    for (const auto& item : assetTable().all()) out.push_back(&item.second);
    return out;
}

}  // namespace Engine
