/*
 * Turns live objects back into content JSON by recursion: WriteObject writes one object's own
 * settings, then its components, then calls itself for each child. Values that match a fresh
 * object's are left out, and so are sections that end up empty. WriteTemplate and WriteScene
 * differ in the scope they hand down, which reaches the writer of every component's fields.
 */
#include "engine/assets/ContentWriter.h"

#include <fmt/format.h>

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Layers.h"

namespace Engine::ContentWriter {

namespace {

OrderedJson WriteObject(const GameObject& object, const WriteScope& scope) {
    OrderedJson out = {{"name", object.name()}};
    if (!object.activeSelf()) out["active"] = false;
    if (object.layer() != 0) {
        const std::string& layer = Layers::NameOf(object.layer());
        // A layer without a name is written as its number, so the setting is not lost.
        out["layer"] = layer.empty() ? OrderedJson(object.layer()) : OrderedJson(layer);
    }
    if (object.tag() != "Untagged") out["tag"] = object.tag();

    const Transform& t = object.transform();
    Vector3 position = t.localPosition();
    Quaternion rotation = t.localRotation();
    Vector3 scale = t.localScale();
    Vector3 zero{0.0f}, one{1.0f};
    Quaternion identity = Rotation::identity;
    // Both visitors name the same three fields, so each value is compared with its neutral one: an
    // object that was only moved gets a transform holding position alone.
    OrderedJson transform = JsonFieldWriter().WriteChanges(
        [&](FieldVisitor& v) {
            v("position", position);
            v("rotation", rotation);
            v("scale", scale);
        },
        [&](FieldVisitor& v) {
            v("position", zero);
            v("rotation", identity);
            v("scale", one);
        });
    if (!transform.empty()) out["transform"] = std::move(transform);

    OrderedJson components = OrderedJson::array();
    const auto& list = object.components();
    for (std::size_t i = 1; i < list.size(); ++i) {  // [0] is the Transform
        Component& c = *list[i];
        const std::string type = ComponentRegistry::ContentName(c.type());
        const ComponentRegistry::Entry* entry = ComponentRegistry::Find(type);
        // Throwing here abandons the whole document, so a caller never gets one with a component
        // silently left out.
        if (!entry)
            throw ArgumentError(fmt::format(
                "'{}' has a {}, which is not registered and could not be read back", object.name(), type));
        // A fresh component from the same registry entry supplies the values to compare with, so a
        // changed constructor default changes what is written.
        std::unique_ptr<Component> defaults = entry->create();
        OrderedJson fields = JsonFieldWriter(scope).WriteChanges(
            [&](FieldVisitor& v) { c.Fields(v); }, [&](FieldVisitor& v) { defaults->Fields(v); });
        OrderedJson component = {{"type", type}};
        if (!c.enabled()) component["enabled"] = false;
        if (!fields.empty()) component["fields"] = std::move(fields);
        components.push_back(std::move(component));
    }
    if (!components.empty()) out["components"] = std::move(components);

    OrderedJson children = OrderedJson::array();
    for (const Transform* child : t.children()) children.push_back(WriteObject(child->gameObject(), scope));
    if (!children.empty()) out["children"] = std::move(children);
    return out;
}

}  // namespace

OrderedJson WriteTemplate(const GameObject& root) {
    return WriteObject(root, {&root, nullptr});
}

OrderedJson WriteScene(const Scene& scene) {
    OrderedJson objects = OrderedJson::array();
    // Only the roots are listed here; WriteObject reaches everything below them.
    for (const GameObject* root : scene.GetRootGameObjects())
        objects.push_back(WriteObject(*root, {nullptr, &scene}));
    return {{"index", scene.buildIndex()}, {"objects", std::move(objects)}};
}

std::string ToText(const OrderedJson& document) {
    return document.dump(2) + "\n";
}

}  // namespace Engine::ContentWriter
