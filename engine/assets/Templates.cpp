#include "engine/assets/Templates.h"

#include "engine/core/AssetNames.h"

namespace Engine {

namespace {

// For text fields that name a template; a Ref to one is checked as a reference anyway.
[[maybe_unused]] const bool templateNames =
    AssetNames::Register({"template", "templates/<name>.json",
                          [](std::string_view name) { return Templates::Find(name) != nullptr; }, nullptr});

}  // namespace

Scene& Templates::scene() {
    // Never destroyed at exit: its objects would unregister from an object registry that static
    // destruction may already have taken down. Content::Unload empties it where that matters.
    static Scene* templates = new Scene("Templates", -1, Scene::Kind::Dormant);
    return *templates;
}

ObjectPaths& Templates::index() {
    static ObjectPaths paths;
    return paths;
}

const ObjectPaths& Templates::paths() {
    return index();
}

GameObject* Templates::Find(std::string_view name) {
    std::string error;
    return name.find('/') == std::string_view::npos ? index().Find(name, error) : nullptr;
}

GameObject& Templates::Create(std::string name) {
    GameObject& root = scene().CreateObject(std::move(name));
    index().Add(root);
    return root;
}

void Templates::Clear() {
    index().Clear();
    scene().DestroyAll();
}

}  // namespace Engine
