/*
 * Puts an actor into light sleep and decides at each turn end whether it wakes. Start fills the
 * slot by the rule and holds the owner asleep; OnTurnEnd asks DozingWakeCheck, and when that says
 * yes it lifts the action block and reports the sleep over. Both kinds share the template and
 * differ here only in the percent they pass.
 */
#include "game/actors/LightSleepCondition.h"

#include "dungeon/map/CDungeonMap.h"
#include "dungeon/map/CRoom.h"
#include "engine/random/IKavraRandomGenerator.h"
#include "game/actors/CActor.h"
#include "game/actors/TableCondition.h"
#include "game/objects/CGameObjManager.h"

#include <cstdlib>

bool DozingWakeCheck(const CActor& owner, std::int32_t percent)
{
    const CDungeonMap* map = owner.Manager().GetMap();
    if (!map || !map->GetCell(owner.cell.x, owner.cell.y))
        return true;
    const std::int32_t roomIndex = map->GetRoomIndexAt(owner.cell.x, owner.cell.y);
    const CRoom* room = roomIndex >= 0 ? map->GetRoom(roomIndex) : nullptr;
    if (!room)
        return true;
    for (IGameObj* obj = owner.Manager().First(kGameObjActor); obj; obj = CGameObjManager::Next(obj)) {
        const auto* other = static_cast<const CActor*>(obj);
        if (other == &owner || other->status.hp == 0 || other->IsPartyMember() == owner.IsPartyMember())
            continue;
        // A maze never counts as a shared room, so there only actors within one cell, diagonals
        // included, can wake the sleeper.
        const bool inRoom = room->Kind != eRoomType::Maze && room->Contains(other->cell.x, other->cell.y);
        const bool beside = std::abs(other->cell.x - owner.cell.x) <= 1 && std::abs(other->cell.y - owner.cell.y) <= 1;
        if (!inRoom && !beside)
            continue;
        // Each opponent rolls separately: at 10 percent, two of them wake the sleeper with chance
        // 1 - 0.9 x 0.9 = 19 %.
        if (owner.run && owner.run->random && owner.run->random->NextIntRange(1, 100) <= percent)
            return true;
    }
    return false;
}

template <std::int32_t Kind> bool LightSleepCondition<Kind>::Start(std::int32_t turns)
{
    static const ConditionStartRule rule{1, 1, true, true, false, false, false, {-1, -1, -1}};
    // A repeated start leaves the running sleep's turns as they are.
    if (slot_->flags & kConditionActive)
        return true;
    StartByRule(rule, *controller_, *slot_, owner_->IsPartyMember(), turns);
    HoldAsleep(true);
    return true;
}

template <std::int32_t Kind> bool LightSleepCondition<Kind>::OnTurnEnd()
{
    if (!DozingWakeCheck(*owner_, Kind == Dozing ? 10 : 100))
        return false;
    controller_->state &= ~static_cast<std::uint32_t>(kCannotAct);
    return true;
}

template class LightSleepCondition<Dozing>;
template class LightSleepCondition<Slumber>;
