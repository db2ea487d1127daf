/*
 * Opens a TrueType file with stb_truetype and hands out its metrics and glyphs scaled to baseSize.
 * GetGlyph draws a glyph into the shared atlas when it is first asked for and keeps the result
 * until the atlas changes generation. Kerning is cached separately and survives that change,
 * because it holds no atlas coordinates. Named keeps one font per name until the program ends.
 */
#include "engine/ui/Font.h"

#include <stb/stb_truetype.h>

#include <map>

#include "engine/assets/FileSystem.h"
#include "engine/assets/FontFile.h"
#include "engine/assets/Resources.h"
#include "engine/core/AssetNames.h"
#include "engine/core/Errors.h"
#include "engine/core/Log.h"
#include "engine/ui/Atlas.h"

namespace Engine::UI {

namespace {
// Together these spread the distance over the padding: the outline has the value 128, and each
// pixel outwards takes off 128 / 5 = 25.6, reaching 0 five pixels away.
constexpr int sdfPadding = 5;
constexpr unsigned char sdfEdge = 128;
constexpr float sdfDistanceScale = 128.0f / sdfPadding;

[[maybe_unused]] const bool fontNames = AssetNames::Register(
    {"font", "fonts/<name>.ttf",
     [](std::string_view name) { return FileSystem::FileExists(Font::FileOf(name)); }, nullptr});

}  // namespace

struct Font::Impl {
    // stbtt_fontinfo points into these bytes without copying them, so they must stay unchanged for
    // as long as `info` is used.
    std::vector<unsigned char> data;
    stbtt_fontinfo info{};
};

Font::Font(const std::string& path) : _impl(std::make_unique<Impl>()) {
    if (!FileSystem::FileExists(path)) throw ArgumentError("cannot read font " + path);
    const std::string bytes = FileSystem::ReadAllBytes(path);
    // Checked before stb_truetype sees the bytes, because it does not check the offsets it reads
    // from a file.
    if (const auto problem = FontFileProblem(bytes))
        throw ArgumentError("the font " + path + " is damaged: " + *problem);
    _impl->data.assign(bytes.begin(), bytes.end());
    if (!stbtt_InitFont(&_impl->info, _impl->data.data(), 0))
        throw ArgumentError(path + " is not a TrueType font");
    // Keeps the extension. Without a slash find_last_of gives npos, and npos + 1 wraps to 0, so
    // the whole path becomes the name.
    _name = path.substr(path.find_last_of('/') + 1);
    _scale = stbtt_ScaleForPixelHeight(&_impl->info, baseSize);
    int ascent = 0, descent = 0, gap = 0;
    stbtt_GetFontVMetrics(&_impl->info, &ascent, &descent, &gap);
    _ascent = static_cast<float>(ascent) * _scale;
    _descent = static_cast<float>(descent) * _scale;
    _lineGap = static_cast<float>(gap) * _scale;
}

Font::~Font() = default;

Font& Font::Default() {
    return Named(defaultName);
}

Font& Font::Named(std::string_view name) {
    static std::map<std::string, std::unique_ptr<Font>, std::less<>> fonts;
    if (auto it = fonts.find(name); it != fonts.end()) return *it->second;
    // Built before it is inserted: if the constructor throws, no entry is left behind and a later
    // call tries again.
    auto font = std::make_unique<Font>(FileOf(name));
    return *fonts.emplace(std::string(name), std::move(font)).first->second;
}

std::string Font::FileOf(std::string_view name) {
    return FileSystem::Join(Resources::contentFolder(), "fonts/" + std::string(name) + ".ttf");
}

const Font::Glyph& Font::GetGlyph(char32_t codepoint) {
    // A new generation makes the stored atlas coordinates stale. Clearing also ends the life of
    // every Glyph reference returned earlier, so callers should not hold on to them.
    if (const unsigned generation = Atlas::shared().generation(); generation != _atlasGeneration) {
        _glyphs.clear();
        _atlasGeneration = generation;
    }
    if (auto it = _glyphs.find(codepoint); it != _glyphs.end()) return it->second;
    Glyph g;
    int index = stbtt_FindGlyphIndex(&_impl->info, static_cast<int>(codepoint));
    int advance = 0, bearing = 0;
    stbtt_GetGlyphHMetrics(&_impl->info, index, &advance, &bearing);
    g.advance = static_cast<float>(advance) * _scale;
    int w = 0, h = 0, xoff = 0, yoff = 0;
    unsigned char* sdf = stbtt_GetGlyphSDF(&_impl->info, _scale, index, sdfPadding, sdfEdge, sdfDistanceScale,
                                           &w, &h, &xoff, &yoff);
    // stb returns null for a glyph without an outline, such as a space; it keeps its advance but
    // stays invisible.
    if (sdf) {
        std::vector<std::uint8_t> rgba(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4, 255);
        // The colour stays white and only alpha carries the distance.
        for (int i = 0; i < w * h; ++i) rgba[static_cast<std::size_t>(i) * 4 + 3] = sdf[i];
        stbtt_FreeSDF(sdf, nullptr);
        Atlas& atlas = Atlas::shared();
        int x = 0, y = 0;
        if (atlas.Reserve(w, h, x, y)) {
            atlas.Write(x, y, w, h, rgba.data());
            const float s = static_cast<float>(Atlas::size);
            g.visible = true;
            // stb measures y downwards from the baseline; the UI measures it upwards.
            g.offset = {static_cast<float>(xoff), -static_cast<float>(yoff + h)};
            g.size = {static_cast<float>(w), static_cast<float>(h)};
            // Atlas rows are counted from the top of the glyph, so the quad's lower edge takes the
            // larger row, y + h.
            g.uvMin = {static_cast<float>(x) / s, static_cast<float>(y + h) / s};
            g.uvMax = {static_cast<float>(x + w) / s, static_cast<float>(y) / s};
        } else {
            // The glyph is still cached below, invisible but with its advance, so it takes up its
            // room in a line and is not tried again until the generation changes.
            Log::Error("UI atlas is full; some glyphs are not drawn");
        }
    }
    return _glyphs.emplace(codepoint, g).first->second;
}

float Font::Kerning(char32_t left, char32_t right) const {
    const std::uint64_t pair = static_cast<std::uint64_t>(left) << 32 | right;
    if (auto it = _kerning.find(pair); it != _kerning.end()) return it->second;
    const float kerning =
        static_cast<float>(
            stbtt_GetCodepointKernAdvance(&_impl->info, static_cast<int>(left), static_cast<int>(right))) *
        _scale;
    return _kerning.emplace(pair, kerning).first->second;
}

}  // namespace Engine::UI
