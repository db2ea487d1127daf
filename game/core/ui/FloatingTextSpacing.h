#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "game/core/ui/FloatingText.h"

namespace Engine {
class Camera;
}

namespace Halvorn::Core::UI {

// Keeps the floating texts on the screen apart. In a crowd dozens of kills land within a few
// pixels of each other, and their numbers printed over one another read as a smear ("+4 5") that
// tells the player nothing. A new text takes the first line at or above its kill that no live
// text covers, so a burst of kills reads as a short column of numbers. When that column is full the
// text is not shown at all: its coins are credited all the same and the counter shows them, and a
// few numbers that can be read beat many that cannot. Every kind of text drifts at the same
// velocity (content/templates), so texts apart when placed stay apart as they rise.
class FloatingTextSpacing {
public:
    // `text` is active with its text set. Moves it clear of the live texts as `eye` sees them and
    // counts it among them; false, leaving it where it is, when there is no room for it.
    bool Place(FloatingText& text, const Engine::Camera& eye);

private:
    std::vector<Engine::Ref<FloatingText>> _live;
};

}  // namespace Halvorn::Core::UI
