#pragma once

#include <string>
#include <type_traits>

#include "engine/core/Errors.h"
#include "engine/core/Object.h"
#include "engine/core/TypeName.h"

namespace Engine {

// The untyped part of every Ref, so that field visitors and copies can re-point references
// without knowing their target type.
class RefBase {
public:
    Object* object() const { return ObjectRegistry::Resolve(_handle); }
    ObjectHandle handle() const { return _handle; }
    // Set by the field list so that an error can say which field was empty.
    const char* fieldName() const { return _field; }
    void fieldName(const char* name) { _field = name; }
    // Points this reference at `target`, which the caller has checked is of the right type
    // (field re-pointing and loading use FieldVisitor::RefTarget).
    void RebindUnchecked(const Object* target) { _handle = target ? target->handle() : ObjectHandle{}; }

protected:
    RefBase() = default;
    explicit RefBase(const Object* o) : _handle(o ? o->handle() : ObjectHandle{}) {}
    void Assign(const RefBase& other) { _handle = other._handle; }
    [[noreturn]] void ThrowEmpty(std::string_view typeName) const;

    ObjectHandle _handle;
    const char* _field = nullptr;
};

// A weak reference to a game object or a component. It reads as empty once its target is
// destroyed; dereferencing an empty one throws MissingReferenceError naming the type and field.
template <class T>
class Ref : public RefBase {
public:
    using Target = T;

    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : RefBase(target) {}
    Ref(T& target) : RefBase(&target) {}
    template <class U, class = std::enable_if_t<std::is_base_of_v<T, U> && !std::is_same_v<T, U>>>
    Ref(const Ref<U>& other) {
        _handle = other.handle();
    }
    Ref(const Ref& other) : RefBase(other) {}
    // Assignment moves the target only: the field name belongs to the field being assigned.
    Ref& operator=(const Ref& other) {
        Assign(other);
        return *this;
    }

    T* get() const { return static_cast<T*>(object()); }
    explicit operator bool() const { return object() != nullptr; }
    T* operator->() const { return &Value(); }
    T& operator*() const { return Value(); }
    [[nodiscard]] T& Value() const {
        if (T* t = get()) return *t;
        ThrowEmpty(QualifiedTypeName<T>());
    }

    template <class U>
    friend bool operator==(const Ref& a, const Ref<U>& b) {
        return a.get() == b.get();
    }
    friend bool operator==(const Ref& a, std::nullptr_t) { return a.get() == nullptr; }
    friend bool operator==(const Ref& a, const T* b) { return a.get() == b; }
};

template <class T>
struct IsRef : std::false_type {};
template <class T>
struct IsRef<Ref<T>> : std::true_type {};

}  // namespace Engine
