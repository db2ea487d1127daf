/*
 * Pins down how GridManager turns world positions into minion cells and back, and where it puts
 * spawners, the highlight and weapon slots. One field of known cell size is built for each test,
 * and Centre computes the expected positions independently of the manager. Plain conversion
 * accepts positions outside the grid, while a release or the highlight snaps to the nearest border
 * cell.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/grid/Grid.h"
#include "game/core/entities/MinionSpawner.h"
#include "game/core/entities/WeaponSpawner.h"
#include "game/core/managers/GridManager.h"
#include "tests/support/ManagerFixture.h"

using Engine::Vector2Int;
using Engine::Vector3;
using Halvorn::Core::Managers::GridManager;

namespace {

// A 4 x 3 minion grid whose column 0, row 0 is the cell (2, 5, 0); cells 1 x 1 x 2 units.
class GridManagerTest : public ManagerTest::ManagerFixture {
protected:
    void SetUp() override {
        ManagerFixture::SetUp();
        Engine::GameObject& root = Engine::GameObject::Create("Field");
        root.AddComponent<Engine::Grid>().cellSize({1, 1, 2});
        Engine::GameObject::Create("Highlight", &root.transform()).SetActive(false);
        grid = &root.AddComponent<GridManager>();
        SetFields(*grid, R"({"_grid": "Field", "_highlight": "Field/Highlight", "_gridMinionSlotStart": [2, 5, 0],
                             "_gridMinionSlotSize": [4, 3, 1], "_gridWeaponSlotStart": [-3, 1, 0],
                             "_gridWeaponSlotOffset": [0, 0, 1.5]})",
                  &root);
        highlight = &root.transform().GetChild(0).gameObject();
    }
    // The centre of the cell at (column, row).
    static Vector3 Centre(int column, int row) { return {2 + column + 0.5f, 5 - row + 0.5f, 1.0f}; }

    GridManager* grid = nullptr;
    Engine::GameObject* highlight = nullptr;
};

TEST_F(GridManagerTest, CellsAndGridPositionsMeetAtTheStartCell) {
    EXPECT_EQ(grid->GetGridPosition(Centre(0, 0)), Vector2Int(0, 0));
    EXPECT_EQ(grid->GetGridPosition({2.5f, 4.5f, 1}), Vector2Int(0, 1)) << "one cell lower is the next row";
    EXPECT_EQ(grid->GetGridPosition({3.5f, 5.5f, 1}), Vector2Int(1, 0));
    // x -4.5 lies in cell -5, and -5 - 2 gives column -7; y 9.5 lies in cell 9, and 5 - 9 gives
    // row -4.
    EXPECT_EQ(grid->GetGridPosition({-4.5f, 9.5f, 1}), Vector2Int(-7, -4)) << "not limited to the grid";

    auto& spawner = Engine::GameObject::Create("Spawner").AddComponent<Halvorn::Core::Enitities::MinionSpawner>();
    spawner.transform().eulerAngles({0, 30, 0});
    grid->PlaceMinion(spawner, {3, 2});
    EXPECT_EQ(spawner.transform().position(), Centre(3, 2));
    EXPECT_NEAR(spawner.transform().eulerAngles().y, 30, 1e-3f) << "the rotation is left alone";
}

TEST_F(GridManagerTest, AReleaseOutsideTheGridLandsOnTheNearestBorderCell) {
    // Column, row and layer are limited separately: in the last case x and y fall in cell (4, 4),
    // which is column 2, row 1, and only z is pulled back to the single layer.
    const struct {
        Vector3 released;
        Vector3 lands;
    } cases[] = {
        {Centre(1, 1), Centre(1, 1)},
        {Centre(6, 1), Centre(3, 1)},    // past the last column
        {Centre(2, 9), Centre(2, 2)},    // past the last row
        {Centre(-3, 0), Centre(0, 0)},   // before the first column
        {Centre(-1, -2), Centre(0, 0)},  // above the first row
        {{4.2f, 4.7f, -30}, Centre(2, 1)},  // below the only layer
    };
    for (const auto& c : cases) EXPECT_EQ(grid->CalculateSpawnerCoords(c.released), c.lands);
}

TEST_F(GridManagerTest, TheHighlightSitsUnderTheSnappedCellShownOrHidden) {
    // Column 9 snaps to column 3, and the highlight sits 0.98 below that cell's centre. Hiding
    // repeats the same placement, so it moves the object as well as switching it off.
    const Vector3 under = Centre(3, 0) - Vector3{0, 0.98f, 0};
    grid->ShowHighlight(Centre(9, 0));
    EXPECT_TRUE(highlight->activeSelf());
    EXPECT_EQ(highlight->transform().position(), under);
    grid->MoveHighlight(Centre(1, 2));
    EXPECT_EQ(highlight->transform().position(), (Centre(1, 2) - Vector3{0, 0.98f, 0}));
    grid->HideHighlight(Centre(9, 0));
    EXPECT_FALSE(highlight->activeSelf());
    EXPECT_EQ(highlight->transform().position(), under);
}

TEST_F(GridManagerTest, WeaponSlotsLieOnALineOfCellSteps) {
    // The centre of the start cell (-3, 1, 0): half a cell further on each axis, which is 1 unit
    // along z.
    const Vector3 start{-2.5f, 1.5f, 1.0f};
    EXPECT_EQ(grid->GetWeaponUnlockSlotPosition(0), start);
    EXPECT_EQ(grid->GetWeaponUnlockSlotPosition(3), (start + Vector3{0, 0, 9})) << "1.5 cells of 2 units, three times";
    auto& weapon = Engine::GameObject::Create("Gun").AddComponent<Halvorn::Core::Enitities::WeaponSpawner>();
    grid->PlaceWeapon(weapon, 2);
    EXPECT_EQ(weapon.transform().position(), (start + Vector3{0, 0, 6}));
    EXPECT_NEAR(weapon.transform().forward().x, 1, 1e-5f) << "turned a quarter about the vertical";
}

}  // namespace
