/*
 * Keeps painted cells in a plain list with at most one entry per cell, searched from the front on
 * each paint or look-up.
 */
#include "engine/grid/Tilemap.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/grid/Grid.h"
#include "engine/reflect/Registration.h"

namespace Engine {

Grid* Tilemap::layoutGrid() const {
    return gameObject().GetComponentInParent<Grid>();
}

void Tilemap::SetTile(const Vector3Int& cell, std::string name) {
    auto at = std::find_if(_tiles.begin(), _tiles.end(), [&cell](const Tile& t) { return t.cell == cell; });
    if (name.empty()) {
        if (at != _tiles.end()) _tiles.erase(at);
    } else if (at != _tiles.end()) {
        // Repainting renames the entry in place, so the cell keeps its position in the order.
        at->name = std::move(name);
    } else {
        _tiles.push_back(Tile{cell, std::move(name)});
    }
}

const std::string& Tilemap::GetTile(const Vector3Int& cell) const {
    // Static because a reference to it is returned and must outlive the call.
    static const std::string none;
    auto at = std::find_if(_tiles.begin(), _tiles.end(), [&cell](const Tile& t) { return t.cell == cell; });
    return at != _tiles.end() ? at->name : none;
}

HALVORN_COMPONENT(Tilemap);

}  // namespace Engine
