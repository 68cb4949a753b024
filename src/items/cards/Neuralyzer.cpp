/*
 * Plays a flash and, three seconds after the start, wipes the floor map unless something preserves
 * it. Use only queues; Erase runs as a step, so floor and shield are judged at that moment and not
 * when the card is declared.
 */
#include "items/cards/Neuralyzer.h"

#include "app/GameProgressData.h"
#include "dungeon/map/CDungeonMap.h"
#include "dungeon/map/IFloorMapHost.h"
#include "game/actors/CActor.h"
#include "items/cards/CardSteps.h"

using namespace CardSteps;

namespace {

constexpr std::int32_t kRecording = 74;
constexpr std::int32_t kShieldSlot = 1;

} // namespace

void Neuralyzer::Use(CCommandController* commands, CActor* user, IItemImpl*, float d)
{
    if (!commands || !user)
        return;
    PlayEffect(*commands, MakeUserEffect(*user, 19, {0, -85}, 5), d);
    CEffect* flash = MakeUserEffect(*user, 20, {0, -175}, 1.5f, true);
    Sound(*commands, *user, 149, d + 0.7f);
    PlayEffect(*commands, flash, d + 1.4666667f);
    UserStep(*commands, *user, d + 3.0f, &Neuralyzer::Erase);
    QueueUserIdle(*commands, user, d + 3.0f);
}

void Neuralyzer::Erase(CActor& user)
{
    CDungeonMap* map = MapOf(user);
    // A missing map counts as unlit, which leaves the shield's orb to decide.
    const bool lit = map && (map->Host().Progress().CurrentFloor.FloorFlags & CDungeonMap::kFloorFlagLit);
    // Only the shield's Recording keeps the map; the same orb elsewhere does not.
    if (lit || user.CountOrb(kRecording, kShieldSlot) > 0) {
        LogNow(user, Format("%sは、マップを忘れることはなかった！", user.GetName()));
        return;
    }
    LogNow(user, Format("%sは、マップを忘れてしまった！", user.GetName()));
    // Other users get the line about forgetting, but the player's map stays untouched.
    if (map && user.status.category == kActorPlayer) {
        map->SetAllCellsSeen(0);
        // Has to follow the wipe, which would otherwise clear the surroundings as well.
        map->RevealAround(user.cell, nullptr, &user);
    }
}
