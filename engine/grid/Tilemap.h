#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/FieldVisitor.h"
#include "engine/math/Vector.h"

namespace Engine {

class Grid;

// Named tiles painted on the cells of the Grid on this object or its nearest ancestor that has one.
// The tiles are content for the renderer; the layout itself is the grid's.
class Tilemap final : public Component {
public:
    struct Tile {
        Vector3Int cell{0};
        std::string name;

        void Fields(FieldVisitor& v) {
            v("cell", cell);
            v("name", name);
        }
    };

    Tilemap() = default;

    // Null while the object sits under no grid.
    Grid* layoutGrid() const;

    // Painting an empty name clears the cell.
    void SetTile(const Vector3Int& cell, std::string name);
    // The tile's name, or an empty string for an unpainted cell.
    const std::string& GetTile(const Vector3Int& cell) const;
    bool HasTile(const Vector3Int& cell) const { return !GetTile(cell).empty(); }
    void ClearAllTiles() { _tiles.clear(); }
    // Painted cells in the order they were first painted.
    const std::vector<Tile>& tiles() const { return _tiles; }

    void Fields(FieldVisitor& v) override { v("_tiles", _tiles); }

private:
    std::vector<Tile> _tiles;
};

}  // namespace Engine
