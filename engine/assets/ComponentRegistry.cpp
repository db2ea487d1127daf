/*
 * Keeps the component types in one named table under their qualified names, and passes lookups and
 * their error texts on to it.
 */
#include "engine/assets/ComponentRegistry.h"

#include "engine/assets/detail/NamedTypes.h"

namespace Engine {

namespace {

NamedTypes<ComponentRegistry::Entry>& componentTable() {
    // Built on first use, so a type registered during static initialisation finds the table ready
    // whatever order the source files start in.
    static NamedTypes<ComponentRegistry::Entry> types("component");
    return types;
}

}  // namespace

void ComponentRegistry::Add(Entry entry) {
    componentTable().Add(entry.type->qualifiedName, entry);
}

const ComponentRegistry::Entry* ComponentRegistry::Find(std::string_view name, std::string* error) {
    return componentTable().Find(name, error);
}

std::string ComponentRegistry::ContentName(const ComponentType& type) {
    return componentTable().ContentName(type.qualifiedName);
}

std::vector<const ComponentRegistry::Entry*> ComponentRegistry::All() {
    std::vector<const Entry*> out;
    for (const auto& item : componentTable().all()) out.push_back(&item.second);
    return out;
}

}  // namespace Engine
