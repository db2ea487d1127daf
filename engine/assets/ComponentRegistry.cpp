#include "engine/assets/ComponentRegistry.h"

#include "engine/assets/detail/NamedTypes.h"

namespace Engine {

namespace {

NamedTypes<ComponentRegistry::Entry>& table() {
    static NamedTypes<ComponentRegistry::Entry> types("component");
    return types;
}

}  // namespace

void ComponentRegistry::Add(Entry entry) {
    table().Add(entry.type->qualifiedName, entry);
}

const ComponentRegistry::Entry* ComponentRegistry::Find(std::string_view name, std::string* error) {
    return table().Find(name, error);
}

std::string ComponentRegistry::ContentName(const ComponentType& type) {
    return table().ContentName(type.qualifiedName);
}

std::vector<const ComponentRegistry::Entry*> ComponentRegistry::All() {
    std::vector<const Entry*> out;
    for (const auto& item : table().all()) out.push_back(&item.second);
    return out;
}

}  // namespace Engine
