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

namespace {

std::map<std::string, AssetNames::TextCheck, std::less<>>& TextChecks() {
    static std::map<std::string, AssetNames::TextCheck, std::less<>> checks;
    return checks;
}

}  // namespace

bool AssetNames::Register(const TextCheck& check) {
    TextChecks().insert_or_assign(check.name, check);
    return true;
}

const AssetNames::TextCheck* AssetNames::FindTextCheck(std::string_view kind) {
    auto it = TextChecks().find(kind);
    return it == TextChecks().end() ? nullptr : &it->second;
}

}  // namespace Engine
