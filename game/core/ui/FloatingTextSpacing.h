#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/render/Camera.h"
#include "game/core/ui/FloatingText.h"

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

    struct ScreenBox {
        float left = 0, bottom = 0, right = 0, top = 0;
        bool Overlaps(const ScreenBox& o) const;
    };

private:
    struct Live {
        Engine::Ref<FloatingText> text;
        ScreenBox box;
    };
    // A crowd keeps a hundred texts alive and dozens of kills land in one frame. The live texts
    // move only when the frame's drifts run, so their boxes are worked out once per frame and
    // camera pose, not again for every new text.
    void BoxLiveTexts(const Engine::Camera::ScreenProjection& screen);

    std::vector<Live> _live;
    std::uint64_t _boxedFrame = 0;
    Engine::Camera::ScreenProjection _boxedFor;
};

}  // namespace Halvorn::Core::UI
