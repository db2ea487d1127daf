/*
 * Builds scene objects from parsed JSON in two passes. Fill makes one object with its components
 * and children, calling itself for each child, while Place copies a template and applies what the
 * placement changes. Neither reads component fields: they queue them in _pending, and ReadFields
 * reads the queue once the objects exist. Mistakes go to Error with a JSON pointer to the spot,
 * and reading carries on with whatever is still usable, so one pass can report many. The queue
 * points into the JSON and at the components, so both must stay alive and in place until
 * ReadFields has run.
 */
#include "engine/assets/detail/ObjectTreeReader.h"

#include <fmt/format.h>
#include <algorithm>
#include <iterator>

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/ObjectPaths.h"
#include "engine/assets/Templates.h"
#include "engine/core/Layers.h"
#include "engine/core/NearestNames.h"
#include "engine/core/Scene.h"

namespace Engine {

namespace {

std::string Got(const Json& v) {
    return ", got " + JsonDocument::Describe(v);
}

// Keys are read in this order whatever order the file has, so errors come out in it too.
constexpr const char* objectKeys[] = {"name",      "active",     "layer",   "tag",
                                      "transform", "components", "children"};

}  // namespace

void ObjectTreeReader::Fill(const Json& node, const std::string& pointer, GameObject& object) {
    if (!node.is_object()) {
        Error(pointer, "expected an object" + Got(node));
        return;
    }
    // FillKey only records the "active" value here. It is applied at the end, after the components
    // and children have been added, although "active" comes earlier in the key order.
    bool active = true;
    for (const char* key : objectKeys)
        if (auto it = node.find(key); it != node.end())
            FillKey(key, *it, pointer + "/" + key, object, active);
    for (const auto& item : node.items())
        if (std::find(std::begin(objectKeys), std::end(objectKeys), item.key()) == std::end(objectKeys))
            Error(pointer + "/" + JsonDocument::PointerToken(item.key()),
                  "unknown key; an object has name, active, layer, tag, transform, components and children");
    if (!active) object.SetActive(false);
}

// Reads one known key into the object; Fill and Place share it. A value of the wrong kind is
// reported and leaves that property as it was. A key that matches no branch is ignored without an
// error, so the callers must report unknown keys themselves.
void ObjectTreeReader::FillKey(std::string_view key, const Json& v, const std::string& at, GameObject& object,
                               bool& active) {
    if (key == "name") {
        if (v.is_string())
            object.name(v.get<std::string>());
        else
            Error(at, "expected a string" + Got(v));
    } else if (key == "active") {
        if (v.is_boolean())
            active = v.get<bool>();
        else
            Error(at, "expected true or false" + Got(v));
    } else if (key == "layer") {
        // A negative number means no usable layer was read, and the object keeps the one it has.
        if (const int layer = JsonFieldReader(_file, _errors, {}).LayerNumber(v, at); layer >= 0)
            object.layer(layer);
    } else if (key == "tag") {
        if (!v.is_string()) {
            Error(at, "expected a string" + Got(v));
        } else if (const auto& tag = v.get_ref<const std::string&>(); !Layers::IsTag(tag)) {
            Error(at, fmt::format("unknown tag \"{}\"{}; tags are listed in data/ProjectSettings.json", tag,
                                  DidYouMean(tag, Layers::tags())));
        } else {
            object.tag(tag);
        }
    } else if (key == "transform") {
        Transform& t = object.transform();
        // The locals start from the current values, so a part that is not read is written back
        // unchanged. A placed copy that gives only "position" keeps its template's rotation and
        // scale.
        Vector3 position = t.localPosition();
        Quaternion rotation = t.localRotation();
        Vector3 scale = t.localScale();
        // The transform's values read like fields, with the same messages; it has no refs.
        JsonFieldReader(_file, _errors, {}).Read(v, at, [&](FieldVisitor& f) {
            f("position", position);
            f("rotation", rotation);
            f("scale", scale);
        });
        t.localPosition(position);
        t.localRotation(rotation);
        t.localScale(scale);
    } else if (key == "components") {
        if (v.is_array())
            AddComponents(v, at, object);
        else
            Error(at, "expected a list of components" + Got(v));
    } else if (key == "children") {
        if (!v.is_array()) {
            Error(at, "expected a list of objects" + Got(v));
            return;
        }
        for (std::size_t i = 0; i < v.size(); ++i) {
            // The child is made before its JSON is checked. An entry that is no object therefore
            // still leaves a child with the placeholder name "GameObject", along with the error.
            // Parenting it at once also puts it in the same scene as its parent.
            GameObject& child = object.scene()->CreateObject("GameObject", &object.transform());
            Fill(v[i], fmt::format("{}/{}", at, i), child);
        }
    }
}

// Returns null only when the template's name is not a string or is unknown; after other errors the
// copy is still made and returned. The caller must have made sure that "template" is present,
// because at() throws without it.
GameObject* ObjectTreeReader::Place(const Json& node, const std::string& pointer, Scene& scene) {
    static constexpr const char* placementKeys[] = {"template", "name", "active", "transform", "overrides"};
    for (const auto& item : node.items())
        if (std::find(std::begin(placementKeys), std::end(placementKeys), item.key()) ==
            std::end(placementKeys))
            Error(pointer + "/" + JsonDocument::PointerToken(item.key()),
                  "unknown key; a placed template has template, name, active, transform and overrides");
    const Json& name = node.at("template");
    if (!name.is_string()) {
        Error(pointer + "/template", "expected a template name" + Got(name));
        return nullptr;
    }
    const GameObject* original = Templates::Find(name.get<std::string>());
    if (!original) {
        Error(pointer + "/template", fmt::format("no template named \"{}\"", name.get<std::string>()));
        return nullptr;
    }
    GameObject& copy = Instantiate(*original, scene);
    // Starts from the copy's own state, so a placement without "active" keeps what the template
    // gave it.
    bool active = copy.activeSelf();
    // The new name is set before the overrides are looked at, so their error messages show the
    // object's path under that name.
    for (const char* key : {"name", "active", "transform"})
        if (auto it = node.find(key); it != node.end()) FillKey(key, *it, pointer + "/" + key, copy, active);
    if (auto overrides = node.find("overrides"); overrides != node.end()) {
        if (overrides->is_array())
            AddOverrides(*overrides, pointer + "/overrides", copy);
        else
            Error(pointer + "/overrides", "expected a list of overrides" + Got(*overrides));
    }
    if (active != copy.activeSelf()) copy.SetActive(active);
    return &copy;
}

// Queues field changes for components the copy already has; it never adds a component. An entry
// whose object or component cannot be found is skipped whole, and the rest are still handled. An
// unknown key is reported but does not stop its entry.
void ObjectTreeReader::AddOverrides(const Json& list, const std::string& pointer, GameObject& copy) {
    for (std::size_t i = 0; i < list.size(); ++i) {
        const Json& o = list[i];
        const std::string at = fmt::format("{}/{}", pointer, i);
        if (!o.is_object()) {
            Error(at,
                  "expected an override {\"object\": ..., \"component\": ..., \"fields\": {...}}" + Got(o));
            continue;
        }
        for (const auto& item : o.items())
            if (item.key() != "object" && item.key() != "component" && item.key() != "fields")
                Error(at + "/" + JsonDocument::PointerToken(item.key()),
                      "unknown key; an override has object, component and fields");
        // The object by its path below the placed copy; none or "" is the copy itself.
        GameObject* target = &copy;
        if (auto path = o.find("object"); path != o.end()) {
            if (!path->is_string()) {
                Error(at + "/object", "expected a path below the placed template" + Got(*path));
                continue;
            }
            const std::string& p = path->get_ref<const std::string&>();
            // Takes one name per turn. For "Spawner/Muzzle" the first slash is at 7, giving
            // "Spawner" and a new start of 8; no slash follows, so min() yields the length 14,
            // giving "Muzzle", and start 15 ends the loop. An empty path never enters it, and a
            // missing child ends it with a null target.
            for (std::size_t start = 0; target && start < p.size();) {
                const std::size_t slash = std::min(p.find('/', start), p.size());
                Transform* child = target->transform().Find(std::string_view(p).substr(start, slash - start));
                target = child ? &child->gameObject() : nullptr;
                start = slash + 1;
            }
            if (!target) {
                Error(at + "/object", fmt::format("no object \"{}\" below the placed template", p));
                continue;
            }
        }
        auto type = o.find("component");
        if (type == o.end() || !type->is_string()) {
            Error(at + "/component", type == o.end() ? std::string("missing: name the component's type")
                                                     : "expected a component type name" + Got(*type));
            continue;
        }
        std::string error;
        const ComponentRegistry::Entry* entry = ComponentRegistry::Find(type->get<std::string>(), &error);
        if (!entry) {
            Error(at + "/component", error);
            continue;
        }
        Component* component = nullptr;
        // Types are compared by address, so only the exact type matches, not one derived from it.
        // If the object has several components of that type, the first one is changed.
        for (const auto& c : target->components())
            if (&c->type() == entry->type) {
                component = c.get();
                break;
            }
        if (!component) {
            Error(at + "/component",
                  fmt::format("{} has no {}", ObjectPaths::PathOf(*target), type->get<std::string>()));
            continue;
        }
        // Only the fields given here are queued; the component's other values stay as copied from
        // the template.
        if (auto fields = o.find("fields"); fields != o.end())
            _pending.push_back({component, &*fields, at + "/fields"});
    }
}

void ObjectTreeReader::AddComponents(const Json& list, const std::string& pointer, GameObject& object) {
    for (std::size_t i = 0; i < list.size(); ++i) {
        const Json& c = list[i];
        const std::string at = fmt::format("{}/{}", pointer, i);
        if (!c.is_object()) {
            Error(at, "expected a component {\"type\": ..., \"fields\": {...}}" + Got(c));
            continue;
        }
        for (const auto& item : c.items())
            if (item.key() != "type" && item.key() != "enabled" && item.key() != "fields")
                Error(at + "/" + JsonDocument::PointerToken(item.key()),
                      "unknown key; a component has type, enabled and fields");
        auto type = c.find("type");
        if (type == c.end() || !type->is_string()) {
            Error(at + "/type", type == c.end() ? std::string("missing: name the component's type")
                                                : "expected a component type name" + Got(*type));
            continue;
        }
        const std::string& typeName = type->get_ref<const std::string&>();
        // Refused before the registry is asked, so the message can point to the "transform" key
        // instead.
        if (typeName == "Transform") {
            Error(at + "/type", "every object has its Transform: set it with \"transform\" on the object");
            continue;
        }
        std::string error;
        const ComponentRegistry::Entry* entry = ComponentRegistry::Find(typeName, &error);
        if (!entry) {
            Error(at + "/type", error);
            continue;
        }
        // From here on the component stays on the object, even if its "enabled" value or its
        // fields turn out to be wrong.
        Component& component = object.AddComponent(entry->create(), *entry->type);
        if (auto enabled = c.find("enabled"); enabled != c.end()) {
            if (enabled->is_boolean())
                component.enabled(enabled->get<bool>());
            else
                Error(at + "/enabled", "expected true or false" + Got(*enabled));
        }
        if (auto fields = c.find("fields"); fields != c.end())
            _pending.push_back({&component, &*fields, at + "/fields"});
    }
}

// Call this after the Fill and Place calls whose objects the fields may refer to, since a
// reference can name an object that comes later in the content. Entries are read in the order they
// were queued, so when two overrides set the same field, the later one wins.
void ObjectTreeReader::ReadFields(RefScope scope) {
    JsonFieldReader reader(_file, _errors, scope);
    for (const Pending& p : _pending)
        reader.Read(*p.fields, p.pointer, [&](FieldVisitor& v) { p.component->Fields(v); });
    // Drops the pointers into the JSON and the scene, so the reader can be used for another tree.
    _pending.clear();
}

}  // namespace Engine
