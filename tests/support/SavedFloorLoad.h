#pragma once
// A loaded save's floor read back as a continued floor reads it: the floor map record that
// follows the game record (cells, tile layers, rooms, the object lists with every actor's,
// item's and landform's own record, the occupants and the party) on the turn rig's real
// actors, items and landforms. The save fuzz target reads each input's floor through it.

#include "app/GameProgressData.h"
#include "app/Serializer.h"
#include "game/objects/CGameObjManager.h"
#include "items/ItemKindHandler.h"
#include "support/TurnRig.h"

#include <cstdint>

class SavedFloorLoad {
    static constexpr std::int32_t kBossFloor = 1; // eFloorType
    ItemKindHandler itemKind_;                     // outlives the rig's objects

public:
    SavedFloorLoad()
    {
        rig.host.RealActors = true;
        rig.host.RealItems = true;
        rig.host.RealRecordsOf = &rig.map;
        rig.host.UseRealLandforms();
        rig.objects.SetKindHandler(kGameObjItem, &itemKind_);
        CGameObjManager::SetInstance(&rig.objects);
    }
    ~SavedFloorLoad()
    {
        Clear();
        CGameObjManager::SetInstance(nullptr);
    }
    SavedFloorLoad(const SavedFloorLoad&) = delete;
    SavedFloorLoad& operator=(const SavedFloorLoad&) = delete;

    /// Reads the floor left in the progress record's reader by a load of the game record, as
    /// a boss floor or a normal one (whose items run on to its stairs); true when the whole
    /// floor read. What was read is written again, as the next save would.
    bool Read(GameProgressData& progress, bool bossFloor)
    {
        const std::int32_t floorType = bossFloor ? kBossFloor : CGameObjManager::kNormalFloor;
        rig.objects.SetFloorType(floorType);
        rig.objects.ActorKind().run.floorType = floorType;
        rig.host.Progress().CurrentFloor.FloorFlags = progress.CurrentFloor.FloorFlags;
        rig.host.SavedFloor = &progress.CurrentFloor.Reader;
        const bool read = rig.map.InitFloor(true);
        Serializer again;
        rig.map.Save(again);
        return read;
    }
    /// Lets the floor go (before the item managers its items belong to are replaced).
    void Clear()
    {
        rig.actions.ClearAll();
        rig.objects.ClearAll(false);
        rig.map.Clear();
    }

    TurnRig rig{true};
};
