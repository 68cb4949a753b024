/*
 * Drives a character who flees, strikes a foe beside her and at times spends turns preparing a
 * trap. trick_ ties the methods together: CanAttackNow may start a trick, Attack waits, carries it
 * out or drops it for a strike, and OnHit drops it too. It packs a pending mark above a 16-bit
 * turn number and is saved behind the base record, so Load has to read in that same order.
 */
#include "characters/tricksters/Tei.h"

#include "app/Deserializer.h"
#include "app/Serializer.h"
#include "characters/CharacterKit.h"
#include "characters/tricksters/CleverTrick.h"
#include "characters/moves/PageCells.h"
#include "dungeon/map/CCell.h"
#include "dungeon/map/CDungeonMap.h"
#include "engine/random/IKavraRandomGenerator.h"
#include "game/actors/CActor.h"
#include "game/attacks/CStrikeAttack.h"
#include "game/actors/ITurnHooks.h"

namespace {

constexpr std::int32_t kTeiSpecialPage = 4;
constexpr std::uint8_t kTeiRowFps = 20;
constexpr std::int32_t kStrikeEntry = 0;
constexpr std::int32_t kTrickEntry = 1;

} // namespace

void Tei::Save(Serializer& out) const
{
    IActorImpl::Save(out);
    out.WriteDword(trick_);
}

void Tei::Load(Deserializer& in)
{
    IActorImpl::Load(in);
    trick_ = in.ReadDword();
    if (in.Failed())
        trick_ = 0;
}

void Tei::BuildAttacks()
{
    CActor& owner = Owner();
    CharacterKit::AddRaces(owner, RaceBit(RaceEar));
    if (owner.status.category != kActorNonPlayer)
        CharacterKit::SetPermanentCondition(owner, Quick);
    owner.motions[kCrouchRow] = MakeMotionRow(-1, kTeiRowFps, PageCells::Run(kTeiSpecialPage, 0, 14));
    owner.motions[kSettingRow] = MakeMotionRow(-1, kTeiRowFps, PageCells::Run(kTeiSpecialPage, 14, 4));
    attacks.push_back(std::make_unique<CStrikeAttack>(Map()));
    attacks.push_back(std::make_unique<CleverTrick>(Map()));
}

std::int32_t Tei::TurnNumber() const
{
    const CActor& owner = Owner();
    return owner.run && owner.run->turns ? owner.run->turns->GetTurnNumber() : 0;
}

bool Tei::CanSetTrapHere() const
{
    const CActor& owner = Owner();
    const CCell* cell = Map() ? Map()->GetCell(owner.cell.x, owner.cell.y) : nullptr;
    return cell && Map()->GetRoomIndexAt(cell->X, cell->Y) >= 0 && cell->Type != eCellType::Door &&
           !cell->Occupant(kGameObjItem) && !cell->Occupant(kGameObjLandform);
}

void Tei::EndTrick()
{
    // Just the mark is cleared. The old turn stays in the low bits, which do not matter while
    // TrickPending is false.
    trick_ &= ~kPending;
    CActor& owner = Owner();
    if (owner.currentAnim == kCrouchRow)
        owner.PlayMotion(owner.GetFacing());
}

bool Tei::TargetAdjacent() const
{
    if (!target)
        return false;
    const std::int32_t dx = target->target->cell.x - Owner().cell.x, dy = target->target->cell.y - Owner().cell.y;
    // The squared distance is 1 for a straight neighbour and 2 for a diagonal one; two cells away
    // in a line already gives 4.
    const std::int32_t squared = dx * dx + dy * dy;
    return squared == 1 || squared == 2;
}

// The mask also strips the pending mark. With the trick due on turn 10, turn 9 gives 0xFFFF, not
// reached, and turn 10 gives 0, reached.
bool Tei::TrickTurnReached() const
{
    // Turns are kept in 16 bits: the trick's turn is reached once it lies in the past half.
    const std::uint32_t since = (static_cast<std::uint32_t>(TurnNumber()) - trick_) & kTurnMask;
    return since < 0x8000;
}

std::int32_t Tei::CanAttackNow()
{
    if (TrickPending()) {
        if (CanSetTrapHere())
            return 1;
        EndTrick();
        return move.HasNeighbour() ? 0 : 1;
    }
    CActor& owner = Owner();
    Kavra::Random::IKavraRandomGenerator* random = owner.run ? owner.run->random : nullptr;
    // The cell is tested before the draw, so a cell unfit for a trap uses up no random number.
    // Draws of 1 to 5 start the trick.
    if (CanSetTrapHere() && random && random->NextIntRange(1, 100) <= kTrickChance) {
        // Masking before the mark is added keeps a turn overflow out of bit 16: turn 65534 plus 2
        // wraps to 0, and trick_ becomes 0x10000.
        trick_ = kPending | (static_cast<std::uint32_t>(TurnNumber() + kCrouchTurns) & kTurnMask);
        return 1;
    }
    if (!target || move.HasNeighbour() || !TargetAdjacent())
        return 0;
    return 1;
}

bool Tei::Attack()
{
    CActor& owner = Owner();
    if (TrickPending()) {
        // Tested before the turn, so a foe beside her gets the strike even on the turn the trap is
        // due.
        if (TargetAdjacent()) {
            EndTrick();
            CharacterKit::QueueAttack(*this, target->target, GetAttack(kStrikeEntry));
            return true;
        }
        if (owner.currentAnim != kCrouchRow)
            owner.SetAnim(kCrouchRow);
        if (!TrickTurnReached())
            return false;
        EndTrick();
        CharacterKit::QueueAttack(*this, nullptr, GetAttack(kTrickEntry));
        return true;
    }
    const ConditionController& c = owner.conditions;
    if (TargetAdjacent() && (!move.HasNeighbour() || c.IsActive(Berserk) || c.IsActive(Silence))) {
        CharacterKit::QueueAttack(*this, target->target, GetAttack(kStrikeEntry));
        return true;
    }
    return false;
}

void Tei::Move()
{
    CCell* step = nullptr;
    if (target) {
        const CActor& owner = Owner();
        const std::int32_t room = Map() ? Map()->GetRoomIndexAt(owner.cell.x, owner.cell.y) : -1;
        // Outside a room the index is negative, no exits are gathered and she falls back to Flee,
        // then to Wander.
        CCell* exit = room >= 0 && move.GatherRoomExits(room) ? move.NearestExit() : nullptr;
        step = exit ? move.StepTowardWhileFleeing(exit) : move.Flee();
        if (!step)
            step = move.Wander();
    } else {
        step = move.StepToward(exitGoal);
    }
    if (step)
        PushStep(step);
}

void Tei::OnHit(DamageResult& result, const DamageRequest& request)
{
    (void)result, (void)request;
    if (TrickPending())
        EndTrick();
}
