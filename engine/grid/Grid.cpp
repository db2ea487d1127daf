/*
 * Converts between world points and whole cells in two stages: the object's transform maps world
 * to local space, then the cell size and axis order map local space to cells. Sizes are indexed by
 * cell axis, positions by local axis, and LocalAxes links the two.
 */
#include "engine/grid/Grid.h"

#include <cmath>
#include <string>

#include "engine/core/Errors.h"
#include "engine/core/Transform.h"
#include "engine/reflect/Registration.h"

namespace Engine {

void Grid::cellSize(const Vector3& size) {
    // Written as a negated comparison so that NaN fails it too. Throwing before the assignment
    // leaves the old size in place.
    for (int i = 0; i < 3; ++i)
        if (!(size[i] >= 0.0f) || !std::isfinite(size[i]))
            throw ArgumentError("grid cell size must be finite and not negative, got (" +
                                std::to_string(size.x) + ", " + std::to_string(size.y) + ", " +
                                std::to_string(size.z) + ")");
    _cellSize = size;
}

std::array<int, 3> Grid::LocalAxes() const {
    switch (_axisOrder) {
        case AxisOrder::XYZ: return {0, 1, 2};
        case AxisOrder::XZY: return {0, 2, 1};
        case AxisOrder::YXZ: return {1, 0, 2};
        case AxisOrder::YZX: return {1, 2, 0};
        case AxisOrder::ZXY: return {2, 0, 1};
        case AxisOrder::ZYX: return {2, 1, 0};
    }
    return {0, 1, 2};
}

Vector3Int Grid::LocalToCell(const Vector3& local) const {
    const std::array<int, 3> axes = LocalAxes();
    Vector3Int cell{0};
    // Floor, not a plain cast, which would round -0.5 up into cell 0 instead of -1. Skipping a
    // size of 0 avoids dividing by it.
    for (int i = 0; i < 3; ++i)
        if (_cellSize[i] > 0.0f) cell[i] = static_cast<int>(std::floor(local[axes[i]] / _cellSize[i]));
    return cell;
}

Vector3 Grid::CellToLocalInterpolated(const Vector3& cell) const {
    const std::array<int, 3> axes = LocalAxes();
    Vector3 local{0.0f};
    // With XZY and size (1, 2, 0), cell (3, 4, 7) becomes local (3, 0, 8).
    for (int i = 0; i < 3; ++i) local[axes[i]] = cell[i] * _cellSize[i];
    return local;
}

Vector3Int Grid::WorldToCell(const Vector3& world) const {
    return LocalToCell(transform().InverseTransformPoint(world));
}

Vector3 Grid::CellToWorld(const Vector3Int& cell) const {
    return transform().TransformPoint(CellToLocalInterpolated(Vector3(cell)));
}

Vector3 Grid::GetCellCenterWorld(const Vector3Int& cell) const {
    return transform().TransformPoint(CellToLocalInterpolated(Vector3(cell) + Vector3(0.5f)));
}

void Grid::Fields(FieldVisitor& v) {
    v("_cellSize", _cellSize);
    v("_axisOrder", _axisOrder);
}

HALVORN_COMPONENT(Grid);

}  // namespace Engine
