/*
 * Converts weapon slot numbers and (column, row) pairs into world positions through the engine
 * grid, and world points back into cells. The placing methods only move the spawner they are
 * given; no record is kept of which cell is taken. A drop point goes through
 * CalculateSpawnerCoords, which pulls it onto the grid, and the highlight uses the same path so
 * that it marks a real cell. The conversions read `_grid` without a check, so it must be set
 * before they are called.
 */
#include "game/core/managers/GridManager.h"

#include <algorithm>
#include <cmath>

#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/grid/Grid.h"
#include "engine/grid/Tilemap.h"
#include "engine/reflect/Registration.h"
#include "game/core/entities/MinionSpawner.h"
#include "game/core/entities/WeaponSpawner.h"

namespace Halvorn::Core::Managers {

namespace {
// The marker lies on the ground under a spawner's centre.
const Engine::Vector3 kHighlightDrop{0.0f, 0.98f, 0.0f};
}  // namespace

void GridManager::Fields(Engine::FieldVisitor& v) {
    v("_grid", _grid);
    v("_tilemap", _tilemap);
    v("_gridWeaponSlotStart", _gridWeaponSlotStart);
    v("_gridWeaponSlotOffset", _gridWeaponSlotOffset);
    v("_gridMinionSlotStart", _gridMinionSlotStart);
    v("_gridMinionSlotSize", _gridMinionSlotSize);
    v("_highlight", _highlight);
    v("_highlightMarker", _highlightMarker);
    v("_refusalMarker", _refusalMarker);
}

// The offset is counted in cells per slot and scaled by the cell size, so slot 0 sits on the start
// cell itself and slot 3 three offsets away.
Engine::Vector3 GridManager::GetWeaponUnlockSlotPosition(int slot) const {
    const Engine::Grid& grid = _grid.Value();
    return grid.GetCellCenterWorld(_gridWeaponSlotStart) +
           _gridWeaponSlotOffset * static_cast<float>(slot) * grid.cellSize();
}

void GridManager::PlaceWeapon(Enitities::WeaponSpawner& spawner, int slot) {
    spawner.transform().position(GetWeaponUnlockSlotPosition(slot));
    spawner.transform().eulerAngles({0.0f, 90.0f, 0.0f});
}

// Rows run against the cell y: with a start y of 4, row 1 is cell y 3. GetGridPosition undoes
// exactly this, so the two must change together.
Engine::Vector3 GridManager::GetMinionSlotPosition(Engine::Vector2Int slot) const {
    return _grid->GetCellCenterWorld(
        {_gridMinionSlotStart.x + slot.x, _gridMinionSlotStart.y - slot.y, _gridMinionSlotStart.z});
}

float GridManager::farEdgeZ() const {
    // Minions walk towards +z: the edge is half a row past the row of the largest z.
    const float first = GetMinionSlotPosition({0, 0}).z;
    // With one row or none, this is row 0 again, never a negative row.
    const float last = GetMinionSlotPosition({0, std::max(_gridMinionSlotSize.y - 1, 0)}).z;
    const float row = std::abs(GetMinionSlotPosition({0, 1}).z - first);
    return std::max(first, last) + row * 0.5f;
}

void GridManager::PlaceMinion(Enitities::MinionSpawner& spawner, Engine::Vector2Int slot) {
    spawner.transform().position(GetMinionSlotPosition(slot));
}

// A point outside gives a negative or too large column or row: with a start x of 2, cell x 1 is
// column -1. The cell layer is dropped.
Engine::Vector2Int GridManager::GetGridPosition(Engine::Vector3 coords) const {
    const Engine::Vector3Int cell = _grid->WorldToCell(coords);
    return {cell.x - _gridMinionSlotStart.x, _gridMinionSlotStart.y - cell.y};
}

Engine::Vector3 GridManager::CalculateSpawnerCoords(Engine::Vector3 coords) const {
    const Engine::Vector3Int cell = _grid->WorldToCell(coords);
    const Engine::Vector3Int& start = _gridMinionSlotStart;
    const Engine::Vector3Int& size = _gridMinionSlotSize;
    // std::clamp would be undefined for an empty grid; a border cell is still the best answer.
    const auto limit = [](int value, int low, int high) { return std::max(low, std::min(value, high)); };
    // Both bounds are inclusive, and y extends downwards: a start y of 4 with 3 rows allows 2 to
    // 4.
    const Engine::Vector3Int nearest{limit(cell.x, start.x, start.x + size.x - 1),
                                     limit(cell.y, start.y - size.y + 1, start.y),
                                     limit(cell.z, start.z, start.z + size.z - 1)};
    return _grid->GetCellCenterWorld(nearest);
}

void GridManager::PlaceHighlight(Engine::Vector3 position) {
    _highlight->transform().position(CalculateSpawnerCoords(position) - kHighlightDrop);
}

void GridManager::ShowHighlight(Engine::Vector3 position) {
    _highlight->SetActive(true);
    PlaceHighlight(position);
}

// Moving also switches the highlight on, so a move after HideHighlight makes it visible again.
void GridManager::MoveHighlight(Engine::Vector3 position) {
    ShowHighlight(position);
}

void GridManager::HideHighlight(Engine::Vector3 position) {
    _highlight->SetActive(false);
    PlaceHighlight(position);
}

void GridManager::MarkRefusal(bool refused) {
    if (_highlightMarker) _highlightMarker->SetActive(!refused);
    if (_refusalMarker) _refusalMarker->SetActive(refused);
}

HALVORN_COMPONENT(GridManager);

}  // namespace Halvorn::Core::Managers
