#include "engine/ui/UIRenderSource.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Canvas.h"

namespace Engine::UI {

void UIRenderSource::Install() {
    static UIRenderSource source;
    static bool installed = false;
    if (installed) return;
    installed = true;
    Renderer::AddSource(&source);
    // Layout runs every frame, drawn or not: headless runs and hit tests need the same rectangles
    // the player sees. Ahead of the renderer's own hook.
    Runtime::AddHook(Phase::Render, -10, &Canvas::UpdateAllLayouts);
}

void UIRenderSource::Collect(DrawList& list) {
    for (int pass = 0; pass < 2; ++pass) {
        const bool world = pass == 0;
        _order.clear();
        for (Canvas* c : Canvas::active())
            if ((c->renderMode() == Canvas::RenderMode::WorldSpace) == world) _order.push_back(c);
        if (world) {
            Vector3 eye = list.cameraPosition;
            std::sort(_order.begin(), _order.end(), [&](Canvas* a, Canvas* b) {
                Vector3 da = a->transform().position() - eye, db = b->transform().position() - eye;
                return glm::dot(da, da) > glm::dot(db, db);
            });
        } else {
            std::sort(_order.begin(), _order.end(), [](Canvas* a, Canvas* b) { return Canvas::DrawsBefore(*a, *b); });
        }
        auto first = static_cast<int>(list.uiVertices.size());
        for (Canvas* c : _order) c->Collect(list.uiVertices);
        auto count = static_cast<int>(list.uiVertices.size()) - first;
        if (count > 0) list.uiBatches.push_back({world, first, count});
    }
}

}  // namespace Engine::UI
