#include "engine/core/AssetNames.h"

#include <map>

namespace Engine {

namespace {

std::map<std::string, AssetNames::Kind, std::less<>>& Kinds() {
    static std::map<std::string, AssetNames::Kind, std::less<>> kinds;
    return kinds;
}

}  // namespace

bool AssetNames::Register(const Kind& kind) {
    Kinds().insert_or_assign(kind.name, kind);
    return true;
}

const AssetNames::Kind* AssetNames::Find(std::string_view kind) {
    auto it = Kinds().find(kind);
    return it == Kinds().end() ? nullptr : &it->second;
}

}  // namespace Engine
