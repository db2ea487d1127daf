#pragma once

#include <string>
#include <vector>

#include "engine/assets/JsonFieldReader.h"
#include "engine/core/GameObject.h"

namespace Engine {

// Builds object trees from content in two passes, so that a reference may name an object that
// comes later in the file: Fill creates the objects and their components with constructor values;
// ReadFields then loads every component's field values, once all objects of the file exist.
//
// An object: {"name", "active", "layer", "tag", "transform": {"position", "rotation", "scale"},
// "components": [{"type", "enabled", "fields"}], "children": [objects]}, every key optional.
class ObjectTreeReader {
public:
    ObjectTreeReader(const std::string& file, ContentErrors& errors) : _file(file), _errors(errors) {}

    // Fills `object` from the description at `pointer`; children go into the object's scene.
    void Fill(const Json& node, const std::string& pointer, GameObject& object);
    // A scene entry that places a copy of a template: {"template", "name", "active", "transform",
    // "overrides": [{"object", "component", "fields"}]}. The copy is a root of `scene`; overrides
    // are read with the other fields, so they may name anything in the scene. Null on an error.
    GameObject* Place(const Json& node, const std::string& pointer, Scene& scene);
    static bool IsPlacement(const Json& node) { return node.is_object() && node.contains("template"); }
    void ReadFields(RefScope scope);

private:
    struct Pending {
        Component* component;
        const Json* fields;
        std::string pointer;
    };
    void FillKey(std::string_view key, const Json& value, const std::string& at, GameObject& object,
                 bool& active);
    void AddComponents(const Json& list, const std::string& pointer, GameObject& object);
    void AddOverrides(const Json& list, const std::string& pointer, GameObject& copy);
    void Error(std::string location, std::string message) {
        _errors.push_back({_file, std::move(location), std::move(message)});
    }

    const std::string& _file;
    ContentErrors& _errors;
    std::vector<Pending> _pending;
};

}  // namespace Engine
