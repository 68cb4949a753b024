#pragma once
// The step and line rules between two neighbouring cells.

class CCell;
class CDungeonMap;
class IGameObj;

/// The target passes CanEnterCell (with the flag), and a diagonal step needs bit 31 of the
/// object's passability for both corner cells (which must exist).
bool CanStepDiagonal(const IGameObj* object, const CDungeonMap& map, const CCell* target, const CCell* from,
                     bool ignoreRules);
/// Whether the item may lie on the cell: floor-like, no sanctuary, no other item, the
/// landform's consent, and not a Shop room cell beside an Entrance.
bool CanPlaceItemOnCell(const IGameObj* item, const CCell* cell, const CDungeonMap& map);
/// The target is no wall, and a diagonal move has no wall at either corner.
bool CanPassDiagonal(const CCell* to, const CCell* from);
/// With the flag: true. Else the target is no wall and a diagonal is blocked only by walls at both corners.
bool CanPassToNeighbour(const CCell* to, const CCell* from, bool ignore);
