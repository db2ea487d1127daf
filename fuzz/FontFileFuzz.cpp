// Font files: whatever the check lets through, the rasteriser must read safely, glyph by glyph.
#include <cstdint>
#include <string>
#include <vector>

#include <stb/stb_truetype.h>

#include "engine/assets/FontFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (Engine::FontFileProblem(std::string(reinterpret_cast<const char*>(data), size))) return 0;
    // stbtt_fontinfo keeps a pointer into this buffer instead of copying it, so the bytes must
    // outlive every call below.
    std::vector<unsigned char> bytes(data, data + size);
    stbtt_fontinfo info{};
    if (!stbtt_InitFont(&info, bytes.data(), 0)) return 0;
    const float scale = stbtt_ScaleForPixelHeight(&info, 48.0f);
    const int other = stbtt_FindGlyphIndex(&info, 'A');
    for (int codepoint = 0; codepoint < 0x500; ++codepoint) {
        // Characters the font lacks map to glyph 0, which is measured like the others.
        const int glyph = stbtt_FindGlyphIndex(&info, codepoint);
        int advance = 0, bearing = 0;
        stbtt_GetGlyphHMetrics(&info, glyph, &advance, &bearing);
        stbtt_GetGlyphKernAdvance(&info, glyph, other);
        // Distance fields cost far more than metrics, so they are built for every 61st codepoint,
        // 21 of the 1280.
        if (codepoint % 61 != 0) continue;
        int w = 0, h = 0, x = 0, y = 0;
        unsigned char* sdf = stbtt_GetGlyphSDF(&info, scale, glyph, 5, 128, 25.6f, &w, &h, &x, &y);
        stbtt_FreeSDF(sdf, nullptr);
    }
    return 0;
}
