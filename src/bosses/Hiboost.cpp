/*
 * Moves the boss along its facing to the first cell it can enter or to the line of its goal cell,
 * pushing aside the actors it passes. WalkDash finds the landing cell and serves two callers:
 * IsVisibleToPlayer as a plain query, Present with the blow-outs switched on. Present changes the
 * cells first, with ClearGoal emptying the goal if needed, and then either sets the pixel
 * positions at once or plays the slide. reachedGoal tells afterwards whether the boss stands on
 * the goal itself.
 */
#include "bosses/Hiboost.h"

#include "bosses/CannonAttack.h"
#include "bosses/GuardSteps.h"
#include "characters/CharacterKit.h"
#include "dungeon/map/CCell.h"
#include "dungeon/map/CDungeonMap.h"
#include "engine/random/IKavraRandomGenerator.h"
#include "game/actions/CActionManager.h"
#include "game/actions/items/CBlowOutAction.h"
#include "game/actors/CActor.h"
#include "game/attacks/TimedSteps.h"
#include "game/commands/CCmdIdleAnim.h"
#include "game/commands/CCmdMoveLocation.h"
#include "game/commands/CCmdPlayEffect.h"
#include "game/commands/CCmdPlaySE.h"
#include "game/commands/CCmdSystemVoice.h"
#include "game/commands/CCmdWalkAnim.h"
#include "game/commands/CCommandController.h"
#include "game/objects/CEffect.h"
#include "game/objects/CGameObjManager.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace {

constexpr std::int32_t kFlameEffect = 338, kDashSe = 89;
constexpr float kDashTime = 0.2f;
const char* const kDashLine = "%sのハイブースト移動！！";

/// The cell the actor may enter nearest the centre: ring by ring outward, within a ring the
/// nearest in a straight line, then the first in reading order; null when the floor has none.
CCell* NearestFreeCell(const CDungeonMap& map, const IGameObj& actor, GridPoint centre)
{
    // No two cells of the floor are further apart than its longer side less one, so these rings
    // reach every cell. The centre itself is not tried, since ring 0 is left out.
    const std::int32_t rings = std::max(map.GetWidth(), map.GetHeight());
    for (std::int32_t ring = 1; ring < rings; ++ring) {
        CCell* best = nullptr;
        std::int32_t bestDistance = 0;
        for (std::int32_t dy = -ring; dy <= ring; ++dy)
            for (std::int32_t dx = -ring; dx <= ring; ++dx) {
                // Only the border of the square is new; the inner cells belonged to earlier rings.
                if (std::max(std::abs(dx), std::abs(dy)) != ring)
                    continue;
                CCell* cell = map.GetCell(centre.x + dx, centre.y + dy);
                const std::int32_t distance = dx * dx + dy * dy;
                // The strict comparison keeps the first of equals: in ring 1 the cell above
                // (distance 1) replaces the corner before it (2), and the cell to the left (1)
                // does not replace it.
                if (cell && map.CanEnterCell(cell, &actor, false) && (!best || distance < bestDistance))
                    best = cell, bestDistance = distance;
            }
        if (best)
            return best;
    }
    return nullptr;
}

} // namespace

Hiboost::Hiboost(CDungeonMap* map_, GridPoint goal) : CAttackMethod(map_), goal_(goal)
{
    rangeType = 5;
    reach = 1;
    choiceWeight = 0;
}

// Moving sideways, the line to reach is the goal's column; moving up or down, its row; on a
// diagonal, whichever comes first. With the goal at (10, 4) and facing 2, cell (10, 7) counts but
// (9, 4) does not.
bool Hiboost::OnGoalLine(const CCell& cell, std::int32_t facing) const
{
    switch (facing & 7) {
    case 2:
    case 6: return cell.X == goal_.x;
    case 0:
    case 4: return cell.Y == goal_.y;
    default: return cell.X == goal_.x || cell.Y == goal_.y;
    }
}

// Besides finding the landing cell, a call with blow set draws random numbers and queues actions,
// so it should run once per dash. The cells looked at go into passed, the start and the landing
// cell included. Null means the floor ended before a landing cell was found.
CCell* Hiboost::WalkDash(bool blow, std::vector<CCell*>* passed) const
{
    CCell* start = map && attacker ? map->GetCell(attacker->cell.x, attacker->cell.y) : nullptr;
    if (!start)
        return nullptr;
    const std::int32_t facing = attacker->GetFacing() & 7;
    for (CCell* c = start; c; c = c->Neighbours[static_cast<std::size_t>(facing)]) {
        if (passed)
            passed->push_back(c);
        // The first free cell ends the walk, so on open ground the dash covers one cell; it goes
        // further only over cells that cannot be entered. The start is excepted, but may still end
        // the dash below if it lies on the goal line.
        if (c != start && map->CanEnterCell(c, attacker, false))
            return c;
        // The goal's holder is not blown: the landing boss moves it aside instead.
        const bool goal = c->X == goal_.x && c->Y == goal_.y && LandsOn(*c, facing);
        CActor* standing = CharacterKit::AsActor(c->Occupant(kGameObjActor));
        if (blow && !goal && standing && standing != attacker && standing->status.hp > 0 &&
            standing->status.type != CannonAttack::kBossKind && attacker->run && attacker->run->actionQueue) {
            // The push goes a quarter turn to either side of the dash: facing 0 gives 6 or 2.
            // Adding 6 instead of subtracting 2 keeps the sum positive for the mask. Without a
            // random generator it is always +2.
            const bool left = attacker->run->random && attacker->run->random->NextBool();
            auto* blowOut = new CBlowOutAction(attacker, standing, (facing + (left ? 6 : 2)) & 7, false);
            blowOut->keepWallHit = true;
            attacker->run->actionQueue->PushAction(blowOut);
        }
        if (LandsOn(*c, facing))
            return c;
    }
    return nullptr;
}

bool Hiboost::LandsOn(const CCell& cell, std::int32_t facing) const
{
    // The goal's row or column ends the dash only where the boss may stand: an arena whose
    // goal line runs through a wall would otherwise hold the boss inside it.
    return OnGoalLine(cell, facing) && attacker->CanStandOn(static_cast<std::int32_t>(cell.GetTerrainClass()));
}

// Null has two meanings: nobody had to move, or no free cell was found and the holder is still
// there. Present tells them apart by looking at the occupant again. Only the cell is dealt with
// here; Present sets or animates the pixel position.
IGameObj* Hiboost::ClearGoal(CCell& goal) const
{
    IGameObj* holder = goal.Occupant(kGameObjActor);
    if (!holder || holder == attacker)
        return nullptr;
    CCell* aside = NearestFreeCell(*map, *holder, goal_);
    if (!aside)
        return nullptr;
    map->MoveObjectToCell(aside->X, aside->Y, holder);
    if (CActor* actor = CharacterKit::AsActor(holder)) {
        // The holder has changed cells outside its own movement, so its room is brought up to date
        // here, and for a player the darkness too.
        actor->UpdateRoom();
        if (actor->GetCategory() == kActorPlayer)
            map->UpdateDarknessForLeader();
    }
    return holder;
}

bool Hiboost::IsVisibleToPlayer() const
{
    if (!attacker || !map)
        return false;
    if (map->IsTileVisible(attacker, attacker->cell))
        return true;
    std::vector<CCell*> line;
    // Asked without blow, so that checking the view neither pushes anyone nor uses up random
    // numbers. One visible cell along the way is enough, even when the boss starts out of sight.
    WalkDash(false, &line);
    for (const CCell* cell : line)
        if (map->IsTileVisible(attacker, {cell->X, cell->Y}))
            return true;
    return false;
}

void Hiboost::Present()
{
    // Reset first, so that an early return does not leave the answer of an earlier dash.
    reachedGoal = false;
    if (!attacker || !map)
        return;
    CActor& boss = *attacker;
    CCell* landing = WalkDash(true, nullptr);
    if (!landing)
        return;
    const GridPoint to{landing->X, landing->Y};
    // Kept before the move, as the slide and the flame both start from here.
    const FloatPoint from = boss.position;
    // The goal is the boss's: whoever holds it is first moved to the nearest free cell.
    IGameObj* movedAside = to == goal_ ? ClearGoal(*landing) : nullptr;
    const FloatPoint asideFrom = movedAside ? movedAside->position : FloatPoint{};
    IGameObj* there = landing->Occupant(kGameObjActor);
    const bool taken = there && there != &boss;
    // Another cell of the goal line that an actor still holds is not shared: the boss stays
    // where it stood.
    if (!taken)
        map->MoveObjectToCell(to.x, to.y, &boss);
    // Compared with the cell the boss really holds: landing elsewhere on the goal line, or staying
    // put because the cell was taken, leaves it false.
    reachedGoal = boss.cell.x == goal_.x && boss.cell.y == goal_.y;
    const FloatPoint destination = boss.CellToPosition(boss.cell);
    const std::string text = CharacterKit::Line(kDashLine, &boss);
    // Nothing is animated for an unseen dash, so the boss and the actor moved aside must get their
    // final pixel positions here, or they would be drawn away from their cells.
    if (!visibleToPlayer || !commands) {
        TimedSteps::LogNow(&boss, text);
        boss.PlayMotion(boss.GetFacing());
        boss.position = destination;
        if (movedAside)
            movedAside->position = movedAside->CellToPosition(movedAside->cell);
        return;
    }
    // This slide has the same start and length as the boss's own, so the goal empties while the
    // boss arrives.
    if (movedAside)
        commands->AddCommand(new CCmdMoveLocation(movedAside, asideFrom,
                                                  movedAside->CellToPosition(movedAside->cell), 0, kDashTime));
    SoundManager* sound = boss.run ? boss.run->sound : nullptr;
    AddLogMessage(text, 0, 0);
    commands->AddCommand(new CCmdPlaySE(sound, kDashSe, 0));
    commands->AddCommand(new CCmdSystemVoice(&boss, 0, 0, false, false, sound));
    commands->AddCommand(new CCmdWalkAnim(&boss, 0));
    // Idle begins at 0.2, the moment the slide below ends.
    commands->AddCommand(new CCmdIdleAnim(&boss, kDashTime));
    if (CEffect* flame = boss.Manager().CreateEffect(kFlameEffect)) {
        flame->SetCellFrom(boss);
        flame->SetPosition(from.x, from.y);
        flame->SetScale(1.5f, 1.5f);
        flame->SetAnchor(0, 1);
        flame->rotation = GuardSteps::DirectionAngle(boss.GetFacing());
        commands->AddCommand(new CCmdPlayEffect(&boss.Manager(), flame, &boss, false, 0, kDashTime));
    }
    commands->AddCommand(new CCmdMoveLocation(&boss, from, destination, 0, kDashTime));
}
