#pragma once

#include <vector>

#include "engine/assets/JsonDocument.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"

namespace Engine {

// Which tree a file's plain Ref paths are relative to when writing: one template root, a scene, or
// (both null) the templates, as in data assets. Anything else in the templates is written as
// {"template": path}.
struct WriteScope {
    const GameObject* ownRoot = nullptr;
    const Scene* ownScene = nullptr;
};

// Writes field values as JSON in the form JsonFieldReader reads. Floats get their shortest exact
// digits, rotations are written as Euler angles in degrees.
class JsonFieldWriter final : public FieldVisitor {
public:
    explicit JsonFieldWriter(WriteScope scope = {}) : _scope(scope) {}

    template <class Visit>
    OrderedJson Write(Visit&& visit) {
        OrderedJson out = OrderedJson::object();
        _stack.assign(1, &out);
        visit(static_cast<FieldVisitor&>(*this));
        return out;
    }

    // The fields of `value` that differ from those of `defaults`, which the reader fills in anyway.
    template <class Visit, class VisitDefaults>
    OrderedJson WriteChanges(Visit&& visit, VisitDefaults&& visitDefaults) {
        OrderedJson values = Write(visit);
        OmitDefaults(values, Write(visitDefaults));
        return values;
    }

    // Removes every key of `values` whose value equals the one in `defaults`, inside records too.
    static void OmitDefaults(OrderedJson& values, const OrderedJson& defaults);
    static OrderedJson FloatValue(float value);

protected:
    void Bool(const char* name, bool& value) override { Put(name, value); }
    void Int(const char* name, int& value) override { Put(name, value); }
    void Float(const char* name, float& value) override { Put(name, FloatValue(value)); }
    void String(const char* name, std::string& value) override { Put(name, value); }
    void Enum(const char* name, long long& value, const char* const* names) override;
    void Vec2(const char* name, Vector2& value) override;
    void Vec3(const char* name, Vector3& value) override;
    void Vec2Int(const char* name, Vector2Int& value) override;
    void Vec3Int(const char* name, Vector3Int& value) override;
    void ColorField(const char* name, Color& value) override;
    void QuaternionField(const char* name, Quaternion& value) override;
    void LayerMaskField(const char* name, LayerMask& value) override;
    void RefField(const char* name, RefBase& ref, const RefTarget& target) override;
    void AssetField(const char* name, AssetRefBase& asset) override;
    void EventField(const char* name, ContentEventBase& event) override;
    bool BeginList(const char* name, std::size_t& size, bool resizable) override;
    void EndList() override { _stack.pop_back(); }
    bool BeginRecord(const char* name) override;
    void EndRecord() override { _stack.pop_back(); }

private:
    OrderedJson& Put(const char* name, OrderedJson value);
    // A path to `target`'s object as the reader takes it back; `name` is the field, for the error.
    OrderedJson PathValue(const char* name, Object& target) const;

    WriteScope _scope;
    std::vector<OrderedJson*> _stack;
};

}  // namespace Engine
