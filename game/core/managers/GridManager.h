#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector.h"

namespace Engine {
class GameObject;
class Grid;
class Tilemap;
}  // namespace Engine

namespace Halvorn::Core::Enitities {
class MinionSpawner;
class WeaponSpawner;
}  // namespace Halvorn::Core::Enitities

namespace Halvorn::Core::Managers {

// Where spawners stand: the cells of the minion grid and the row of weapon slots beside it. Grid
// coordinates are (column, row): the column grows with the cell x from the start cell, the row
// grows as the cell y falls below it.
class GridManager : public Engine::Component {
public:
    // Moves the spawner to weapon slot `slot`, facing a quarter turn about the vertical.
    void PlaceWeapon(Enitities::WeaponSpawner& spawner, int slot);
    // The world position of weapon slot `slot`; slots lie on a line and may run past the grid.
    Engine::Vector3 GetWeaponUnlockSlotPosition(int slot) const;
    // Moves the spawner to the centre of the cell at (column, row); its rotation is left alone.
    void PlaceMinion(Enitities::MinionSpawner& spawner, Engine::Vector2Int slot);
    // The world centre of the cell at (column, row).
    Engine::Vector3 GetMinionSlotPosition(Engine::Vector2Int slot) const;
    // (column, row) of the cell containing `coords`, not limited to the grid.
    Engine::Vector2Int GetGridPosition(Engine::Vector3 coords) const;
    // The world z of the grid's far edge, the side the minions walk off towards the guns.
    float farEdgeZ() const;
    // The centre of the grid cell nearest `coords`: a point outside lands on the border.
    Engine::Vector3 CalculateSpawnerCoords(Engine::Vector3 coords) const;

    void ShowHighlight(Engine::Vector3 position);
    void MoveHighlight(Engine::Vector3 position);
    void HideHighlight(Engine::Vector3 position);
    // Whether the highlight warns that a drop there will be sent back (a spawner of another level,
    // or one at the top level): its refusal look replaces its usual one. Both are optional parts
    // of the highlight; without them the highlight looks the same either way.
    void MarkRefusal(bool refused);

    // Columns (x), rows (y) and cell layers (z) of the minion grid.
    Engine::Vector3Int gridMinionSlotSize() const { return _gridMinionSlotSize; }

    void Fields(Engine::FieldVisitor& v) override;

private:
    void PlaceHighlight(Engine::Vector3 position);

    Engine::Ref<Engine::Grid> _grid;
    Engine::Ref<Engine::Tilemap> _tilemap;
    Engine::Vector3Int _gridWeaponSlotStart{0};
    Engine::Vector3 _gridWeaponSlotOffset{0.0f};
    Engine::Vector3Int _gridMinionSlotStart{0};
    Engine::Vector3Int _gridMinionSlotSize{1};
    Engine::Ref<Engine::GameObject> _highlight;
    Engine::Ref<Engine::GameObject> _highlightMarker;
    Engine::Ref<Engine::GameObject> _refusalMarker;
};

}  // namespace Halvorn::Core::Managers
