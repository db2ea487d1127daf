#pragma once

#include <vector>

#include "engine/render/DrawList.h"

namespace Engine::UI {

class Canvas;

// Puts every active canvas, as last laid out, into the frame's draw list: world-space canvases back to front
// in one batch, then screen-space canvases by sorting order in another. All UI samples the one atlas, so that
// is all the batches the UI needs.
class UIRenderSource final : public DrawSource {
public:
    // Adds the UI to the renderer's sources, once.
    static void Install();
    void Collect(DrawList& list) override;

private:
    std::vector<Canvas*> _order;
    std::vector<std::pair<float, Canvas*>> _byDistance;
};

}  // namespace Engine::UI
