/*
 * Turns a path into an object by looking up its first name among the registered roots and then
 * matching one name per level among the children. Roots have to be registered with Add before Find
 * can reach anything under them, while children are read from the live tree at each call. A name
 * that is missing or shared stops the walk with an error. PathOf goes the other way, from an
 * object up to its root.
 */
#include "engine/assets/ObjectPaths.h"

#include <fmt/format.h>

namespace Engine {

void ObjectPaths::Add(GameObject& root) {
    // A second root of the same name keeps the first object and only raises the count, which makes
    // Find refuse the name. The name is the one held at this moment, so a later rename is not
    // noticed.
    auto [it, added] = _roots.try_emplace(root.name(), Root{&root, 0});
    ++it->second.count;
}

GameObject* ObjectPaths::Find(std::string_view path, std::string& error) const {
    std::size_t slash = path.find('/');
    const std::string_view first = path.substr(0, slash);
    auto it = _roots.find(std::string(first));
    if (it == _roots.end()) {
        error = fmt::format("cannot find \"{}\": there is no object named \"{}\"", path, first);
        return nullptr;
    }
    if (it->second.count > 1) {
        error =
            fmt::format("\"{}\" is ambiguous: {} objects are named \"{}\"", path, it->second.count, first);
        return nullptr;
    }
    GameObject* current = it->second.object;
    while (slash != std::string_view::npos) {
        // For "Spawner/Muzzle" the slash is at 7, so the name starts at 8. No further slash is
        // found, the name runs to the end, and the loop stops after this step.
        const std::size_t start = slash + 1;
        slash = path.find('/', start);
        const std::string_view name =
            path.substr(start, slash == std::string_view::npos ? slash : slash - start);
        GameObject* next = nullptr;
        int matches = 0;
        // The scan goes on after a match, since only the full count shows whether the name is
        // unique.
        for (Transform* child : current->transform().children())
            if (child->gameObject().name() == name) {
                next = &child->gameObject();
                ++matches;
            }
        if (matches == 0) {
            error = fmt::format("cannot find \"{}\": \"{}\" has no child named \"{}\"", path, current->name(),
                                name);
            return nullptr;
        }
        if (matches > 1) {
            error = fmt::format("\"{}\" is ambiguous: \"{}\" has {} children named \"{}\"", path,
                                current->name(), matches, name);
            return nullptr;
        }
        current = next;
    }
    return current;
}

Object* ObjectPaths::FindTarget(std::string_view path, const FieldVisitor::RefTarget& target,
                                std::string& error) const {
    GameObject* object = Find(path, error);
    if (!object) return nullptr;
    // The object itself comes before its components, and among these the first accepted one wins.
    if (target.accepts(object)) return object;
    for (const auto& c : object->components())
        if (target.accepts(c.get())) return c.get();
    error = fmt::format("\"{}\" has no {}", path, target.typeName);
    return nullptr;
}

// Builds the path from the end by putting each parent's name in front. It does not check that the
// names are unique, so Find may call the result ambiguous.
std::string ObjectPaths::PathOf(const GameObject& object) {
    std::string path = object.name();
    for (const Transform* t = object.transform().parent(); t; t = t->parent())
        path = t->gameObject().name() + "/" + path;
    return path;
}

}  // namespace Engine
