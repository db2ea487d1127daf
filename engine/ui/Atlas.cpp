/*
 * Packs sprites and other pixel regions into one square RGBA texture held in memory. Space is
 * handed out in shelves, left to right and then downwards, and comes back only when Reset empties
 * everything. FindSprite loads pictures by name on demand through AddSprite, which reserves a
 * place, copies the pixels and records the texture coordinates. Each Write raises the version that
 * tells a backend to upload again.
 */
#include "engine/ui/Atlas.h"

#include <algorithm>
#include <cstring>

#include "engine/assets/FileSystem.h"
#include "engine/assets/Image.h"
#include "engine/assets/Png.h"
#include "engine/assets/Resources.h"
#include "engine/core/Log.h"

namespace Engine::UI {

namespace {
constexpr int padding = 2;  // keeps linear filtering from bleeding a neighbour into the edge
}

Atlas& Atlas::shared() {
    static Atlas atlas;
    return atlas;
}

Atlas::Atlas() : _pixels(static_cast<std::size_t>(size) * size * 4, 0) {
    AddWhite();
}

// Pointers from AddSprite and FindSprite dangle after this. Forgetting the missing names lets
// FindSprite look on disk for them again.
void Atlas::Reset() {
    std::fill(_pixels.begin(), _pixels.end(), std::uint8_t{0});
    _sprites.clear();
    _byName.clear();
    _missing.clear();
    _shelfX = _shelfY = _shelfHeight = 0;
    ++_generation;
    // The version only ever grows, so a backend that uploaded the old pixels uploads these.
    AddWhite();
}

// In an empty atlas the block lands at (1, 1), so whiteUV is 3/1024 on both axes. That is the
// centre of the 4x4 block, where linear filtering blends white texels only.
void Atlas::AddWhite() {
    const std::uint8_t white[4 * 4 * 4] = {
#define W 255, 255, 255, 255
        W, W, W, W, W, W, W, W, W,
        W, W, W, W, W, W, W
#undef W
    };
    int x = 0, y = 0;
    Reserve(4, 4, x, y);
    Write(x, y, 4, 4, white);
    _whiteUV = {(static_cast<float>(x) + 2.0f) / size, (static_cast<float>(y) + 2.0f) / size};
}

// Claims the place as well as finding it, so two calls never return the same region. After the
// white block, a 100x50 picture gets x = 7, y = 1 and moves _shelfX from 6 to 108.
bool Atlas::Reserve(int width, int height, int& x, int& y) {
    if (width + padding > size || height + padding > size) return false;
    // A full row closes for good: the next shelf starts below its tallest entry, and the room left
    // on it is not used again.
    if (_shelfX + width + padding > size) {
        _shelfY += _shelfHeight;
        _shelfX = 0;
        _shelfHeight = 0;
    }
    if (_shelfY + height + padding > size) return false;
    x = _shelfX + padding / 2;
    y = _shelfY + padding / 2;
    _shelfX += width + padding;
    _shelfHeight = std::max(_shelfHeight, height + padding);
    return true;
}

// Does no bounds check: the region must come from Reserve, and `pixels` must hold width * height *
// 4 bytes without gaps between rows.
void Atlas::Write(int x, int y, int width, int height, const std::uint8_t* pixels) {
    for (int row = 0; row < height; ++row)
        std::memcpy(&_pixels[(static_cast<std::size_t>(y + row) * size + static_cast<std::size_t>(x)) * 4],
                    pixels + static_cast<std::size_t>(row) * static_cast<std::size_t>(width) * 4,
                    static_cast<std::size_t>(width) * 4);
    ++_version;
}

const Sprite* Atlas::AddSprite(std::string name, int width, int height, const std::uint8_t* pixels) {
    int x = 0, y = 0;
    if (!Reserve(width, height, x, y)) {
        Log::Error("UI atlas is full; sprite " + name + " is not drawn");
        return nullptr;
    }
    Write(x, y, width, height, pixels);
    // Rows are stored top to bottom, so v grows downwards in the atlas.
    Sprite& s =
        _sprites.emplace_back(Sprite{name,
                                     {static_cast<float>(x) / size, static_cast<float>(y + height) / size},
                                     {static_cast<float>(x + width) / size, static_cast<float>(y) / size},
                                     {static_cast<float>(width), static_cast<float>(height)}});
    // Adding a name again points the lookup at the new sprite; the older one stays in the deque,
    // so pointers to it remain valid until Reset.
    _byName[std::move(name)] = &s;
    return &s;
}

std::string Atlas::spritesFolder() {
    return FileSystem::Join(Resources::contentFolder(), "sprites");
}

// Checks only that the file exists, without decoding it.
bool Atlas::HasSprite(std::string_view name) const {
    return _byName.find(name) != _byName.end() ||
           (!name.empty() &&
            FileSystem::FileExists(FileSystem::Join(spritesFolder(), std::string(name) + ".png")));
}

// A file that fails to decode is recorded as missing too, and stays so until Reset even if the
// file is replaced.
const Sprite* Atlas::FindSprite(std::string_view name) {
    if (auto it = _byName.find(name); it != _byName.end()) return it->second;
    if (name.empty() || _missing.find(name) != _missing.end()) return nullptr;
    std::string path = FileSystem::Join(spritesFolder(), std::string(name) + ".png");
    Engine::Image picture;
    if (FileSystem::FileExists(path) && Png::Decode(FileSystem::ReadAllBytes(path), picture))
        return AddSprite(std::string(name), picture.width, picture.height, picture.pixels.data());
    // Asked for every frame by whoever names it: look on disk, and tell content, only once.
    _missing.emplace(std::string(name), true);
    Log::Warning("UI: no sprite named \"" + std::string(name) + "\" (" + path + ")");
    return nullptr;
}

}  // namespace Engine::UI
