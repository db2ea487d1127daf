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

    // A check of a text that names assets inside it (a label's <sprite> tags), used like a kind:
    // AssetName("sprite tags"). `problem` says what is missing, or nothing when all is there.
    struct TextCheck {
        const char* name;
        const char* describe;  // for the field reference: "a text whose <sprite> tags name sprites"
        std::string (*problem)(std::string_view text);
    };
    static bool Register(const TextCheck& check);
    static const TextCheck* FindTextCheck(std::string_view kind);
};

}  // namespace Engine
