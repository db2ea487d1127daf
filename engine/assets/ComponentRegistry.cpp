#include "engine/assets/ComponentRegistry.h"

#include <fmt/format.h>

namespace Engine {

ComponentRegistry::Table& ComponentRegistry::table() {
    static Table t;
    return t;
}

void ComponentRegistry::Add(Entry entry) {
    Table& t = table();
    auto [it, added] = t.byQualifiedName.emplace(std::string(entry.type->qualifiedName), entry);
    if (!added) return;  // registered twice (a header included in two places): one entry is enough
    t.byName[std::string(entry.type->name)].push_back(entry);
}

const ComponentRegistry::Entry* ComponentRegistry::Find(std::string_view name, std::string* error) {
    const Table& t = table();
    if (auto it = t.byQualifiedName.find(name); it != t.byQualifiedName.end()) return &it->second;
    if (auto it = t.byName.find(name); it != t.byName.end()) {
        if (it->second.size() == 1) return &it->second.front();
        if (error) {
            std::string names;
            for (const Entry& e : it->second)
                names += fmt::format("{}{}", names.empty() ? "" : " or ", e.type->qualifiedName);
            *error = fmt::format("component type \"{}\" is ambiguous: use {}", name, names);
        }
        return nullptr;
    }
    if (error) *error = fmt::format("unknown component type \"{}\"", name);
    return nullptr;
}

std::string ComponentRegistry::ContentName(const ComponentType& type) {
    const Table& t = table();
    auto it = t.byName.find(type.name);
    if (it != t.byName.end() && it->second.size() > 1) return std::string(type.qualifiedName);
    return std::string(type.name);
}

}  // namespace Engine
