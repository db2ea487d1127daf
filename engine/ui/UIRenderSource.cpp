#include "engine/ui/detail/UIRenderSource.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Atlas.h"
#include "engine/ui/Canvas.h"

namespace Engine::UI {

void UIRenderSource::Install() {
    static UIRenderSource source;
    static int layoutHook = 0;
    Renderer::AddSource(&source);
    // Layout runs every frame, drawn or not: headless runs and hit tests need the same rectangles
    // the player sees. Ahead of the renderer's own hook.
    if (!Runtime::HasHook(layoutHook))
        layoutHook = Runtime::AddHook(Phase::Render, -10, &Canvas::UpdateAllLayouts);
}

void UIRenderSource::Collect(DrawList& list) {
    // World canvases hidden by what stands in front of them, then those drawn over everything,
    // then the screen's.
    for (int pass = 0; pass < 3; ++pass) {
        const bool world = pass < 2, onTop = pass == 1;
        _order.clear();
        for (Canvas* c : Canvas::active())
            if ((c->renderMode() == Canvas::RenderMode::WorldSpace) == world &&
                (!world || c->drawOnTop() == onTop))
                _order.push_back(c);
        if (world) {
            // Far to near, so nearer labels blend over farther ones.
            _byDistance.clear();
            for (Canvas* c : _order) {
                Vector3 d = c->transform().position() - list.cameraPosition;
                _byDistance.emplace_back(glm::dot(d, d), c);
            }
            std::sort(_byDistance.begin(), _byDistance.end(),
                      [](const auto& a, const auto& b) { return a.first > b.first; });
            for (std::size_t i = 0; i < _order.size(); ++i) _order[i] = _byDistance[i].second;
        } else {
            std::sort(_order.begin(), _order.end(),
                      [](Canvas* a, Canvas* b) { return Canvas::DrawsBefore(*a, *b); });
        }
        auto first = static_cast<int>(list.uiVertices.size());
        for (Canvas* c : _order) c->Collect(list.uiVertices);
        auto count = static_cast<int>(list.uiVertices.size()) - first;
        if (count > 0) list.uiBatches.push_back({world, onTop, first, count});
    }
    // Taken after collecting: a label laid out while collecting draws its new glyphs into the atlas,
    // and a version read before that would leave them blank on screen until the next frame.
    const Atlas& atlas = Atlas::shared();
    list.uiAtlas = {atlas.pixels().data(), Atlas::size, atlas.version()};
}

}  // namespace Engine::UI
