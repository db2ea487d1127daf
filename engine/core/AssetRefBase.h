#pragma once

#include <string>
#include <string_view>

namespace Engine {

// The untyped part of a reference to a data asset by name (AssetRef<T> in engine/assets), so that
// field visitors can read and write it without knowing the asset type.
class AssetRefBase {
public:
    virtual ~AssetRefBase() = default;

    const std::string& name() const { return _name; }
    bool empty() const { return _asset == nullptr; }
    // Points at the asset of this name; false (and empty) when there is none of the right type.
    bool Bind(std::string_view name) {
        _name = std::string(name);
        _asset = Find(name);
        return _asset != nullptr;
    }
    void Clear() {
        _name.clear();
        _asset = nullptr;
    }
    virtual std::string_view assetTypeName() const = 0;

protected:
    AssetRefBase() = default;
    AssetRefBase(const AssetRefBase&) = default;
    AssetRefBase& operator=(const AssetRefBase&) = default;
    virtual const void* Find(std::string_view name) const = 0;

    std::string _name;
    const void* _asset = nullptr;
};

}  // namespace Engine
