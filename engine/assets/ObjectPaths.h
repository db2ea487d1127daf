#pragma once

#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"

namespace Engine {

// Content refers to objects by path: the names from a root object down, joined by "/"
// ("Spawner/Muzzle"). Every name on a path must be unique among its siblings, or the path would
// not say which object it means.
class ObjectPaths {
public:
    void Add(GameObject& root);
    void Clear() { _roots.clear(); }

    // The object at `path`, or null with `error` saying which step failed.
    GameObject* Find(std::string_view path, std::string& error) const;
    // The object at `path`, or its first component, that a Ref of `target` may point at.
    Object* FindTarget(std::string_view path, const FieldVisitor::RefTarget& target,
                       std::string& error) const;

    static std::string PathOf(const GameObject& object);

private:
    struct Root {
        GameObject* object;
        int count;
    };
    std::unordered_map<std::string, Root> _roots;
};

}  // namespace Engine
