#pragma once

#include <string>

#include "engine/math/Vector.h"

namespace Engine::UI {

// A picture in the UI atlas: where it sits in the atlas texture and its size in pixels.
struct Sprite {
    std::string name;
    Vector2 uvMin{0.0f};
    Vector2 uvMax{0.0f};
    Vector2 pixelSize{0.0f};
};

}  // namespace Engine::UI
