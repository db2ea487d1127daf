#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Color.h"

namespace Engine::UI {

// Splits a label's text into what it draws: characters, inline sprites and line breaks, each with
// its colour. Understands <sprite name=X>, <sprite name="X">, <color=#RRGGBB[AA]> ... </color>
// (nested) and <br>. Anything else between angle brackets is ordinary text, so a stray "<" shows.
class RichText {
public:
    enum class Kind { Character, Sprite, LineBreak };
    struct Item {
        Kind kind = Kind::Character;
        char32_t codepoint = 0;
        std::string_view sprite;  // into the parsed text: valid while that text is
        Color color;
        bool tagged = false;  // inside a <color> tag: its colour is the tag's, not the base colour
    };

    // Fills `out` (cleared first, its capacity reused). Invalid UTF-8 bytes become U+FFFD.
    static void Parse(std::string_view text, Color baseColor, bool richText, std::vector<Item>& out);
};

}  // namespace Engine::UI
