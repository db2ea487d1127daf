#pragma once

#include <array>
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/FieldVisitor.h"
#include "engine/math/Vector.h"

namespace Engine {

// A regular layout of cells on the object's transform. Cell coordinates are whole numbers; cell
// (0, 0, 0) spans from the object's origin to one cell size along each cell axis, and positions
// below the origin fall in negative cells. The axis order says which local axis each cell axis
// runs along: XZY lays the grid on the ground, cell y running along local z and cell z (layers)
// along local y.
class Grid final : public Component {
public:
    enum class AxisOrder : std::uint8_t { XYZ, XZY, YXZ, YZX, ZXY, ZYX };

    Grid() = default;

    // Per cell axis, in the object's local units. A size of 0 makes that axis a single flat layer:
    // every position lies in cell 0 there, and cell centres sit on the plane.
    Vector3 cellSize() const { return _cellSize; }
    void cellSize(const Vector3& size);  // throws ArgumentError on a negative or non-finite size
    AxisOrder axisOrder() const { return _axisOrder; }
    void axisOrder(AxisOrder order) { _axisOrder = order; }

    // The cell containing a world point, each axis rounded down.
    Vector3Int WorldToCell(const Vector3& world) const;
    // The world position of a cell's corner nearest the grid origin.
    Vector3 CellToWorld(const Vector3Int& cell) const;
    Vector3 GetCellCenterWorld(const Vector3Int& cell) const;

    Vector3Int LocalToCell(const Vector3& local) const;
    // Local position of a point given in (fractional) cells.
    Vector3 CellToLocalInterpolated(const Vector3& cell) const;

    void Fields(FieldVisitor& v) override;

private:
    // For each cell axis, the local axis it runs along.
    std::array<int, 3> LocalAxes() const;

    Vector3 _cellSize{1.0f, 1.0f, 0.0f};
    AxisOrder _axisOrder = AxisOrder::XYZ;
};

template <>
inline const char* const* FieldVisitor::EnumNames<Grid::AxisOrder>() {
    static const char* const names[] = {"XYZ", "XZY", "YXZ", "YZX", "ZXY", "ZYX", nullptr};
    return names;
}

}  // namespace Engine
