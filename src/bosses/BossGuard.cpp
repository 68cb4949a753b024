/*
 * Runs a boss as a small state machine: phase selects the behaviour and step counts the actions
 * inside it, and CanAttackNow, Move and Attack branch on the two. BuildAttacks must come before
 * the first Attack, since it creates the cannons and points them at this object's targetCells. A
 * shot is first marked into that list, shown by Update, then fired and the list cleared. The rule
 * OnHit applies is held in fieldMode, and commands bring the field aura into line with it. Save
 * and Load carry this state; the auras are rebuilt from it.
 */
#include "bosses/BossGuard.h"

#include "bosses/ChillyWave.h"
#include "bosses/DropBomb.h"
#include "bosses/GuardSteps.h"
#include "bosses/Hiboost.h"
#include "bosses/LaserBeam.h"
#include "bosses/MachineGunFire.h"
#include "bosses/RocketPunch.h"
#include "app/Deserializer.h"
#include "app/Serializer.h"
#include "bosses/CellListRecord.h"
#include "characters/CharacterKit.h"
#include "dungeon/map/CCell.h"
#include "dungeon/map/CDungeonMap.h"
#include "dungeon/map/IMapCameraView.h"
#include "dungeon/map/MapGeometry.h"
#include "engine/random/IKavraRandomGenerator.h"
#include "game/actions/CActionManager.h"
#include "game/actions/CCellMoveAction.h"
#include "game/actions/CCmdAction.h"
#include "game/actions/items/CWarpAction.h"
#include "game/actors/CActor.h"
#include "game/actors/DamageRequest.h"
#include "game/actors/DamageResult.h"
#include "game/actors/MotionTable.h"
#include "game/attacks/CAttackAction.h"
#include "game/attacks/TimedSteps.h"
#include "game/commands/CCmdCallFunction.h"
#include "game/commands/CCmdLogMessage.h"
#include "game/commands/CCmdSetAlpha.h"
#include "game/commands/CCmdSetVisibility.h"
#include "game/commands/CCommandController.h"
#include "game/attacks/ObjectCall.h"
#include "game/objects/CEffect.h"
#include "game/objects/CGameObjManager.h"
#include "game/turnactions/CSpawnEnemyAction.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr std::int32_t kArmourEffect = 332, kBossGuardFieldEffect = 333;
constexpr std::int32_t kBossGuardSheetPage = 4;
constexpr std::int32_t kRoamSteps = 10, kWaveEvery = 3;
constexpr std::int32_t kSouth = 4, kEast = 2, kSouthEast = 3;
constexpr std::int32_t kArmouredHalfWidth = 2, kGoalHalfWidth = 3;
constexpr std::int32_t kSouthEastRow = 16;
constexpr float kFade = 0.15f;
constexpr float kMarkerScale = 0.78125f;
constexpr float kBossGuardCell = 100.0f;
const char* const kChargeLine = "%sはエネルギーを充填している！";
const char* const kPurgeLine = "%sは、装甲をパージした！！";
const char* const kSummonLine = "%sは、量産型ロボを呼びよせた！！";
const char* const kBossGuardFieldLine = "%sの周辺に特殊な磁場が発生した！";

/// Hits each field makes harmless: direct hits by the player, by a partner, and barrage,
/// drug and tag/counter hits (kinds 2, 5, 7).
struct FieldRule {
    bool player;
    bool partner;
    bool shots;
};
// Indexed by fieldMode. The aura's effect number is its base plus the same index, so the two
// orders must match: mode 1 goes with effect 334.
constexpr std::array<FieldRule, 3> kFieldRules{{
    {false, true, true}, // red
    {true, true, false}, // blue
    {true, false, true}, // green
}};

/// Row 25: the wave pose, cells 0-17 then 14 back to 0 of sheet page 4, looping.
MotionRow WaveRow()
{
    std::vector<std::int32_t> pictures;
    for (std::int32_t cell = 0; cell <= 17; ++cell)
        pictures.push_back(kBossGuardSheetPage * kPicturesPerTexture + cell);
    // Eighteen pictures forward and fifteen back make 33. The pass ends on cell 0 and the loop
    // starts there again.
    for (std::int32_t cell = 14; cell >= 0; --cell)
        pictures.push_back(kBossGuardSheetPage * kPicturesPerTexture + cell);
    return MakeMotionRow(-1, 30, pictures);
}

std::int32_t BossGuardRollMode(const CActor& owner)
{
    // Gives 0, 1 or 2 from the run's generator; without one the field is the first rule, 0.
    return owner.run && owner.run->random ? static_cast<std::int32_t>(owner.run->random->Next() % 3) : 0;
}

} // namespace

BossGuard::BossGuard(CActor& owner) : IActorImpl(owner) {}

BossGuard::~BossGuard()
{
    // Effects are handed back through GuardSteps, which needs the owner, rather than left to the
    // unique_ptr members.
    GuardSteps::ReleaseOwnedEffect(Owner(), armourAura_);
    GuardSteps::ReleaseOwnedEffect(Owner(), fieldAura_);
    DestroyMarkers();
}

bool BossGuard::IsHarmless(std::int32_t mode, const DamageRequest& request)
{
    if (mode < 0 || mode >= static_cast<std::int32_t>(kFieldRules.size()))
        return false;
    const FieldRule& rule = kFieldRules[static_cast<std::size_t>(mode)];
    // A hit without a source gets -1 and so matches neither direct rule; the shot rule below does
    // not look at the source.
    const std::int32_t source = request.source ? request.source->GetCategory() : -1;
    const bool direct = request.hitKind == 0;
    if (direct && source == kActorPlayer && rule.player)
        return true;
    if (direct && source == kActorFriend && rule.partner)
        return true;
    const bool shot = request.hitKind == 2 || request.hitKind == 5 || request.hitKind == 7;
    // Under mode 0 a hit of kind 2 is harmless while the player's direct hit goes through; under
    // mode 1 it is the other way round.
    return shot && rule.shots;
}

void BossGuard::BuildAttacks()
{
    CActor& owner = Owner();
    ClearAttacks();
    owner.status.raceBits |= RaceBit(RaceExtraBoss);
    owner.motions[ChillyWave::kWaveRow] = WaveRow();
    auto punch = std::make_unique<RocketPunch>(Map());
    // The order is fixed: the wave is fetched as attack 1, and attack 2 is cast to Hiboost without
    // a check.
    attacks.push_back(std::move(punch));
    attacks.push_back(std::make_unique<ChillyWave>(Map()));
    attacks.push_back(std::make_unique<Hiboost>(Map(), kGoalCell));
    laser_ = std::make_unique<LaserBeam>(Map());
    bomb_ = std::make_unique<DropBomb>(Map());
    gun_ = std::make_unique<MachineGunFire>(Map());
    // The cannons share one list by pointer, so only one shot can be marked at a time, and
    // clearing the list empties it for all three.
    for (CannonAttack* cannon : {static_cast<CannonAttack*>(laser_.get()), static_cast<CannonAttack*>(bomb_.get()),
                                 static_cast<CannonAttack*>(gun_.get())})
        cannon->markedCells = &targetCells;
    // Building the attacks again keeps the markers that already exist.
    if (markers_.empty())
        CreateMarkers();
}

void BossGuard::CreateMarkers()
{
    markers_ = GuardSteps::MakeMarkers(Owner(), kMarkerEffect, kMarkerCount);
    for (const auto& marker : markers_) {
        marker->SetScale(kMarkerScale, kMarkerScale);
        marker->SetVisible(true);
        marker->SetAnim(0);
    }
}

void BossGuard::DestroyMarkers() { GuardSteps::ReleaseMarkers(Owner(), kMarkerEffect, markers_); }

void BossGuard::ShowArmorAura()
{
    // Dropping the old aura first lets a repeated call replace it instead of adding a second.
    GuardSteps::ReleaseOwnedEffect(Owner(), armourAura_);
    armourAura_ = GuardSteps::MakeOwnedEffect(Owner(), kArmourEffect);
    if (!armourAura_)
        return;
    armourAura_->SetPriority(kPrioritySorted);
    armourAura_->SetCentre(50, -30);
    armourAura_->SetAnchor(0.5f, 0.5f);
}

void BossGuard::ShowFieldAura()
{
    GuardSteps::ReleaseOwnedEffect(Owner(), fieldAura_);
    // With no field (-1) the first effect, 333, stands in; mode 2 gives 335.
    fieldAura_ = GuardSteps::MakeOwnedEffect(Owner(), kBossGuardFieldEffect + std::max<std::int32_t>(fieldMode, 0));
    if (!fieldAura_)
        return;
    fieldAura_->SetPriority(kPriorityAboveSorted);
    fieldAura_->SetAnchor(0.5f, 0.9f);
    fieldAura_->SetScale(2.5f, 2.5f);
}

void BossGuard::SwapFieldAura(std::int32_t mode)
{
    // Changes the effect inside the existing object, so commands already queued with a pointer to
    // this aura still refer to the same one.
    if (fieldAura_)
        GuardSteps::SwapOwnedEffect(Owner(), *fieldAura_, kBossGuardFieldEffect + mode);
}

void BossGuard::OnPlaced()
{
    phase = 0;
    // The first AttackArmoured raises this to 6, which is past the charging steps, so the beam
    // fires at once. That is why its band is marked here.
    step = 5;
    if (laser_)
        laser_->MarkCells(targetCells, Owner(), kSouth, kArmouredHalfWidth);
    ShowArmorAura();
}

void BossGuard::Log(const char* format) const { TimedSteps::LogNow(&Owner(), CharacterKit::Line(format, &Owner())); }

std::int32_t BossGuard::GoalDirection() const
{
    const CActor& owner = Owner();
    return VectorToDirection(static_cast<float>(kGoalCell.x - owner.cell.x), static_cast<float>(kGoalCell.y - owner.cell.y));
}

CCell* BossGuard::GoalNeighbour() const
{
    const CCell* cell = Map() ? Map()->GetCell(Owner().cell.x, Owner().cell.y) : nullptr;
    // The mask keeps the index within the eight neighbours.
    return cell ? cell->Neighbours[static_cast<std::size_t>(GoalDirection() & 7)] : nullptr;
}

std::int32_t BossGuard::CanAttackNow()
{
    if (phase != 1)
        return 1;
    // While roaming, step is below 10 and the base rule decides between walking and attacking.
    if (step < kRoamSteps)
        return IActorImpl::CanAttackNow();
    // A walk that ended on the goal arrives there with the next action, not by walking on.
    if (Owner().cell.x == kGoalCell.x && Owner().cell.y == kGoalCell.y)
        return 1;
    const CCell* next = GoalNeighbour();
    // 0 lets the boss walk. A missing or blocked cell gives 1, so Attack dashes towards the goal
    // instead.
    return next && Map()->CanEnterCell(next, &Owner(), false) ? 0 : 1;
}

bool BossGuard::QueueAction(CAction* action) const
{
    CActionManager* queue = Owner().run ? Owner().run->actionQueue : nullptr;
    // The action belongs to this method once passed in, so without a queue it is deleted here and
    // callers need not clean up.
    if (!queue) {
        delete action;
        return false;
    }
    return queue->PushAction(action);
}

bool BossGuard::QueueMove(CAttackMethod* move)
{
    // A null move is refused before an action is made for it.
    return move && QueueAction(new CAttackAction(&Owner(), nullptr, move));
}

void BossGuard::QueueFieldShift()
{
    QueueAction(new CCmdAction<BossGuard>(this, &BossGuard::ShiftMagneticField, 0, true));
}

void BossGuard::Move()
{
    if (phase != 1)
        return;
    SummonUnits();
    if (step < kRoamSteps) {
        IActorImpl::Move();
        // The wave follows on steps 3, 6 and 9. AttackRoaming advances the same counter, so
        // walking and attacking turns count together. At 10 the boss turns to the goal, and step
        // stays there until it arrives.
        if (++step % kWaveEvery == 0)
            QueueMove(GetAttack(1));
        QueueFieldShift();
        return;
    }
    // Without a valid cell to walk from, neither a move nor a new field is queued.
    if (!Map() || !Map()->GetCell(Owner().cell.x, Owner().cell.y))
        return;
    if (const CCell* next = GoalNeighbour())
        QueueAction(new CCellMoveAction(&Owner(), {next->X, next->Y}));
    QueueFieldShift();
}

bool BossGuard::Attack()
{
    switch (phase) {
    case 0: return AttackArmoured();
    case 1: return AttackRoaming();
    default: return AttackAtGoal();
    }
}

bool BossGuard::AttackArmoured()
{
    // After a shot step is 0, so the next call charges and marks the band, the calls for steps 2
    // to 4 wait, and step 5 fires.
    ++step;
    if (step == 1) {
        Log(kChargeLine);
        laser_->MarkCells(targetCells, Owner(), kSouth, kArmouredHalfWidth);
    }
    if (step < 5)
        return false;
    laser_->style = 0;
    // The same direction the band was marked with, so the beam matches the cells shown.
    laser_->direction = kSouth;
    QueueMove(laser_.get());
    step = 0;
    // Cleared after the shot is queued, because the laser reads its marks through this very list.
    targetCells.clear();
    return true;
}

bool BossGuard::AttackRoaming()
{
    SummonUnits();
    if (step < kRoamSteps) {
        if (++step % kWaveEvery == 0)
            QueueMove(GetAttack(1));
        // The chosen attack comes in addition to any wave, and the field changes after both.
        IActorImpl::Attack();
        QueueFieldShift();
        return true;
    }
    CActor& owner = Owner();
    owner.SetFacing(GoalDirection());
    auto* dash = static_cast<Hiboost*>(GetAttack(2));
    // Reset before queueing, so a flag left by an earlier dash cannot count as an arrival.
    dash->reachedGoal = false;
    QueueMove(dash);
    // Arrival is accepted either from the dash's own flag or from the boss standing on the goal
    // cell, which covers one that walked there.
    if (dash->reachedGoal || (owner.cell.x == kGoalCell.x && owner.cell.y == kGoalCell.y)) {
        ArriveAtGoal();
        return true;
    }
    QueueFieldShift();
    return true;
}

void BossGuard::ArriveAtGoal()
{
    CActor& owner = Owner();
    phase = 2;
    step = 0;
    owner.SetFacing(kSouthEast);
    owner.PlayMotion(kSouthEast);
    owner.conditions.SetCondition(Invincible, -1);
    // The flag is added only if the condition actually took hold.
    if (owner.conditions.IsActive(Invincible))
        owner.conditions.slots[Invincible].flags |= kConditionByFloors;
    fieldMode = -1;
    // Hidden, not released: the next ShiftMagneticField finds it invisible and fades it back in
    // without a fade-out.
    if (fieldAura_)
        fieldAura_->SetVisible(false);
}

bool BossGuard::AttackAtGoal()
{
    const bool summoned = SummonUnits();
    CActor& owner = Owner();
    // Ten calls make one stay: the laser is marked on 1 and fired on 4, the bomb on 5 and 7, the
    // gun on 8 and 9, and the tenth warps away. Turns that only charge or wait return whether
    // robots were summoned.
    ++step;
    switch (step) {
    case 1: {
        Log(kChargeLine);
        const IGameObj* leader = Map() ? Map()->Leader : nullptr;
        // A leader on row 17 or beyond draws the beam south-east; row 16 or less, or no leader,
        // gives east.
        beamDirection = static_cast<std::uint8_t>(leader && leader->cell.y > kSouthEastRow ? kSouthEast : kEast);
        laser_->MarkCells(targetCells, owner, beamDirection, kGoalHalfWidth);
        return summoned;
    }
    case 2:
    case 3:
    case 6: return summoned;
    case 4:
        laser_->style = 1;
        // Uses the direction stored at step 1, so the leader moving in the meantime does not turn
        // the beam away from its marked cells.
        laser_->direction = beamDirection;
        QueueMove(laser_.get());
        targetCells.clear();
        return true;
    case 5:
        Log(kChargeLine);
        bomb_->MarkCells(targetCells, owner, 0, 0);
        return summoned;
    case 7:
        QueueMove(bomb_.get());
        targetCells.clear();
        return true;
    case 8:
        Log(kChargeLine);
        gun_->MarkCells(targetCells, owner, 0, 0);
        return summoned;
    case 9:
        QueueMove(gun_.get());
        targetCells.clear();
        return true;
    default:
        QueueAction(new CWarpAction(&owner));
        phase = 1;
        step = 0;
        owner.conditions.RemoveCondition(Invincible);
        // Takes back the bit ArriveAtGoal set and leaves the slot's other flags as they are.
        owner.conditions.slots[Invincible].flags &= static_cast<std::uint8_t>(~kConditionByFloors);
        return true;
    }
}

bool BossGuard::MayDie(const DeadInfo& death)
{
    (void)death;
    // Once out of the armour, death is allowed like any other.
    if (phase != 0)
        return true;
    CGameObjManager& manager = Owner().Manager();
    // The bosses are gathered first and purged afterwards, so nothing a purge does can disturb the
    // walk through the object list.
    std::vector<BossGuard*> bosses;
    for (IGameObj* object = manager.First(kGameObjActor); object; object = CGameObjManager::Next(object))
        if (CActor* actor = CharacterKit::AsActor(object); actor && actor->status.type == kKind)
            if (auto* boss = dynamic_cast<BossGuard*>(actor->GetBehaviour()))
                bosses.push_back(boss);
    for (BossGuard* boss : bosses)
        boss->PurgeArmor();
    SummonUnits();
    return false;
}

void BossGuard::PurgeArmor()
{
    if (phase != 0)
        return;
    CActor& owner = Owner();
    phase = 1;
    // Starting at the roaming limit skips the ten roaming steps after a purge; the warp from the
    // goal sets 0 and so does not.
    step = kRoamSteps;
    // The band marked for the armoured beam is void now, and Update stops showing it.
    targetCells.clear();
    owner.SetHp(std::max(owner.status.GetMaxHp(), 0));
    owner.PlayMotion(owner.GetFacing());
    GuardSteps::ReleaseOwnedEffect(owner, armourAura_);
    Log(kPurgeLine);
    CharacterKit::SetPermanentCondition(owner, Float);
    QueueFieldShift();
    QueueMove(GetAttack(1));
}

bool BossGuard::SummonUnits()
{
    CActor& owner = Owner();
    CGameObjManager& manager = owner.Manager();
    std::int32_t robots = 0;
    for (IGameObj* object = manager.First(kGameObjActor); object; object = CGameObjManager::Next(object))
        if (const CActor* actor = CharacterKit::AsActor(object); actor && actor->status.type == kRobotKind)
            ++robots;
    CActionManager* queue = owner.run ? owner.run->actionQueue : nullptr;
    // With six robots or more nothing happens. With five, ten are queued; with none, all fifteen.
    if (robots > kFewRobots || !queue)
        return false;
    for (std::int32_t n = robots; n < kRobotsWanted; ++n)
        queue->PushConcurrentAction(new CSpawnEnemyAction(kRobotKind, 6, 0, {-1, -1}, owner.run->sound));
    Log(kSummonLine);
    return true;
}

bool BossGuard::ShiftMagneticField(CCommandController& commands, std::intptr_t)
{
    CActor& owner = Owner();
    // The rule changes at once, while a visible aura catches up through the commands below.
    fieldMode = static_cast<std::int8_t>(BossGuardRollMode(owner));
    const std::string text = CharacterKit::Line(kBossGuardFieldLine, &owner);
    const std::int32_t mode = fieldMode;
    // Out of sight there is nothing to animate: the line is logged, the aura switched directly,
    // and false returned.
    if (!Map() || !Map()->IsTileVisible(&owner, owner.cell)) {
        TimedSteps::LogNow(&owner, text);
        if (fieldAura_) {
            SwapFieldAura(mode);
            fieldAura_->SetVisible(true);
        } else {
            ShowFieldAura();
        }
        return false;
    }
    commands.AddCommand(new CCmdLogMessage(owner.run ? owner.run->messages : nullptr, text, 0));
    if (!fieldAura_) {
        ShowFieldAura();
        // Starts fully transparent, so the new aura does not flash before its fade begins.
        if (fieldAura_)
            fieldAura_->alpha = 0;
        commands.AddCommand(new CCmdSetAlpha(fieldAura_.get(), 0, 255, 0, kFade));
        return true;
    }
    // The time of the swap. A visible aura fades out until 0.15, changes there and is back at
    // 0.30; a hidden one changes at 0 and is in by 0.15.
    float t = 0;
    if (fieldAura_->visible) {
        commands.AddCommand(new CCmdSetAlpha(fieldAura_.get(), 255, 0, 0, kFade));
        t = kFade;
    } else {
        commands.AddCommand(new CCmdSetVisibility(fieldAura_.get(), true, 0));
    }
    // The boss is reached through a handle when the call runs, and mode is copied, so a later roll
    // cannot alter which picture this swap shows.
    auto* swap = new ObjectCall(GameObjHandle(&Map()->Host(), &owner), {}, [mode](IGameObj* self, IGameObj*) {
        if (CActor* boss = CharacterKit::AsActor(self))
            if (auto* behaviour = dynamic_cast<BossGuard*>(boss->GetBehaviour()))
                behaviour->SwapFieldAura(mode);
    });
    commands.AddCommand(new CCmdCallFunction(swap, t));
    commands.AddCommand(new CCmdSetAlpha(fieldAura_.get(), 0, 255, t, t + kFade));
    return true;
}

bool BossGuard::CollapseField(CCommandController& commands, std::intptr_t)
{
    CActor& owner = Owner();
    if (!Map())
        return false;
    auto* clear = new ObjectCall(GameObjHandle(&Map()->Host(), &owner), {}, [](IGameObj* self, IGameObj*) {
        if (CActor* boss = CharacterKit::AsActor(self))
            if (auto* behaviour = dynamic_cast<BossGuard*>(boss->GetBehaviour()))
                behaviour->ClearFieldMode();
    });
    // The mode is cleared by a timed call, so the field's rule stays in force until the command
    // plays.
    commands.AddCommand(new CCmdCallFunction(clear, 0));
    // The aura is only hidden, which leaves it ready for the next field.
    if (fieldAura_)
        commands.AddCommand(new CCmdSetVisibility(fieldAura_.get(), false, 0));
    return true;
}

void BossGuard::OnHit(DamageResult& result, const DamageRequest& request)
{
    // In armour hits keep their full value and no field is touched.
    if (phase == 0)
        return;
    if (IsHarmless(fieldMode, request))
        result.lost = 0;
    // Rounded to the nearest whole number: 26 becomes 3, 14 becomes 1, and 4 or less becomes 0.
    if (result.lost > 0)
        result.lost = static_cast<std::int32_t>(std::trunc(static_cast<float>(result.lost) * 0.1f + 0.5f));
    // Queued even when the hit was harmless, and after the loss is worked out, so this hit is
    // still judged by the field it breaks.
    QueueAction(new CCmdAction<BossGuard>(this, &BossGuard::CollapseField));
}

void BossGuard::Update(float seconds)
{
    if (fieldAura_)
        fieldAura_->Update(seconds);
    // Reset before the early returns, so the count reads 0 when nothing is marked.
    markersShown_ = 0;
    if (targetCells.empty() || markers_.empty() || !Map())
        return;
    // All markers advance, shown or not, which keeps their animations in step when a different
    // number comes into view.
    for (const auto& marker : markers_)
        marker->Update(seconds);
    const IMapCameraView* camera = Map()->GetCameraView();
    if (!camera)
        return;
    const IMapCameraView::ViewRect view = camera->GetViewRect();
    // One flag per grid cell, so a cell listed twice takes one marker.
    std::vector<bool> used(static_cast<std::size_t>(std::max(Map()->GetWidth() * Map()->GetHeight(), 0)), false);
    CGameObjManager& manager = Owner().Manager();
    for (const CCell* cell : targetCells) {
        // Marked cells beyond the pool of markers are left undrawn.
        if (static_cast<std::size_t>(markersShown_) >= markers_.size())
            break;
        const float left = static_cast<float>(cell->X) * kBossGuardCell, top = static_cast<float>(cell->Y) * kBossGuardCell;
        // Cells that merely touch the view's edge are skipped: with Left at 300, cell 2 covers 200
        // to 300 and is out, cell 3 is in.
        if (left >= view.Right || left + kBossGuardCell <= view.Left || top >= view.Bottom || top + kBossGuardCell <= view.Top)
            continue;
        const auto index = static_cast<std::size_t>(cell->Y * Map()->GetWidth() + cell->X);
        if (index >= used.size() || used[index])
            continue;
        used[index] = true;
        CEffect& marker = *markers_[static_cast<std::size_t>(markersShown_++)];
        marker.SetCell(cell->X, cell->Y);
        marker.SetPosition(left, top);
        manager.AddTransientDraw(&marker);
    }
}

void BossGuard::DrawAfter(Kavra::Graphics::IKavraSpriteDraw& drawer, const FloatPoint& at)
{
    CActor& owner = Owner();
    // The offset between the boss's floor position and the point it is drawn at, so both auras use
    // the same shift: position 850 drawn at 350 gives 500.
    const FloatPoint camera{owner.position.x - at.x, owner.position.y - at.y};
    if (armourAura_) {
        armourAura_->previousCell = armourAura_->cell;
        armourAura_->cell = owner.cell;
        // The armour aura sits on the boss's cell, while the field aura below follows its exact
        // position.
        armourAura_->position = armourAura_->CellToPosition(owner.cell);
        armourAura_->Draw(drawer, camera);
    }
    // A result of 0 or more also proves that fieldAura_ exists.
    if (AuraShown() >= 0) {
        fieldAura_->position = owner.position;
        fieldAura_->Draw(drawer, camera);
    }
}

std::int32_t BossGuard::AuraShown() const
{
    return fieldAura_ && fieldAura_->visible && Owner().status.hp > 0 ? fieldAura_->GetEffectId() : -1;
}

void BossGuard::Save(Serializer& out) const
{
    IActorImpl::Save(out);
    out.WriteByte(phase);
    out.WriteByte(step);
    // No field, -1, is written as 255, and the cast in Load turns it back into -1.
    out.WriteByte(static_cast<std::uint8_t>(fieldMode));
    out.WriteByte(beamDirection);
    CellListRecord::Write(out, Map(), targetCells);
}

void BossGuard::Load(Deserializer& in)
{
    IActorImpl::Load(in);
    CActor& owner = Owner();
    // The reads must keep the order of Save. Phases above 2 become 2, the last one Attack knows.
    phase = std::min<std::uint8_t>(in.ReadByte(), 2);
    step = in.ReadByte();
    fieldMode = static_cast<std::int8_t>(in.ReadByte());
    // A stored 7 is rolled again, while 200 reads as -56 and becomes -1, no field.
    if (fieldMode > 2)
        fieldMode = static_cast<std::int8_t>(BossGuardRollMode(owner));
    else if (fieldMode < -1)
        fieldMode = -1;
    beamDirection = in.ReadByte();
    if (beamDirection < kEast || beamDirection > kSouth)
        beamDirection = kSouth;
    CellListRecord::Read(in, Map(), targetCells);
    // Auras are not stored, so they are made to fit the loaded phase and field.
    if (phase == 0)
        ShowArmorAura();
    else
        GuardSteps::ReleaseOwnedEffect(owner, armourAura_);
    if (fieldMode >= 0)
        ShowFieldAura();
}
