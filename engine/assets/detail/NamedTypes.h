#pragma once

#include <fmt/format.h>
#include <algorithm>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/NearestNames.h"

namespace Engine {

// Registered classes by the name content gives them: the class name ("Minion"), or the qualified
// name ("Halvorn::Core::Enitities::Minion"), which is needed only when two classes share a name.
template <class Entry>
class NamedTypes {
public:
    explicit NamedTypes(const char* kind) : _kind(kind) {}

    void Add(std::string_view qualifiedName, const Entry& entry) {
        // A second registration of the same class (a line repeated) changes nothing.
        if (!_byQualifiedName.emplace(std::string(qualifiedName), entry).second) return;
        _qualifiedByName[std::string(ClassName(qualifiedName))].emplace_back(qualifiedName);
    }

    // Null when no class has that name; `error` then says why: unknown, or which names to use instead.
    const Entry* Find(std::string_view name, std::string* error = nullptr) const {
        if (auto it = _byQualifiedName.find(name); it != _byQualifiedName.end()) return &it->second;
        auto it = _qualifiedByName.find(name);
        if (it != _qualifiedByName.end() && it->second.size() == 1)
            return &_byQualifiedName.find(it->second[0])->second;
        if (!error) return nullptr;
        if (it == _qualifiedByName.end()) {
            *error = fmt::format("unknown {} type \"{}\"{}", _kind, name, DidYouMean(name, ContentNames()));
        } else {
            std::string names;
            for (const std::string& q : it->second)
                names += fmt::format("{}{}", names.empty() ? "" : " or ", q);
            *error = fmt::format("{} type \"{}\" is ambiguous: use {}", _kind, name, names);
        }
        return nullptr;
    }

    // Every registered class by the name content uses for it, sorted.
    std::vector<std::string> ContentNames() const {
        std::vector<std::string> names;
        for (const auto& entry : _byQualifiedName) names.push_back(ContentName(entry.first));
        std::sort(names.begin(), names.end());
        return names;
    }

    // Every registered class by its qualified name, sorted, with its entry.
    const std::map<std::string, Entry, std::less<>>& all() const { return _byQualifiedName; }

    std::string ContentName(std::string_view qualifiedName) const {
        const std::string_view name = ClassName(qualifiedName);
        auto it = _qualifiedByName.find(name);
        return std::string(it != _qualifiedByName.end() && it->second.size() > 1 ? qualifiedName : name);
    }

private:
    static std::string_view ClassName(std::string_view qualified) {
        const std::size_t colon = qualified.rfind("::");
        return colon == std::string_view::npos ? qualified : qualified.substr(colon + 2);
    }

    const char* _kind;
    std::map<std::string, Entry, std::less<>> _byQualifiedName;
    std::map<std::string, std::vector<std::string>, std::less<>> _qualifiedByName;
};

}  // namespace Engine
