/*
 * Keeps the state that the Resources templates share across all asset types: the content root, the
 * tree flag and one clearing function per store. Each typed store registers its function when
 * first used, and Clear runs them all.
 */
#include "engine/assets/Resources.h"

#include "engine/assets/AssetRegistry.h"
#include "engine/core/Application.h"

#include <algorithm>
#include <cctype>
#include <stdexcept>

namespace Engine {

namespace {

struct State {
    std::string root;
    bool treeLoaded = false;
    std::vector<void (*)()> clears;
};

// Made on first call, so it is ready even for callers that run during static initialisation.
State& state() {
    static State s;
    return s;
}

}  // namespace

const std::string& Resources::contentRoot() {
    return state().root;
}
void Resources::contentRoot(std::string root) {
    state().root = std::move(root);
}
const std::string& Resources::contentFolder() {
    return state().root.empty() ? Application::contentPath() : state().root;
}
bool Resources::treeLoaded() {
    return state().treeLoaded;
}
void Resources::treeLoaded(bool value) {
    state().treeLoaded = value;
}

void Resources::OnClear(void (*clear)()) {
    state().clears.push_back(clear);
}

void Resources::Clear() {
    ++s_generation;
    for (auto clear : state().clears) clear();
}

void Resources::RequireDeclared(std::string_view qualifiedName) {
    if (!AssetRegistry::Find(qualifiedName))
        throw std::logic_error(
            std::string(qualifiedName) +
            " is not a declared asset class: declare it with HALVORN_ASSET beside the class");
}

std::string Resources::Key(std::string_view path) {
    // Only the part before the last slash is lowered: "Data/UI/Menu" becomes "data/ui/Menu", and a
    // path without a slash stays as it is.
    std::string key(path);
    const std::size_t slash = key.rfind('/');
    if (slash != std::string::npos)
        std::transform(key.begin(), key.begin() + static_cast<std::ptrdiff_t>(slash), key.begin(),
                       [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return key;
}

}  // namespace Engine
