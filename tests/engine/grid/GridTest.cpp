/*
 * Checks how a grid turns world positions into integer cells and cells back into corners or
 * centres, on plain, moved, rotated and flattened layouts. The tests build their grids through one
 * helper that places the object first and then sets cell size and axis order. A small block type
 * layers game placement rules over those conversions: a world position becomes a cell, the cell is
 * clamped to the block, and the clamped cell becomes a centre again. The last test attaches a
 * tilemap below a grid to check which layout it uses.
 */
#include "engine/grid/Grid.h"

#include <algorithm>

#include <gtest/gtest.h>

#include "engine/core/Errors.h"
#include "engine/core/GameObject.h"
#include "engine/grid/Tilemap.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/VectorExpectations.h"

namespace {

using Engine::Grid;
using Engine::Vector2Int;
using Engine::Vector3;
using Engine::Vector3Int;
using TestSupport::ExpectNear;

class GridTest : public EngineTest::EngineFixture {
protected:
    // The returned reference points at a component that lives on the new game object, so callers
    // do not own or delete it. Rotation defaults to zero, which lets tests with an unturned grid
    // write expected world positions by hand.
    static Grid& MakeGrid(const Vector3& position, const Vector3& cellSize, Grid::AxisOrder order,
                          const Vector3& euler = Vector3{0.0f}) {
        Engine::GameObject& go = Engine::GameObject::Create("Grid");
        go.transform().position(position);
        go.transform().eulerAngles(euler);
        Grid& grid = go.AddComponent<Grid>();
        grid.cellSize(cellSize);
        grid.axisOrder(order);
        return grid;
    }
};

TEST_F(GridTest, PositionsFloorIntoCellsOnBothSidesOfTheOrigin) {
    Grid& grid = MakeGrid(Vector3{0.0f}, {2.0f, 1.0f, 0.5f}, Grid::AxisOrder::XYZ);
    // Negative inputs tell flooring from truncation: x = -2.01 with cell width 2 gives -1.005,
    // which floors to -2 while truncation would give -1. A position exactly on a border belongs to
    // the cell that starts there, so x = -2 is cell -1.
    const struct {
        Vector3 world;
        Vector3Int cell;
    } cases[] = {
        {{0.0f, 0.0f, 0.0f}, {0, 0, 0}},      {{1.99f, 0.99f, 0.49f}, {0, 0, 0}},
        {{-0.01f, 0.0f, 0.0f}, {-1, 0, 0}},   {{-2.0f, -1.0f, -0.5f}, {-1, -1, -1}},
        {{-2.01f, -1.5f, 0.5f}, {-2, -2, 1}}, {{5.0f, -0.25f, 0.74f}, {2, -1, 1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.world.x << "," << c.world.y << "," << c.world.z);
        EXPECT_EQ(grid.WorldToCell(c.world), c.cell);
    }
    // A centre lies half a cell past the corner: x is (-1 + 0.5) * 2 = -1 and z is (0 + 0.5) * 0.5
    // = 0.25. CellToWorld returns the low corner instead, here (-2, -1, 0).
    ExpectNear(grid.GetCellCenterWorld({-1, -1, 0}), {-1.0f, -0.5f, 0.25f});
    ExpectNear(grid.CellToWorld({-1, -1, 0}), {-2.0f, -1.0f, 0.0f});
}

TEST_F(GridTest, CellCentresRoundTripOnMovedTurnedGrids) {
    Grid& flat = MakeGrid({3.0f, 0.5f, -7.0f}, {1.5f, 2.0f, 1.0f}, Grid::AxisOrder::XZY);
    Grid& turned =
        MakeGrid({-1.0f, 2.0f, 4.0f}, {1.0f, 0.75f, 2.5f}, Grid::AxisOrder::YZX, {10.0f, 90.0f, 0.0f});
    // Centres are the points farthest from the cell borders, so small rounding errors from the
    // rotation cannot push them into a neighbour. Corners would not survive this exact comparison
    // reliably.
    for (Grid* grid : {&flat, &turned})
        for (int x = -3; x <= 3; ++x)
            for (int y = -3; y <= 3; ++y)
                for (int z = -1; z <= 1; ++z) {
                    const Vector3Int cell{x, y, z};
                    EXPECT_EQ(grid->WorldToCell(grid->GetCellCenterWorld(cell)), cell);
                }
}

TEST_F(GridTest, AxisOrderSaysWhichLocalAxisEachCellAxisRunsAlong) {
    using Order = Grid::AxisOrder;
    // Entry i names the local axis, 0 to 2 for x to z, that cell axis i follows. XZY is {0, 2, 1}:
    // cell y runs along local z and cell z along local y.
    const struct {
        Order order;
        Vector3Int localAxisOfCellAxis;
    } cases[] = {
        {Order::XYZ, {0, 1, 2}}, {Order::XZY, {0, 2, 1}}, {Order::YXZ, {1, 0, 2}},
        {Order::YZX, {1, 2, 0}}, {Order::ZXY, {2, 0, 1}}, {Order::ZYX, {2, 1, 0}},
    };
    const Vector3 size{2.0f, 3.0f, 5.0f};
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.order));
        Grid& grid = MakeGrid(Vector3{0.0f}, size, c.order);
        for (int i = 0; i < 3; ++i) {
            Vector3Int step{0};
            step[i] = 1;
            Vector3 expected{0.0f};
            // Size is indexed by cell axis, not by local axis. For YZX a step in cell x moves 2
            // along local y, a step in cell y moves 3 along z, and a step in cell z moves 5 along
            // x.
            expected[c.localAxisOfCellAxis[i]] = size[i];
            ExpectNear(grid.CellToWorld(step), expected);
        }
    }
    // On the ground: the cell y follows world z, the layer follows world up.
    Grid& ground = MakeGrid({10.0f, 0.0f, -4.0f}, {2.0f, 3.0f, 1.0f}, Order::XZY);
    // Relative to the grid's origin the point is (1, 0.2, 3.5). Cell x is floor(1 / 2) = 0, cell y
    // is floor(3.5 / 3) = 1 from world z, and the layer is floor(0.2 / 1) = 0 from world y.
    EXPECT_EQ(ground.WorldToCell({11.0f, 0.2f, -0.5f}), (Vector3Int{0, 1, 0}));
    ExpectNear(ground.GetCellCenterWorld({0, 1, 0}), {11.0f, 0.5f, 0.5f});
}

TEST_F(GridTest, FlatAxisHoldsEveryPositionInLayerZero) {
    Grid& grid = MakeGrid(Vector3{0.0f}, {1.0f, 1.0f, 0.0f}, Grid::AxisOrder::XZY);
    // The zero size belongs to cell z, which XZY lays along world y, so heights of -30 and 30 must
    // both give layer 0 instead of a division by zero. The other axes still floor: -0.5 becomes
    // cell -1.
    EXPECT_EQ(grid.WorldToCell({2.5f, -30.0f, -0.5f}), (Vector3Int{2, -1, 0}));
    EXPECT_EQ(grid.WorldToCell({2.5f, 30.0f, -0.5f}), (Vector3Int{2, -1, 0}));
    ExpectNear(grid.GetCellCenterWorld({2, -1, 0}), {2.5f, 0.0f, -0.5f});
    // Zero is an accepted size but a negative one is refused, and the refused call must leave the
    // earlier size in place, as the next check confirms.
    EXPECT_THROW(grid.cellSize({1.0f, -1.0f, 0.0f}), Engine::ArgumentError);
    ExpectNear(grid.cellSize(), {1.0f, 1.0f, 0.0f});
}

// The placement grid's own arithmetic, written on top of the layout as the game does it: a
// block of columns x rows cells whose column 0, row 0 is `start`, rows growing as the cell y
// falls.
struct PlacementBlock {
    // Held by reference, so the grid has to outlive the block.
    const Grid& grid;
    Vector3Int start;
    Vector3Int size;  // columns, rows, layers

    // Does not clamp: a position outside the block yields negative or too large numbers. The layer
    // is dropped from the result.
    Vector2Int GridPosition(const Vector3& world) const {
        const Vector3Int cell = grid.WorldToCell(world);
        return {cell.x - start.x, start.y - cell.y};
    }
    // Clamps each cell axis to the block before taking the centre. Rows grow downwards, so start.y
    // is the upper limit: start 1 with 3 rows allows cell y from -1 to 1. Every size must be at
    // least 1, because std::clamp requires its low bound not to exceed its high one.
    Vector3 Snap(const Vector3& world) const {
        const Vector3Int cell = grid.WorldToCell(world);
        return grid.GetCellCenterWorld({std::clamp(cell.x, start.x, start.x + size.x - 1),
                                        std::clamp(cell.y, start.y - size.y + 1, start.y),
                                        std::clamp(cell.z, start.z, start.z + size.z - 1)});
    }
    // Reverses GridPosition for cells in the start layer; the slot is not checked against the
    // block's size.
    Vector3 Place(Vector2Int slot) const {
        return grid.GetCellCenterWorld({start.x + slot.x, start.y - slot.y, start.z});
    }
    // The offset counts cells and is multiplied component by component with the stored cell size,
    // so the axis order has no influence on it.
    Vector3 WeaponSlot(const Vector3Int& slotStart, const Vector3& offset, int slot) const {
        return grid.GetCellCenterWorld(slotStart) + offset * static_cast<float>(slot) * grid.cellSize();
    }
};

TEST_F(GridTest, PlacementGridExamples) {
    Grid& grid = MakeGrid({0.0f, 0.0f, 0.0f}, {1.0f, 1.5f, 2.0f}, Grid::AxisOrder::XZY);
    // Covers cell x from -2 to 1, cell y from 1 down to -1, and layer 0 alone. Under XZY a row is
    // 1.5 units of world z, and the start centre is (-1.5, 1, 2.25).
    const PlacementBlock block{grid, {-2, 1, 0}, {4, 3, 1}};
    const Vector3 startCentre = grid.GetCellCenterWorld(block.start);

    const struct {
        const char* what;
        Vector3 released;
        Vector2Int lands;  // column, row
    } releases[] = {
        {"on the start cell", startCentre, {0, 0}},
        {"one cell lower in y", startCentre - Vector3{0.0f, 0.0f, 1.5f}, {0, 1}},
        {"one cell higher in x", startCentre + Vector3{1.0f, 0.0f, 0.0f}, {1, 0}},
        {"past the last column", startCentre + Vector3{9.0f, 0.0f, -1.5f}, {3, 1}},
        {"past the last row", startCentre + Vector3{2.0f, 0.0f, -30.0f}, {2, 2}},
        {"before the first column", startCentre + Vector3{-5.0f, 0.0f, -3.0f}, {0, 2}},
        {"above and below the layer", startCentre + Vector3{1.0f, 7.0f, 0.0f}, {1, 0}},
    };
    // For "past the last column" the release is at x = 7.5, z = 0.75, which is cell (7, 0).
    // Clamping x to 1 gives column 1 - (-2) = 3 and row 1 - 0 = 1.
    for (const auto& r : releases) {
        SCOPED_TRACE(r.what);
        const Vector3 snapped = block.Snap(r.released);
        ExpectNear(snapped, block.Place(r.lands));
        EXPECT_EQ(block.GridPosition(snapped), r.lands);
    }
    // Inside the block the position of a cell is exactly the position of its centre, so the drop
    // check's equality test finds a spawner already standing there.
    EXPECT_EQ(block.GridPosition(startCentre), (Vector2Int{0, 0}));
    EXPECT_EQ(block.Snap(startCentre), startCentre);
    // The nudge stays below half a cell, 0.5 in x and 0.75 in world z, so the point is still in
    // the same cell and snaps back to its centre.
    EXPECT_EQ(block.Snap(block.Place({2, 1}) + Vector3{0.3f, 0.0f, -0.4f}), block.Place({2, 1}));
    // Weapon slots step (0, 0, 1.5) cells with a cell size of 2 in z: slot 3 lies 9 units along z.
    const Vector3 slot3 = block.WeaponSlot(block.start, {0.0f, 0.0f, 1.5f}, 3);
    ExpectNear(slot3 - startCentre, {0.0f, 0.0f, 9.0f});
}

TEST_F(GridTest, TilemapPaintsCellsOfItsParentGrid) {
    Grid& grid = MakeGrid(Vector3{0.0f}, {1.0f, 1.0f, 0.0f}, Grid::AxisOrder::XZY);
    Engine::GameObject& child = Engine::GameObject::Create("Tiles", &grid.transform());
    auto& tiles = child.AddComponent<Engine::Tilemap>();
    EXPECT_EQ(tiles.layoutGrid(), &grid);

    tiles.SetTile({-1, 2, 0}, "grass");
    tiles.SetTile({0, 0, 0}, "road");
    // Writing to an occupied cell replaces its tile instead of adding a second entry.
    tiles.SetTile({-1, 2, 0}, "sand");
    EXPECT_EQ(tiles.GetTile({-1, 2, 0}), "sand");
    EXPECT_FALSE(tiles.HasTile({1, 2, 0}));
    tiles.SetTile({0, 0, 0}, "");
    EXPECT_FALSE(tiles.HasTile({0, 0, 0}));
    ASSERT_EQ(tiles.tiles().size(), 1u);

    // The layout follows the current parent: once detached, the tilemap must report no grid and
    // not keep a pointer to the old one.
    child.transform().SetParent(nullptr);
    EXPECT_EQ(tiles.layoutGrid(), nullptr);
}

}  // namespace
