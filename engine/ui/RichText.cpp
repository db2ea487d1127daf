/*
 * Splits UTF-8 text into characters, line breaks and sprites, each with the colour in force at
 * that point. With rich text on, Parse tries a tag at each '<'; everything else goes through
 * DecodeUtf8, so an unknown tag or an unreadable colour stays visible as plain text.
 */
#include "engine/ui/detail/RichText.h"

#include <array>
#include <charconv>

namespace Engine::UI {

namespace {

// Needs `i` inside the text. Malformed input yields U+FFFD and moves on one byte, so the caller's
// loop always advances and can pick up at the next valid character.
char32_t DecodeUtf8(std::string_view s, std::size_t& i) {
    auto byte = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
    unsigned char c = byte(i);
    // The lead byte's high bits tell how many bytes follow; -1 marks one that cannot start a
    // character.
    int extra = c < 0x80 ? 0 : (c >> 5) == 0x6 ? 1 : (c >> 4) == 0xE ? 2 : (c >> 3) == 0x1E ? 3 : -1;
    if (extra < 0 || i + static_cast<std::size_t>(extra) >= s.size() + (extra == 0 ? 1 : 0)) {
        ++i;
        return 0xFFFD;
    }
    // Keeps the lead byte's payload bits. For C3 A9 that is 3, and the loop makes (3 << 6) | 0x29
    // = 0xE9.
    char32_t cp = extra == 0 ? c : c & (0x3F >> extra);
    for (int k = 1; k <= extra; ++k) {
        unsigned char next = byte(i + static_cast<std::size_t>(k));
        if ((next & 0xC0) != 0x80) {
            ++i;
            return 0xFFFD;
        }
        cp = (cp << 6) | (next & 0x3F);
    }
    i += static_cast<std::size_t>(extra) + 1;
    return cp;
}

bool ParseHexColor(std::string_view hex, Color& out) {
    if (hex.size() != 6 && hex.size() != 8) return false;
    std::array<float, 4> channels{0, 0, 0, 1};
    for (std::size_t c = 0; c < hex.size() / 2; ++c) {
        unsigned value = 0;
        auto part = hex.substr(c * 2, 2);
        auto [end, ec] = std::from_chars(part.data(), part.data() + 2, value, 16);
        // Both digits must be consumed: from_chars alone would accept "1G" as 1.
        if (ec != std::errc() || end != part.data() + 2) return false;
        channels[c] = static_cast<float>(value) / 255.0f;
    }
    out = {channels[0], channels[1], channels[2], channels[3]};
    return true;
}

std::string_view Unquote(std::string_view v) {
    if (v.size() >= 2 && v.front() == '"' && v.back() == '"') return v.substr(1, v.size() - 2);
    return v;
}

}  // namespace

void RichText::Parse(std::string_view text, Color baseColor, bool richText, std::vector<Item>& out) {
    out.clear();
    // Colour nesting rarely goes deep; a small fixed stack keeps parsing allocation-free.
    std::array<Color, 16> stack{};
    std::size_t depth = 0;
    Color color = baseColor;
    std::size_t i = 0;
    while (i < text.size()) {
        if (richText && text[i] == '<') {
            auto close = text.find('>', i);
            if (close != std::string_view::npos) {
                auto tag = text.substr(i + 1, close - i - 1);
                bool handled = true;
                if (tag.substr(0, 12) == "sprite name=") {
                    out.push_back({Kind::Sprite, 0, Unquote(tag.substr(12)), color, depth > 0});
                } else if (tag.substr(0, 8) == "sprite=\"" || tag.substr(0, 7) == "sprite=") {
                    // Cutting after the '=' leaves an opening quote for Unquote, so quoted and
                    // bare names both work.
                    out.push_back({Kind::Sprite, 0, Unquote(tag.substr(7)), color, depth > 0});
                } else if (tag.substr(0, 7) == "color=#") {
                    Color c;
                    handled = ParseHexColor(Unquote(tag.substr(7)), c);
                    if (handled) {
                        // Past 16 levels the outer colour is not saved, but depth still counts so
                        // that closing tags pair up; closing such a level returns to the base
                        // colour.
                        if (depth < stack.size()) stack[depth] = color;
                        ++depth;
                        color = Color{c.r, c.g, c.b, c.a * baseColor.a};
                    }
                } else if (tag == "/color") {
                    // A closing tag with nothing open is swallowed without effect.
                    if (depth > 0) {
                        --depth;
                        color = depth < stack.size() ? stack[depth] : baseColor;
                    }
                } else if (tag == "br") {
                    out.push_back({Kind::LineBreak, 0, {}, color, depth > 0});
                } else {
                    handled = false;
                }
                if (handled) {
                    i = close + 1;
                    continue;
                }
            }
        }
        // After an unhandled tag only its '<' is consumed here, so in "a<b<br>" the later break is
        // still found. A newline breaks the line with rich text off too.
        char32_t cp = DecodeUtf8(text, i);
        out.push_back({cp == U'\n' ? Kind::LineBreak : Kind::Character, cp, {}, color, depth > 0});
    }
}

}  // namespace Engine::UI
