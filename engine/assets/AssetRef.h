#pragma once

#include "engine/assets/Resources.h"
#include "engine/core/AssetRefBase.h"
#include "engine/core/Errors.h"

namespace Engine {

// A data asset named in content ("levelMissions": ["Level 1 Missions", ...]). It holds the name it
// was given, so writing it back gives the same file.
template <class T>
class AssetRef final : public AssetRefBase {
public:
    AssetRef() = default;
    explicit AssetRef(std::string_view name) { Bind(name); }

    const T* get() const { return static_cast<const T*>(Current()); }
    explicit operator bool() const { return Current() != nullptr; }
    const T& operator*() const { return Value(); }
    const T* operator->() const { return &Value(); }
    const T& Value() const {
        if (!get())
            throw MissingReferenceError(std::string("no ") + std::string(TypeName<T>()) + " asset is set");
        return *get();
    }
    std::string_view assetTypeName() const override { return TypeName<T>(); }

    friend bool operator==(const AssetRef& a, const AssetRef& b) {
        return a.get() == b.get() && a._name == b._name;
    }

private:
    const void* Find(std::string_view name) const override { return Resources::LoadAsset<T>(name); }
    std::uint64_t StoreGeneration() const override { return Resources::generation(); }
};

}  // namespace Engine
