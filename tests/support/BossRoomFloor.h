#pragma once
// A boss's floor of real turns: real actors on their own controllers (the party scripted),
// actions queued through the floor's action manager, no misses, a camera over the whole
// floor; by default one room of 18 x 20 cells (x 1-18, y 1-20) with a strong leader.

#include "dungeon/map/CCell.h"
#include "support/RealActorFloor.h"

#include <string>
#include <vector>

class BossRoomFloor : public RealActorFloor {
public:
    /// The room, walled by hard walls.
    static std::vector<std::string> BossRoom()
    {
        std::vector<std::string> rows(22, "H..................H");
        rows.front() = rows.back() = std::string(20, 'H');
        return rows;
    }

protected:
    void SetUp() override { UseRealActors({0, 0, 2000, 2200}); }
    /// The floor with the leader (999 HP) at the cell.
    void BuildWithLeader(GridPoint leaderAt, std::vector<std::string> rows = BossRoom())
    {
        rows[static_cast<std::size_t>(leaderAt.y)][static_cast<std::size_t>(leaderAt.x)] = '@';
        Build(rows);
        CActor& leader = Leader();
        leader.status.maxHpBase = 999;
        leader.SetHp(999);
    }
    CActor& Leader() { return Actor('@'); }
    /// The first actor of the kind on the floor, or null.
    CActor* Find(std::int32_t kind) const
    {
        for (IGameObj* object = objects.First(kGameObjActor); object; object = CGameObjManager::Next(object))
            if (static_cast<CActor*>(object)->status.type == kind)
                return static_cast<CActor*>(object);
        return nullptr;
    }
    static std::vector<GridPoint> Points(const std::vector<CCell*>& cells)
    {
        std::vector<GridPoint> points;
        for (const CCell* cell : cells)
            points.push_back({cell->X, cell->Y});
        return points;
    }
};
