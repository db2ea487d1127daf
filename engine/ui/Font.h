#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/math/Vector.h"

namespace Engine::UI {

// A TrueType font whose glyphs are rendered on first use into the UI atlas as signed distance
// fields, so one rasterisation serves every label size crisply. Metrics come straight from the
// font file: layout and preferred sizes need no GPU.
class Font {
public:
    struct Glyph {
        // Quad relative to the pen on the baseline, in pixels at `baseSize`.
        Vector2 offset{0.0f};
        Vector2 size{0.0f};
        Vector2 uvMin{0.0f};
        Vector2 uvMax{0.0f};
        float advance = 0.0f;
        bool visible = false;
    };

    static constexpr float baseSize = 48.0f;

    // Throws ArgumentError if the file cannot be read or is not a font.
    explicit Font(const std::string& path);
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    static constexpr const char* defaultName = "DejaVuSans";
    // DejaVu Sans from the content folder (Resources::contentFolder), loaded once.
    static Font& Default();
    // fonts/<name>.ttf in the content folder, loaded once; throws ArgumentError when it cannot be.
    static Font& Named(std::string_view name);
    static std::string FileOf(std::string_view name);

    const std::string& name() const { return _name; }
    // Metrics at `baseSize`: the baseline sits `ascent` below a line's top.
    float ascent() const { return _ascent; }
    float descent() const { return _descent; }  // negative, below the baseline
    float lineHeight() const { return _ascent - _descent + _lineGap; }

    // The glyph of a code point; a code point the font lacks gets the font's missing-glyph box.
    const Glyph& GetGlyph(char32_t codepoint);
    float Kerning(char32_t left, char32_t right) const;

private:
    struct Impl;
    std::unique_ptr<Impl> _impl;
    std::string _name;
    std::unordered_map<char32_t, Glyph> _glyphs;
    // Kerning by pair (left in the high half): the font's tables are searched for a pair only once,
    // and a label that changes its number on every coin asks for the same few pairs each time.
    mutable std::unordered_map<std::uint64_t, float> _kerning;
    unsigned _atlasGeneration = 0;  // of the atlas the glyphs above were drawn into
    float _scale = 1.0f;
    float _ascent = 0.0f, _descent = 0.0f, _lineGap = 0.0f;
};

}  // namespace Engine::UI
