#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace Engine {

// The kinds of asset that a text field can name (FieldRule AssetName): how to tell whether a name
// exists, and where such assets come from, for the content check's messages. Each layer registers
// the kinds it loads from its own .cpp:
//
//     [[maybe_unused]] static const bool spriteNames =
//         AssetNames::Register({"sprite", "sprites/<name>.png", &SpriteExists, &SpriteNames});
class AssetNames {
public:
    struct Kind {
        const char* name;
        const char* source;  // where content keeps them, for messages: "sprites/<name>.png"
        bool (*exists)(std::string_view name);
        std::vector<std::string> (*known)();  // for nearest-name hints; may be null
    };

    static bool Register(const Kind& kind);
    // Null for a kind nobody registered.
    static const Kind* Find(std::string_view kind);
};

}  // namespace Engine
