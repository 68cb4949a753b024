/*
 * Runs a spirit that treats other actors either as hosts or as something to avoid. The filter
 * marks that choice in the target's kind: 0 means keep away, kPossessable means approach.
 * CanAttackNow, Attack and Move read the kind back, so its values must stay in step across them.
 */
#include "characters/tricksters/Half.h"

#include "app/eActorType.h"
#include "characters/CharacterKit.h"
#include "characters/tricksters/Possession.h"
#include "dungeon/map/CCell.h"
#include "dungeon/map/CDungeonMap.h"
#include "dungeon/map/MapGeometry.h"
#include "game/actors/CActor.h"
#include "game/attacks/CStrikeAttack.h"

namespace {

// Possession's index in attacks. It depends on BuildAttacks adding the strike first and Possession
// second.
constexpr std::int32_t kPossessionEntry = 1;
constexpr std::uint8_t kHalfStandingFps = 10;
constexpr std::uint8_t kStrikingFps = 15;
constexpr std::int8_t kPossessionWeight = 100;

} // namespace

void Half::BuildAttacks()
{
    CActor& owner = Owner();
    CharacterKit::AddRaces(owner, RaceBit(RaceSpirit));
    owner.conditions.SetCondition(Float, -1);
    CharacterKit::AllowWater(owner);
    owner.status.extra = kStableOverHard;
    CharacterKit::SetStandingFrameRate(owner, kHalfStandingFps);
    for (std::int32_t facing = 0; facing < 8; ++facing)
        owner.motions[static_cast<std::size_t>(kMotionStrike + facing)].framesPerSecond = kStrikingFps;
    attacks.push_back(std::make_unique<CStrikeAttack>(Map()));
    auto possession = std::make_unique<Possession>(Map());
    possession->choiceWeight = kPossessionWeight;
    possession->hitKind = 1;
    possession->rangeType = 0;
    possession->reach = 1;
    attacks.push_back(std::move(possession));
}

bool Half::FilterTargetForEnemy(std::int32_t& kind, std::int32_t& priority, const CActor& candidate) const
{
    priority = 3;
    // Tested before the type check, so a Half that is a decoy or a party member is still something
    // to flee from, not ignored.
    if (candidate.IsPartyMember() || candidate.conditions.IsActive(Scapegoat)) {
        kind = 0;
        return true;
    }
    if (candidate.status.type == static_cast<std::int32_t>(eActorType::Half))
        return false;
    // Both accepted kinds carry priority 3, so priority does not favour hosts over the party.
    kind = kPossessable;
    return true;
}

std::int32_t Half::CanAttackNow()
{
    const CAttackMethod* possession = GetAttack(kPossessionEntry);
    // Kind 0 gives 0 at any distance. The reach is measured with Possession, not with the
    // currently chosen method.
    return target && target->kind != 0 && possession && CAttackMethod::IsInRange(&Owner(), target->target, *possession)
               ? 1
               : 0;
}

bool Half::Attack()
{
    // Overrides whichever method was chosen before. If the entry is missing, method becomes null
    // and the next test ends the attack.
    if (target && target->kind == kPossessable)
        method = GetAttack(kPossessionEntry);
    if (!target || !method || !CAttackMethod::IsInRange(&Owner(), target->target, *method))
        return false;
    CharacterKit::QueueAttack(*this, target->target, method);
    lastChoice = -interval;
    return true;
}

CCell* Half::StepAway()
{
    // Move calls this only with a target set, and the distance test below relies on that.
    const CActor& owner = Owner();
    const std::int32_t room = Map() ? Map()->GetRoomIndexAt(owner.cell.x, owner.cell.y) : -1;
    // Without a map the room is -1 and the exits are not gathered. They must be gathered before
    // NearestExit is asked for one.
    if (room >= 0 && move.GatherRoomExits(room)) {
        CCell* exit = move.NearestExit();
        // The exit must be strictly nearer: with the exit 3 cells away and the target 4 she heads
        // for it, with both at 3 she flees instead.
        if (exit && GridDistance({exit->X, exit->Y}, owner.cell) < GridDistance(target->target->cell, owner.cell))
            return move.StepToward(exit);
    }
    return move.Flee();
}

void Half::Move()
{
    CCell* step = nullptr;
    if (!target)
        step = move.RandomStep();
    else if (target->kind != 0)
        step = move.StepToward(PathGoal());
    else
        step = StepAway();
    if (step)
        PushStep(step);
}
