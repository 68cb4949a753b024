// The partner's controller. It lives beside the attack methods because its tactics ask
// whether the chosen method reaches the target.
#include "game/actors/CFriendController.h"

#include "app/eActorType.h"
#include "dungeon/map/CDungeonMap.h"
#include "dungeon/map/MapGeometry.h"
#include "dungeon/map/MapPassage.h"
#include "game/actions/ActionMakers.h"
#include "game/actors/CActor.h"
#include "game/actors/HeldItemDrawing.h"
#include "game/actors/IActorImpl.h"
#include "game/actors/IActorItemHost.h"
#include "game/attacks/CAttackMethod.h"
#include "game/objects/GameObjMessage.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr std::int32_t kConfusedAttackRoll = 25;
constexpr std::int32_t kFollowSight = 4;
constexpr std::int32_t kMaxFriendship = 200;
// Share of the maximum HP given back both by the revive message and by a floor change at 0 HP.
constexpr float kReviveShare = 0.3f;
constexpr std::int32_t kArtfulness = 117, kValiant = 118;

struct PartnerWeaponRow {
    eActorType kind;
    PartnerWeapon weapon;
};
constexpr PartnerWeaponRow kPartnerWeapons[] = {
    {eActorType::Suwako, {23, 2}}, // her hoop
    {eActorType::Reimu, {4, 1}},   // her ritual rod
    {eActorType::Riduzi, {1, 0}},  // her broom
};

// A target that is not an actor counts as 0 HP, which makes it the first pick when the lowest HP
// is sought and the last when the highest is.
std::int32_t HpOf(const TargetCandidate& candidate)
{
    const auto* actor = dynamic_cast<const CActor*>(candidate.target);
    return actor ? actor->status.hp : 0;
}

} // namespace

// A kind outside the table gets a default PartnerWeapon; the callers take a negative type to mean
// that nothing is held.
PartnerWeapon PartnerWeaponOf(std::int32_t actorType)
{
    for (const PartnerWeaponRow& row : kPartnerWeapons)
        if (static_cast<std::int32_t>(row.kind) == actorType)
            return row.weapon;
    return {};
}

// Gives the sheet back only if Attach took one. Owner() is used here, so the actor must still
// exist at that point.
CFriendController::~CFriendController()
{
    if (holdsSheet_)
        Owner().HoldWeaponSheet(-1);
}

std::int32_t CFriendController::GetCategory() const { return kActorFriend; }

void CFriendController::Attach()
{
    CActor& partner = Owner();
    // The partner's satiety gauge gets the friendship limit, 200, as its maximum.
    partner.SetMaxSatiety(kMaxFriendship);
    const PartnerWeapon weapon = PartnerWeaponOf(partner.status.type);
    HeldItemRow row;
    // The lookup fills row, so its texture is tested last. If any link of this chain fails,
    // holdsSheet_ stays as it was and the destructor has nothing to release.
    if (weapon.type >= 0 && partner.run && partner.run->items &&
        partner.run->items->HeldItemRowOf(kHeldWeapon, weapon.type, weapon.row, row) && row.texture >= 0) {
        partner.HoldWeaponSheet(row.texture);
        holdsSheet_ = true;
    }
}

// Answers 1 to stay and strike, 0 to leave the turn to Move. The targets and neighbours gathered
// here are what the tactic check, Move and Attack work from, so this has to run before them.
std::int32_t CFriendController::DecideAttack(IActorImpl& behaviour)
{
    const std::int32_t turn = TurnNumber();
    // The method is kept for interval turns: chosen on turn 10 with an interval of 3, it is chosen
    // again on turn 13.
    if (turn - behaviour.lastChoice >= behaviour.interval) {
        behaviour.lastChoice = turn;
        behaviour.method = behaviour.GetAttack(0); // partners roll no special attacks here
    }
    behaviour.GatherTargets();
    SelectTarget(behaviour, this);
    behaviour.move.GatherNeighbours();
    // Cleared before any early return, so that a hold from an earlier turn cannot freeze Move.
    hold_ = 0;
    const ConditionController& c = Owner().conditions;
    // These conditions override the tactic: they return before the method is validated and before
    // a hold can be set.
    if (c.IsActive(Confusion) || c.IsActive(Scapegoat))
        return TargetBeside(behaviour) && RollPercent() <= kConfusedAttackRoll ? 1 : 0;
    if (c.IsActive(Berserk) || c.IsActive(Silence))
        return TargetBeside(behaviour) ? 1 : 0;
    behaviour.ValidateAttack();
    const std::int32_t answer = TacticWantsToStay(behaviour, Owner().status.tactic);
    // Answering 0 alone would let Move walk off; hold_ makes it return without a step. A blind
    // partner still stumbles, because Move tests Blind before the hold.
    if (answer == 1 && TargetObject(behaviour) && !TargetBeside(behaviour)) {
        hold_ = 1; // a target out of reach: stand still this turn
        return 0;
    }
    return answer;
}

// Gives 1 when the tactic is content with the present cell and 0 when it wants a step. The
// neighbours must have been gathered beforehand.
std::int32_t CFriendController::TacticWantsToStay(IActorImpl& behaviour, std::int32_t tactic) const
{
    const CActor& partner = Owner();
    switch (tactic) {
    case kTacticFollow: {
        if (!behaviour.move.HasNeighbour())
            return 1;
        const IGameObj* leader = Map() ? Map()->Leader : nullptr;
        if (!leader || !IsAdjacent(partner.cell, leader->cell))
            return 0;
        const CCell* from = Map()->GetCell(partner.cell.x, partner.cell.y);
        const CCell* to = Map()->GetCell(leader->cell.x, leader->cell.y);
        // Being adjacent is not enough to stay: if the step between the two cells is not allowed,
        // the partner goes on looking for a way to the leader.
        return CanStepDiagonal(&partner, *Map(), to, from, true) ? 1 : 0;
    }
    case kTacticFightBack: {
        const IGameObj* target = TargetObject(behaviour);
        return target && behaviour.method && CAttackMethod::IsInRange(&partner, target, *behaviour.method) ? 1 : 0;
    }
    case kTacticRunAway:
        return behaviour.move.HasNeighbour() ? 0 : 1;
    default:
        return 1;
    }
}

// The order of the branches is the priority: Blind beats Confusion and Scapegoat, those beat
// Berserk, and the hold and the tactic count only when none of them is active.
void CFriendController::Move(IActorImpl& behaviour)
{
    const ConditionController& c = Owner().conditions;
    constexpr std::int32_t kConfusedPurposeRoll = 70;
    CCell* step = nullptr;
    if (c.IsActive(Blind)) {
        step = behaviour.move.RandomStep();
    } else if (c.IsActive(Confusion) || c.IsActive(Scapegoat)) {
        // A roll of 71 heads for the path goal, a roll of 70 is still a random step.
        step = RollPercent() > kConfusedPurposeRoll ? behaviour.move.StepToward(behaviour.PathGoal())
                                                    : behaviour.move.RandomStep();
    } else if (c.IsActive(Berserk)) {
        step = behaviour.move.StepToward(behaviour.PathGoal());
    } else if (hold_) {
        return;
    } else {
        const IGameObj* target = TargetObject(behaviour);
        switch (Owner().status.tactic) {
        // FollowStep posts its own step, so these cases return; a break would post a second, null
        // step.
        case kTacticFollow: FollowStep(behaviour); return;
        case kTacticFightBack:
            if (!target) {
                FollowStep(behaviour);
                return;
            }
            step = behaviour.move.StepToward(Map()->GetCell(target->cell.x, target->cell.y));
            break;
        case kTacticRunAway:
            if (!target) {
                FollowStep(behaviour);
                return;
            }
            step = behaviour.move.Flee();
            break;
        default: return; // waits
        }
    }
    PostStep(behaviour, step);
}

// Heads for the leader's own cell while it is within sight range, otherwise for leaderGoal, then
// exitGoal. Without any goal the partner wanders.
void CFriendController::FollowStep(IActorImpl& behaviour)
{
    const CActor& partner = Owner();
    const IGameObj* leader = Map() ? Map()->Leader : nullptr;
    CCell* goal = nullptr;
    if (leader && Map()->IsInSightRange(partner.cell, leader->cell, kFollowSight))
        goal = Map()->GetCell(leader->cell.x, leader->cell.y);
    else
        goal = behaviour.leaderGoal ? behaviour.leaderGoal : behaviour.exitGoal;
    PostStep(behaviour, goal ? behaviour.move.StepToward(goal) : behaviour.move.Wander());
}

// DecideAttack can answer 1 with no target at all, as the waiting tactic does, so target, method
// and range are tested again before the action starts.
void CFriendController::Attack(IActorImpl& behaviour)
{
    CActor& partner = Owner();
    IGameObj* target = TargetObject(behaviour);
    if (!target || !behaviour.method || !CAttackMethod::IsInRange(&partner, target, *behaviour.method))
        return;
    if (partner.run && partner.run->actions)
        partner.run->actions->attack(&partner, target, behaviour.method, false);
}

// Picks a target by HP for a partner that fights back and has one of the two orbs in its amulet.
// The pointer returned leads into the behaviour's candidate list and is valid only until that list
// changes.
const TargetCandidate* CFriendController::SelectSupportTarget()
{
    const CActor& partner = Owner();
    const IActorImpl* behaviour = partner.GetBehaviour();
    if (partner.status.tactic != kTacticFightBack || !behaviour)
        return nullptr;
    const IItemImpl* amulet = partner.GetAmulet();
    const std::int32_t artful = partner.ItemOrbCount(kArtfulness, amulet) + partner.FixedOrbCount(kArtfulness, amulet);
    const std::int32_t valiant = partner.ItemOrbCount(kValiant, amulet) + partner.FixedOrbCount(kValiant, amulet);
    if (artful <= 0 && valiant <= 0)
        return nullptr;
    const TargetCandidate* best[2] = {nullptr, nullptr}; // adjacent, farther
    for (const TargetCandidate& candidate : behaviour->candidates) {
        if (!candidate.target)
            continue;
        // A reference to the pointer, so the assignment below updates best itself.
        const TargetCandidate*& slot = best[IsAdjacent(partner.cell, candidate.target->cell) ? 0 : 1];
        // Among HP 30, 12 and 20 in one group, kArtfulness picks 12 and kValiant alone picks 30;
        // with both orbs kArtfulness decides. Equal HP keeps the earlier candidate.
        const bool better = artful > 0 ? HpOf(candidate) < (slot ? HpOf(*slot) : 0) : HpOf(candidate) > (slot ? HpOf(*slot) : 0);
        if (!slot || better)
            slot = &candidate;
    }
    // Distance comes before HP: an adjacent target wins even if a farther one fits the orb better.
    return best[0] ? best[0] : best[1];
}

// Brings back a partner that reaches the new floor with 0 HP; with 52 maximum HP, 15.6 rounds to
// 16. A partner with HP left is not touched.
void CFriendController::OnFloorChanged()
{
    CActor& partner = Owner();
    if (partner.status.hp != 0)
        return;
    const std::int32_t maxHp = partner.status.GetMaxHp();
    partner.SetHp(std::min(static_cast<std::int32_t>(std::lround(maxHp * kReviveShare)), maxHp));
}

// Answers 1 for kind 2 even when no revive action could be started, and 0 for other kinds.
std::int32_t CFriendController::HandleMessage(const GameObjMessage& message)
{
    if (message.kind != 2)
        return 0;
    CActor& partner = Owner();
    if (partner.run && partner.run->actions)
        partner.run->actions->revive(&partner, Map() ? Map()->Leader : nullptr,
                                      ActionMakers::kReviveFlag | ActionMakers::kReviveNearCompanion, kReviveShare);
    if (Map())
        Map()->ClearActorBlockFlags();
    return 1;
}

// Regains 1% of the maximum HP per call, at most 1.8, and saves up the fractions. With 40 maximum
// HP the sum runs 0.4, 0.8, 1.2: the third call heals 1 and keeps about 0.2. On a stronghold floor
// or under Debility the sum stands still but is not lost.
void CFriendController::Upkeep()
{
    CActor& partner = Owner();
    if ((partner.run && partner.run->floorType == kStrongholdFloor) || partner.conditions.IsActive(Debility))
        return;
    regenAccumulator_ += std::min(static_cast<float>(partner.status.GetMaxHp()) * 0.01f, 1.8f);
    if (const auto healed = static_cast<std::int32_t>(regenAccumulator_); healed > 0) {
        partner.SetHp(partner.status.hp + healed);
        regenAccumulator_ -= static_cast<float>(healed);
    }
}

void CFriendController::SetLevel(std::int32_t level) { Owner().ApplyLevel(level); }

void CFriendController::DrawBehind(Kavra::Graphics::IKavraSpriteDraw& drawer, const FloatPoint& at, std::int32_t frame)
{
    DrawHeld(drawer, at, 1, frame);
}

void CFriendController::DrawFront(Kavra::Graphics::IKavraSpriteDraw& drawer, const FloatPoint& at, std::int32_t frame)
{
    DrawHeld(drawer, at, -1, frame);
}

// Layer 1 is the pass behind the partner and -1 the pass in front; both must apply the same tests,
// which is why they share this method.
void CFriendController::DrawHeld(Kavra::Graphics::IKavraSpriteDraw& drawer, const FloatPoint& at, std::int32_t layer,
                                 std::int32_t frame)
{
    const CActor& partner = Owner();
    const std::int32_t motion = partner.currentAnim;
    const PartnerWeapon weapon = PartnerWeaponOf(partner.status.type);
    if (weapon.type < 0 || !partner.visible || (partner.status.displayFlags & (kDisplayYukkuri | kDisplayInGap)))
        return;
    if (motion < kMotionStrike || motion >= kMotionStrike + 8)
        return; // held only while striking
    DrawHeldItemFrame(drawer, partner, kHeldWeapon, weapon.type, weapon.row, layer,
                      HeldItemKeyFrames::Weapon(motion, false), frame, at.x, at.y);
}
