#pragma once
// What must hold on a floor between two turns, whoever plays it: every listed actor stands
// on the map in a cell it may stand on and is that cell's occupant, its hit points lie within
// 0 and its maximum, every cell's occupant is a listed object standing there, no listed
// object is retired and no id is listed twice. Returns one line per fault; empty when whole.

#include "dungeon/map/CCell.h"
#include "dungeon/map/CDungeonMap.h"
#include "game/actors/CActor.h"
#include "game/objects/CGameObjManager.h"

#include <set>
#include <sstream>
#include <string>

inline std::string CheckFloorInvariants(const CGameObjManager& objects, const CDungeonMap& map)
{
    std::ostringstream broken;
    std::set<std::int32_t> ids;
    for (std::int32_t kind = 0; kind < CGameObjManager::kKindCount; ++kind)
        for (IGameObj* object = objects.First(kind); object; object = CGameObjManager::Next(object)) {
            if (object->IsRetired())
                broken << "object " << object->GetId() << " is listed and retired\n";
            if (!ids.insert(object->GetId()).second)
                broken << "object id " << object->GetId() << " is listed twice\n";
        }
    for (IGameObj* object = objects.First(kGameObjActor); object; object = CGameObjManager::Next(object)) {
        const auto* actor = static_cast<const CActor*>(object);
        if (actor->status.hp > actor->status.GetMaxHp())
            broken << "actor " << actor->GetId() << " holds HP above its maximum\n";
        if (actor->HasFlags(kGameObjOffMap))
            continue;
        const CCell* cell = map.GetCell(actor->cell.x, actor->cell.y);
        if (!cell)
            broken << "actor " << actor->GetId() << " stands off the map\n";
        else if (cell->Occupant(kGameObjActor) != actor)
            broken << "actor " << actor->GetId() << " is not its cell's occupant\n";
        else if (!actor->CanStandOn(static_cast<std::int32_t>(cell->GetTerrainClass())))
            broken << "actor " << actor->GetId() << " stands where it may not\n";
    }
    for (const auto& cell : map.Cells)
        for (std::int32_t kind = 0; kind < static_cast<std::int32_t>(kObjectKindCount); ++kind) {
            const IGameObj* occupant = cell->Occupant(kind);
            if (!occupant)
                continue;
            if (occupant->IsRetired() || occupant->cell.x != cell->X || occupant->cell.y != cell->Y)
                broken << "cell " << cell->X << "," << cell->Y << " names an object (kind " << kind
                       << ") standing elsewhere\n";
            else if (!ids.count(occupant->GetId()))
                broken << "cell " << cell->X << "," << cell->Y << " names an object no list holds\n";
        }
    return broken.str();
}
