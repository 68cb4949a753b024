/*
 * Triggering picks a landing cell, then moves the victim there in one of two ways. A victim that
 * is not the player, or is not seen, is handed to the warp action. A seen player gets a timed
 * scene of effects, sounds and spinning, and LandActor moves it within that scene at 2.2 s. A
 * heavy shield, a missing map or no free cell leaves the victim in place. The caught message comes
 * first and the break last on each path with a victim.
 */
#include "items/traps/CBlastTrap.h"

#include "dungeon/map/CDungeonMap.h"
#include "dungeon/map/CRoom.h"
#include "dungeon/map/MapTypes.h"
#include "engine/random/IKavraRandomGenerator.h"
#include "game/actions/ActionMakers.h"
#include "game/actors/CActor.h"
#include "game/commands/CCmdAnim.h"
#include "game/commands/CCmdPlayAnim.h"
#include "game/objects/CGameObjManager.h"
#include "game/objects/CEffect.h"
#include "items/traps/TrapScene.h"

#include <optional>

namespace {

constexpr std::int16_t kBlastTrapHeavy = 52;
constexpr std::int32_t kSpinMotion = 16, kLandingMotion = 41, kSouth = 4;

} // namespace

std::optional<GridPoint> CBlastTrap::FindDestination(const CDungeonMap& map, const CActor& actor)
{
    const auto rooms = static_cast<std::uint32_t>(map.Rooms.size());
    auto* random = actor.run ? actor.run->random : nullptr;
    if (rooms == 0 || !random)
        return std::nullopt;
    std::uint32_t k = 0;
    // With a single room k stays 0 and nothing is drawn.
    if (rooms > 1) {
        const std::int32_t own = map.GetRoomIndexAt(actor.cell.x, actor.cell.y);
        if (own >= 0) {
            // One draw is enough to skip the actor's own room: with 4 rooms and own room 1, draws
            // of 0, 1 and 2 become rooms 0, 2 and 3.
            k = random->Next() % (rooms - 1);
            if (k >= static_cast<std::uint32_t>(own))
                ++k;
        } else {
            k = random->Next() % rooms;
        }
    }
    const CRoom& room = *map.Rooms[k];
    GridPoint to{};
    // If the chosen room has no free cell, no other is tried, and Trigger then moves nobody.
    if (!map.FindRandomPositionInRect(to, &actor, room.X0, room.Y0, room.X1, room.Y1, 0))
        return std::nullopt;
    return to;
}

bool CBlastTrap::Trigger(CCommandController* commands, CActor* actor)
{
    if (!commands || !actor)
        return true;
    QueueCaughtMessage(commands, actor);
    TrapScene scene(*commands, *actor);
    const bool visible = scene.Visible();
    CDungeonMap* map = scene.Map();
    const IItemImpl* shield = actor->GetShield();
    const bool heavy = shield && actor->ItemOrbCount(kBlastTrapHeavy, shield) >= 1;
    // A heavy shield is settled first, so it costs no random draw.
    const std::optional<GridPoint> to = heavy || !map ? std::nullopt : FindDestination(*map, *actor);
    if (!to) {
        // Held down by the shield, or nowhere to land: nobody moves.
        if (visible)
            scene.Sound(TrapScene::kCaughtSound, 0);
        scene.Log(TrapScene::kNothing, 0);
        QueueBreak(commands);
        return true;
    }
    if (actor->status.category != kActorPlayer || !visible) {
        if (ActionMakers* makers = actor->run ? actor->run->actions : nullptr)
            makers->warp(actor, *to);
        QueueBreak(commands);
        return true;
    }
    scene.Opening();
    scene.InOut(TrapScene::kPicture, 0);
    CEffect* aya = scene.Effect(307, {131, -196});
    scene.Shown(aya, 0.1667f, 1.0333f);
    scene.Hold(aya, 0, 0.1667f);
    scene.Resume(aya, 0.3333f);
    scene.Shown(scene.Effect(308, {131, -196}), 1.0f, 1.8f);
    scene.Sound(51, 0.7667f);
    scene.Sound(22, 0.9333f);
    if (CEffect* wind = scene.Effect(309, {0, -85}, {5, 5}, kPriorityGround)) {
        constexpr float kWindFrom = 0.9f, kWindTo = 2.3f;
        scene.Shown(wind, kWindFrom, kWindTo);
        // The keys count from the animation's own start: the wind fades in over 0.9 .. 1.0667 s
        // of the scene and out over its last tenth of a second.
        auto* keys = new CCmdAnim(wind, kWindFrom, &actor->position);
        keys->AddKey({CCmdAnim::Y, CCmdAnim::Step, -85, 1, 0, 0});
        keys->AddKey({CCmdAnim::ScaleX, CCmdAnim::Step, 5, 1, 0, 0});
        keys->AddKey({CCmdAnim::ScaleY, CCmdAnim::Step, 5, 1, 0, 0});
        keys->AddKey({CCmdAnim::Alpha, CCmdAnim::Linear, 1, 1, 0, 1.0667f - kWindFrom});
        keys->AddKey({CCmdAnim::Alpha, CCmdAnim::Linear, -1, 1, 2.2f - kWindFrom, kWindTo - kWindFrom});
        commands->AddCommand(keys);
    }
    scene.InOut(TrapScene::kPicture, 1.6333f);
    // One motion starts each thirtieth of a second, from 1.0 s to about 2.233 s. The eight motions
    // 16 to 23 repeat, beginning with 22 because 30 % 8 is 6.
    for (std::int32_t i = 30; i <= 67; ++i)
        commands->AddCommand(new CCmdPlayAnim(actor, kSpinMotion + i % 8, false, static_cast<float>(i) / 30.0f));
    // Copied by value, since the callback runs after Trigger has returned; from must be the cell
    // held before the move.
    const GridPoint from = actor->cell, destination = *to;
    scene.Later(actor, 2.2f, [from, destination](IGameObj& landing) {
        LandActor(static_cast<CActor*>(&landing), from, destination);
    });
    scene.Shake(100, 0.4f, 4, 2.2667f);
    // Comes after the last spin motion and after LandActor, which may set a motion of its own at
    // 2.2 s, so neither replaces the landing.
    commands->AddCommand(new CCmdPlayAnim(actor, kLandingMotion, false, 2.2667f));
    scene.Hold(actor, 0.7f, 2.2667f);
    scene.Sound(12, 2.2667f);
    scene.Idle(3.0667f);
    QueueBreak(commands);
    return true;
}

void CBlastTrap::LandActor(CActor* actor, GridPoint from, GridPoint to)
{
    CDungeonMap* map = actor ? actor->Manager().GetMap() : nullptr;
    if (!map)
        return;
    map->MoveObjectToCell(to.x, to.y, actor);
    // The position is derived from the new cell, so the move must come first.
    actor->position = actor->CellToPosition(actor->cell);
    // Landing on the old cell changes neither room nor view, so the rest is skipped.
    if (from.x == to.x && from.y == to.y)
        return;
    actor->SetFacing(kSouth);
    actor->PlayMotion(kSouth);
    actor->UpdateRoom();
    if (actor->status.category == kActorPlayer)
        map->UpdateDarknessForLeader();
    if (actor->IsPartyMember())
        map->RevealAround(actor->cell, &from, actor);
}
