#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace Engine {

// Data assets by name and type. Assets registered in memory (tests, tools, content loaded at
// start-up) are found first; LoadAsset gives nullptr when no asset of that name and type exists.
class Resources {
public:
    template <class T>
    static const T* LoadAsset(std::string_view name) {
        auto& store = Store<T>();
        if (auto it = store.find(name); it != store.end()) return it->second.get();
        return nullptr;
    }

    template <class T>
    static T& AddAsset(std::string name, T asset) {
        auto& slot = Store<T>()[std::move(name)];
        slot = std::make_unique<T>(std::move(asset));
        return *slot;
    }

    template <class T>
    static void RemoveAsset(std::string_view name) {
        auto& store = Store<T>();
        if (auto it = store.find(name); it != store.end()) store.erase(it);
    }

private:
    template <class T>
    static std::map<std::string, std::unique_ptr<T>, std::less<>>& Store() {
        static std::map<std::string, std::unique_ptr<T>, std::less<>> store;
        return store;
    }
};

}  // namespace Engine
