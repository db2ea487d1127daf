/*
 * Turns the fields named by a visit into a JSON tree that JsonFieldReader can load. Each field
 * method shapes its value and hands it to Put, which stores it in the container on top of _stack;
 * beginning a list or record pushes a new container and ending it pops that again, so the calls
 * must pair up. References become paths chosen by _scope, and one that cannot be expressed throws,
 * which abandons the write. OmitDefaults then works on finished trees and uses no writer state.
 */
#include "engine/assets/JsonFieldWriter.h"

#include <fmt/format.h>
#include <cmath>
#include <cstdlib>

#include "engine/assets/ObjectPaths.h"
#include "engine/assets/Templates.h"
#include "engine/core/Errors.h"
#include "engine/core/Layers.h"
#include "engine/core/Scene.h"
#include "engine/math/FloatText.h"

namespace Engine {

OrderedJson JsonFieldWriter::FloatValue(float value) {
    // JSON numbers cannot hold NaN or infinity, so these go out as strings.
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    // A float widened to double prints as 0.10000000149011612; its own shortest digits read back
    // to the same float and are what a designer typed.
    return std::strtod(ShortestFloatText(value).c_str(), nullptr);
}

namespace {

// Euler angles come back from a quaternion with float noise; a designer wrote 90, not 89.99999.
OrderedJson Angle(float degrees) {
    // Keeps three decimals: 89.99999 becomes 90000 after scaling and rounding, then 90. Something
    // like 359.9996 reaches 360, which the next line folds to 0.
    float rounded = std::round(degrees * 1000.0f) / 1000.0f;
    if (rounded == 360.0f || rounded == 0.0f) rounded = 0.0f;  // also turns -0 into 0
    return JsonFieldWriter::FloatValue(rounded);
}

}  // namespace

// Inside a list the name is ignored and the value appended; inside a record a repeated name
// overwrites the earlier value. The returned reference points into the tree, and BeginList and
// BeginRecord keep its address. That holds because nothing is added to the parent while the child
// is on top of the stack.
OrderedJson& JsonFieldWriter::Put(const char* name, OrderedJson value) {
    OrderedJson& top = *_stack.back();
    if (top.is_array()) {
        top.push_back(std::move(value));
        return top.back();
    }
    OrderedJson& slot = top[name];
    slot = std::move(value);
    return slot;
}

void JsonFieldWriter::Enum(const char* name, long long& value, const char* const* names) {
    if (names && value >= 0) {
        // Walks one name at a time because the list's length is known only by its null end. With
        // names {A, B}, value 1 writes "B", while value 5 stops at the null and is written as the
        // number 5, as negative values are.
        long long i = 0;
        while (names[i] && i < value) ++i;
        if (names[i]) {
            Put(name, names[i]);
            return;
        }
    }
    Put(name, value);
}

void JsonFieldWriter::Vec2(const char* name, Vector2& v) {
    Put(name, OrderedJson::array({FloatValue(v.x), FloatValue(v.y)}));
}

void JsonFieldWriter::Vec3(const char* name, Vector3& v) {
    Put(name, OrderedJson::array({FloatValue(v.x), FloatValue(v.y), FloatValue(v.z)}));
}

void JsonFieldWriter::Vec2Int(const char* name, Vector2Int& v) {
    Put(name, OrderedJson::array({v.x, v.y}));
}

void JsonFieldWriter::Vec3Int(const char* name, Vector3Int& v) {
    Put(name, OrderedJson::array({v.x, v.y, v.z}));
}

void JsonFieldWriter::ColorField(const char* name, Color& c) {
    Put(name, OrderedJson::array({FloatValue(c.r), FloatValue(c.g), FloatValue(c.b), FloatValue(c.a)}));
}

void JsonFieldWriter::QuaternionField(const char* name, Quaternion& q) {
    const Vector3 e = Rotation::EulerAngles(q);
    Put(name, OrderedJson::array({Angle(e.x), Angle(e.y), Angle(e.z)}));
}

OrderedJson JsonFieldWriter::PathValue(const char* name, Object& target) const {
    GameObject* object = dynamic_cast<GameObject*>(&target);
    // A target that is not a GameObject must be a Component, since this cast is unchecked.
    if (!object) object = &static_cast<Component&>(target).gameObject();
    const GameObject& root = object->transform().root().gameObject();
    const bool inTemplates = object->scene() == &Templates::scene();
    // Only one rule applies: ownRoot wins over ownScene, and with both null the templates count as
    // the file's own tree. With ownRoot set, an object under a different template root is
    // therefore not own and gets the {"template": path} form below.
    const bool own = _scope.ownRoot    ? &root == _scope.ownRoot
                     : _scope.ownScene ? object->scene() == _scope.ownScene
                                       : inTemplates;
    if (own) return ObjectPaths::PathOf(*object);
    if (inTemplates) return OrderedJson{{"template", ObjectPaths::PathOf(*object)}};
    throw ArgumentError(
        fmt::format("field {} refers to '{}', which is neither in the file's own tree nor a template",
                    name ? name : "(list element)", object->name()));
}

void JsonFieldWriter::LayerMaskField(const char* name, LayerMask& value) {
    OrderedJson list = OrderedJson::array();
    for (int layer = 0; layer < Layers::count; ++layer)
        if (value.Contains(layer)) {
            const std::string& layerName = Layers::NameOf(layer);
            // A layer without a name is written as its index, which the reader also accepts. An
            // empty mask gives [].
            if (layerName.empty())
                list.push_back(layer);
            else
                list.push_back(layerName);
        }
    Put(name, std::move(list));
}

// An empty reference is written as null, not left out, so that OmitDefaults can still tell it from
// a default that names an object.
void JsonFieldWriter::RefField(const char* name, RefBase& ref, const RefTarget&) {
    if (Object* target = ref.object())
        Put(name, PathValue(name, *target));
    else
        Put(name, nullptr);
}

void JsonFieldWriter::EventField(const char* name, ContentEventBase& event) {
    OrderedJson list = OrderedJson::array();
    for (const EventBinding& b : event.bindings()) {
        Object* target = b.target.get();
        if (!target)
            throw ArgumentError(fmt::format("event {} is bound to {}.{} of '{}', which is gone",
                                            name ? name : "", b.component, b.method, b.objectName));
        OrderedJson entry{
            {"object", PathValue(name, *target)}, {"component", b.component}, {"method", b.method}};
        // The argument key is left out when the binding passes on the raised value or holds no
        // argument. A reference argument that is empty still gets an explicit null.
        if (!b.passRaised && !std::holds_alternative<std::monostate>(b.argument))
            std::visit(
                [&](const auto& value) {
                    using V = std::decay_t<decltype(value)>;
                    // The visitor must compile for each type the variant can hold, so the branches
                    // are picked at compile time; floats take FloatValue to keep their short
                    // digits.
                    if constexpr (std::is_same_v<V, float>)
                        entry["argument"] = FloatValue(value);
                    else if constexpr (std::is_same_v<V, Ref<Object>>)
                        entry["argument"] = value ? PathValue(name, *value.get()) : OrderedJson(nullptr);
                    else if constexpr (!std::is_same_v<V, std::monostate>)
                        entry["argument"] = value;
                },
                b.argument);
        list.push_back(std::move(entry));
    }
    Put(name, std::move(list));
}

void JsonFieldWriter::AssetField(const char* name, AssetRefBase& asset) {
    if (asset.empty())
        Put(name, nullptr);
    else
        Put(name, asset.name());
}

// The size is not needed, as the list grows with each element put into it.
bool JsonFieldWriter::BeginList(const char* name, std::size_t&, bool) {
    _stack.push_back(&Put(name, OrderedJson::array()));
    return true;
}

bool JsonFieldWriter::BeginRecord(const char* name) {
    _stack.push_back(&Put(name, OrderedJson::object()));
    return true;
}

// Records are compared key by key, but lists only as a whole: one changed element keeps the full
// list. With values {"a":1,"r":{"x":2,"y":3}} and defaults {"a":1,"r":{"x":2,"y":4}},
// {"r":{"y":3}} remains. A key absent from the defaults stays.
void JsonFieldWriter::OmitDefaults(OrderedJson& values, const OrderedJson& defaults) {
    for (auto it = values.begin(); it != values.end();) {
        auto d = defaults.find(it.key());
        if (d != defaults.end() && it->is_object() && d->is_object()) {
            OmitDefaults(*it, *d);
            // A record left with nothing is dropped too, since a missing key makes the reader keep
            // the constructor's value.
            if (it->empty()) {
                // Erasing invalidates the iterator, so the loop goes on from the one returned and
                // skips the increment.
                it = values.erase(it);
                continue;
            }
        } else if (d != defaults.end() && *it == *d) {
            it = values.erase(it);
            continue;
        }
        ++it;
    }
}

}  // namespace Engine
