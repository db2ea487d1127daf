#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/AssetRefBase.h"
#include "engine/core/ContentEventBase.h"
#include "engine/core/FieldRule.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Ref.h"
#include "engine/core/RefTarget.h"
#include "engine/core/TypeName.h"
#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector.h"

namespace Engine {

class FieldVisitor;

namespace Detail {
// A function `const char* const* EnumNames(E)` declared beside the enumeration (found by
// argument-dependent lookup) wins over a specialisation of FieldVisitor::EnumNames<E>.
template <class E>
const char* const* EnumNamesOf(const char* const* specialised) {
    if constexpr (requires(E e) { EnumNames(e); })
        return EnumNames(E{});
    else
        return specialised;
}
}  // namespace Detail

template <class T>
concept HasFields = requires(T& t, FieldVisitor& v) {
    t.Fields(v);
};

// Walks the designer-set fields that a component or record lists in its Fields(Visitor&)
// function: `v("_hp", _hp); v("_target", _target);`. Loading, copying, debug views and tests all
// go through the same list; each kind of visitor overrides the hooks it cares about.
class FieldVisitor {
public:
    virtual ~FieldVisitor() = default;

    // A field with a rule on what a designer may set it to (FieldRule).
    template <class T>
    void operator()(const char* name, T& value, const FieldRule& rule) {
        const FieldRule* outer = _rule;
        _rule = &rule;
        (*this)(name, value);
        _rule = outer;
    }

    template <class T>
    void operator()(const char* name, T& value) {
        using V = std::remove_cv_t<T>;
        if constexpr (std::is_same_v<V, bool>) {
            Bool(name, value);
        } else if constexpr (std::is_same_v<V, int>) {
            Int(name, value);
        } else if constexpr (std::is_same_v<V, float>) {
            Float(name, value);
        } else if constexpr (std::is_same_v<V, std::string>) {
            String(name, value);
        } else if constexpr (std::is_enum_v<V>) {
            auto raw = static_cast<long long>(value);
            Enum(name, raw, Detail::EnumNamesOf<V>(EnumNames<V>()));
            value = static_cast<V>(raw);
        } else if constexpr (std::is_same_v<V, Vector2>) {
            Vec2(name, value);
        } else if constexpr (std::is_same_v<V, Vector3>) {
            Vec3(name, value);
        } else if constexpr (std::is_same_v<V, Vector2Int>) {
            Vec2Int(name, value);
        } else if constexpr (std::is_same_v<V, Vector3Int>) {
            Vec3Int(name, value);
        } else if constexpr (std::is_same_v<V, Color>) {
            ColorField(name, value);
        } else if constexpr (std::is_same_v<V, Quaternion>) {
            QuaternionField(name, value);
        } else if constexpr (std::is_same_v<V, LayerMask>) {
            LayerMaskField(name, value);
        } else if constexpr (IsRef<V>::value) {
            value.fieldName(name);
            RefField(name, value, RefTarget::Of<typename V::Target>());
        } else if constexpr (std::is_base_of_v<AssetRefBase, V>) {
            AssetField(name, value);
        } else if constexpr (std::is_base_of_v<ContentEventBase, V>) {
            value.fieldName(name);
            EventField(name, value);
        } else if constexpr (IsVector<V>::value) {
            std::size_t size = value.size();
            if (BeginList(name, size, true)) {
                value.resize(size);
                for (std::size_t i = 0; i < value.size(); ++i) Element(i, value[i]);
                EndList();
            }
        } else if constexpr (IsArray<V>::value) {
            std::size_t size = value.size();
            if (BeginList(name, size, false)) {
                for (std::size_t i = 0; i < value.size(); ++i) Element(i, value[i]);
                EndList();
            }
        } else if constexpr (HasFields<V>) {
            if (BeginRecord(name)) {
                // A record's own fields carry their own rules, not the one on the record.
                const FieldRule* outer = _rule;
                _rule = nullptr;
                value.Fields(*this);
                _rule = outer;
                EndRecord();
            }
        } else {
            static_assert(sizeof(V) == 0, "this field type cannot be listed in Fields()");
        }
    }

    // Enumerations that want to be read by name give their names, a null-terminated list whose
    // entry i names the value i: by specialising this, or by a function `EnumNames(E)` beside them.
    template <class E>
    static const char* const* EnumNames() {
        return nullptr;
    }

    // What a Ref<T> may point at.
    using RefTarget = Engine::RefTarget;

protected:
    // The rule of the field being visited (and of each element of a list field); null for none.
    const FieldRule* rule() const { return _rule; }

    virtual void Bool(const char*, bool&) {}
    virtual void Int(const char*, int&) {}
    virtual void Float(const char*, float&) {}
    virtual void String(const char*, std::string&) {}
    virtual void Enum(const char*, long long&, const char* const* /*names*/) {}
    virtual void Vec2(const char*, Vector2&) {}
    virtual void Vec3(const char*, Vector3&) {}
    virtual void Vec2Int(const char*, Vector2Int&) {}
    virtual void Vec3Int(const char*, Vector3Int&) {}
    virtual void ColorField(const char*, Color&) {}
    virtual void QuaternionField(const char*, Quaternion&) {}
    virtual void LayerMaskField(const char*, LayerMask&) {}
    virtual void RefField(const char*, RefBase&, const RefTarget&) {}
    virtual void AssetField(const char*, AssetRefBase&) {}
    virtual void EventField(const char*, ContentEventBase&) {}
    // Return false to skip the list. A resizable list (std::vector) is resized to `size` after this
    // returns; a fixed one (std::array) keeps its length whatever `size` becomes.
    virtual bool BeginList(const char*, std::size_t& /*size*/, bool /*resizable*/) { return true; }
    virtual void EndList() {}
    virtual bool BeginRecord(const char*) { return true; }
    virtual void EndRecord() {}

private:
    const FieldRule* _rule = nullptr;

    template <class T>
    struct IsVector : std::false_type {};
    template <class T, class A>
    struct IsVector<std::vector<T, A>> : std::true_type {};
    template <class T>
    struct IsArray : std::false_type {};
    template <class T, std::size_t N>
    struct IsArray<std::array<T, N>> : std::true_type {};

    template <class T>
    void Element(std::size_t, T& value) {
        (*this)(nullptr, value);
    }
    // std::vector<bool> hands out proxies; read through a temporary.
    void Element(std::size_t, std::vector<bool>::reference value) {
        bool b = value;
        (*this)(nullptr, b);
        value = b;
    }
};

}  // namespace Engine
