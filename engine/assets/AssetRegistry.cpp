#include "engine/assets/AssetRegistry.h"

namespace Engine {

std::map<std::string, AssetRegistry::Entry, std::less<>>& AssetRegistry::entries() {
    static std::map<std::string, Entry, std::less<>> table;
    return table;
}

const AssetRegistry::Entry* AssetRegistry::Find(std::string_view name) {
    auto it = entries().find(name);
    return it == entries().end() ? nullptr : &it->second;
}

}  // namespace Engine
