#include "engine/ui/UIRenderSource.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Canvas.h"

namespace Engine::UI {

void UIRenderSource::Install() {
    static UIRenderSource source;
    Renderer::AddSource(&source);
}

void UIRenderSource::Collect(DrawList& list) {
    for (int pass = 0; pass < 2; ++pass) {
        const bool world = pass == 0;
        _order.clear();
        for (Canvas* c : Canvas::active())
            if ((c->renderMode() == Canvas::RenderMode::WorldSpace) == world) _order.push_back(c);
        for (Canvas* c : _order) c->UpdateLayout();
        if (world) {
            Vector3 eye = list.cameraPosition;
            std::sort(_order.begin(), _order.end(), [&](Canvas* a, Canvas* b) {
                Vector3 da = a->transform().position() - eye, db = b->transform().position() - eye;
                return glm::dot(da, da) > glm::dot(db, db);
            });
        } else {
            std::stable_sort(_order.begin(), _order.end(),
                             [](Canvas* a, Canvas* b) { return a->sortingOrder() < b->sortingOrder(); });
        }
        auto first = static_cast<int>(list.uiVertices.size());
        for (Canvas* c : _order) c->Collect(list.uiVertices);
        auto count = static_cast<int>(list.uiVertices.size()) - first;
        if (count > 0) list.uiBatches.push_back({world, first, count});
    }
}

}  // namespace Engine::UI
