#pragma once

#include <cstdint>
#include <deque>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Vector.h"
#include "engine/ui/Sprite.h"

namespace Engine::UI {

// The one RGBA texture every UI element samples: sprites and font glyphs side by side, so that a
// whole canvas draws in one batch. Lives in memory; the render backend uploads it whenever
// version() moved on.
class Atlas {
public:
    static constexpr int size = 1024;

    static Atlas& shared();

    // Copies `pixels` (RGBA, rows top to bottom) into a free place. Returns where it went, or
    // nullptr when the atlas is full.
    const Sprite* AddSprite(std::string name, int width, int height, const std::uint8_t* pixels);
    // A sprite added earlier, or loaded from <sprites folder>/<name>.png on first use; nullptr if
    // there is no such picture (a misspelt name in content: logged once, and the text or image
    // around it still draws).
    const Sprite* FindSprite(std::string_view name);
    // Where AddSprite would put a picture of this size (without copying anything); false when full.
    bool Reserve(int width, int height, int& x, int& y);
    // Writes pixels into a region handed out by Reserve.
    void Write(int x, int y, int width, int height, const std::uint8_t* pixels);

    // A texel that is opaque white, for untextured images.
    Vector2 whiteUV() const { return _whiteUV; }
    const std::vector<std::uint8_t>& pixels() const { return _pixels; }
    unsigned version() const { return _version; }
    // Moves on whenever Reset empties the atlas: whoever keeps places in it (a font's glyphs) asks
    // for them again.
    unsigned generation() const { return _generation; }

    // Empties the atlas as at start-up (part of the engine's reset between tests). Every sprite
    // handed out before is gone.
    void Reset();

    // sprites/ of the content folder (Resources::contentFolder).
    static std::string spritesFolder();
    // Whether FindSprite would find `name`, without loading it: added already, or a file in the
    // sprites folder.
    bool HasSprite(std::string_view name) const;

private:
    Atlas();
    void AddWhite();

    std::vector<std::uint8_t> _pixels;
    std::deque<Sprite> _sprites;  // stable addresses for the pointers handed out
    std::map<std::string, const Sprite*, std::less<>> _byName;
    std::map<std::string, bool, std::less<>> _missing;  // names with no picture on disk
    Vector2 _whiteUV{0.0f};
    int _shelfX = 0, _shelfY = 0, _shelfHeight = 0;
    unsigned _version = 1;
    unsigned _generation = 0;
};

}  // namespace Engine::UI
