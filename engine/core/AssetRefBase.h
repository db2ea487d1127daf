#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace Engine {

// The untyped part of a reference to a data asset by name (AssetRef<T> in engine/assets), so that
// field visitors can read and write it without knowing the asset type.
//
// Like an object reference, it never reads freed memory: the asset store counts every add, replace
// and forget, and a reference that last looked while the count was different looks its name up
// again before answering. An asset that is gone reads as empty; one replaced under the same name
// (content loaded again, a test's stand-in) is the one it then points at.
class AssetRefBase {
public:
    virtual ~AssetRefBase() = default;

    const std::string& name() const { return _name; }
    bool empty() const { return Current() == nullptr; }
    // Points at the asset of this name; false (and empty) when there is none of the right type.
    bool Bind(std::string_view name) {
        _name = std::string(name);
        _seen = StoreGeneration();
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
    virtual std::uint64_t StoreGeneration() const = 0;

    const void* Current() const {
        if (const std::uint64_t generation = StoreGeneration(); generation != _seen) {
            _seen = generation;
            _asset = _name.empty() ? nullptr : Find(_name);
        }
        return _asset;
    }

    std::string _name;

private:
    mutable const void* _asset = nullptr;
    mutable std::uint64_t _seen = 0;
};

}  // namespace Engine
