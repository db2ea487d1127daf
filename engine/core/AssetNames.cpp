#include "engine/core/AssetNames.h"

#include <map>

namespace Engine {

namespace {

// Kinds and text checks are each kept by name, made on first use so that registrations from
// static initialisers find them.
template <class T>
std::map<std::string, T, std::less<>>& Registered() {
    static std::map<std::string, T, std::less<>> entries;
    return entries;
}

template <class T>
const T* FindRegistered(std::string_view name) {
    auto& entries = Registered<T>();
    auto it = entries.find(name);
    return it == entries.end() ? nullptr : &it->second;
}

}  // namespace

bool AssetNames::Register(const Kind& kind) {
    Registered<Kind>().insert_or_assign(kind.name, kind);
    return true;
}

const AssetNames::Kind* AssetNames::Find(std::string_view kind) {
    return FindRegistered<Kind>(kind);
}

bool AssetNames::Register(const TextCheck& check) {
    Registered<TextCheck>().insert_or_assign(check.name, check);
    return true;
}

const AssetNames::TextCheck* AssetNames::FindTextCheck(std::string_view kind) {
    return FindRegistered<TextCheck>(kind);
}

}  // namespace Engine
