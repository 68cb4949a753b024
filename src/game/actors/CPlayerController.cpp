// The leader's controller: its slots outside the input (upkeep, level, rooms, messages,
// drawing) and the turns a condition takes from the player.
#include "game/actors/CPlayerController.h"

#include "app/AdvVoiceNames.h"
#include "app/SoundManager.h"
#include "dungeon/map/CDungeonMap.h"
#include "dungeon/map/CRoom.h"
#include "dungeon/map/DarknessOverlay.h"
#include "engine/random/IKavraRandomGenerator.h"
#include "game/actions/ActionMakers.h"
#include "game/actions/PlayerDashing.h"
#include "game/actors/ActorKindHandler.h"
#include "game/actors/CActor.h"
#include "game/actors/HeldItemDrawing.h"
#include "game/actors/IActorImpl.h"
#include "game/actors/IActorItemHost.h"
#include "game/actors/IDungeonScreen.h"
#include "game/actors/IFloorRunState.h"
#include "game/commands/IMessageWindow.h"
#include "game/objects/CGameObjManager.h"
#include "game/objects/GameObjMessage.h"
#include "dungeon/map/MapGeometry.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

constexpr std::uint32_t kFloorNoRegeneration = 0x80;
constexpr std::uint32_t kFloorMonsterHouseWoken = 0x1, kFloorRoomsQuiet = 0x2;
constexpr std::int32_t kSmallEater = 44, kBigEater = 50, kAging = 72;
// The keeper's greeting, by its bank name: the bank's ids count its "None" entry first, one
// above the line's number counted without it.
constexpr const char* kShopVoice = "Rinnosuke_voice_05_B_000";
constexpr std::int32_t kShopBgm = 8;
constexpr std::int32_t kPlayerControllerConfusedAttackRoll = 25, kHypnoticAttackRoll = 15, kHypnoticStrikeRoll = 16;
constexpr std::int32_t kThrowRange = 25;
constexpr std::int32_t kMaxLevel = 99;
// Item categories the mad use of a hypnotised leader sorts by.
enum : std::int32_t { kFood = 3, kDrug = 4, kCard = 5, kTag = 6, kSukima = 7, kOrb = 8, kOther = 9 };
// UseItemMadly equips amulets of a kind below this and throws those from it upward.
constexpr std::int32_t kFirstThrownAmulet = 28;

} // namespace

CPlayerController::CPlayerController(CActor& owner) : IActorController(owner) {}

std::int32_t CPlayerController::GetCategory() const { return kActorPlayer; }

void CPlayerController::Attach() { Owner().status.sightRange = 1; }

IDungeonScreen* CPlayerController::Screen() const { return Owner().run ? Owner().run->screen : nullptr; }

bool CPlayerController::Has(std::int32_t condition) const { return Owner().conditions.IsActive(condition); }

std::uint32_t CPlayerController::FloorEffects() const { return Owner().run ? Owner().run->FloorEffects() : 0; }

CCell* CPlayerController::OwnCell() const { return Map() ? Map()->GetCell(Owner().cell.x, Owner().cell.y) : nullptr; }

// The mask wraps the direction into 0..7, so a caller may pass a sum or difference: 8 gives 0 and
// -1 gives 7. Null without a starting cell or a map.
CCell* CPlayerController::CellAhead(const CCell* from, std::int32_t direction) const
{
    if (!from || !Map())
        return nullptr;
    const GridPoint step = kDirectionOffsets[static_cast<std::size_t>(direction & 7)];
    return Map()->GetCell(from->X + step.x, from->Y + step.y);
}

void CPlayerController::Face(std::int32_t direction)
{
    Owner().SetFacing(direction);
    Owner().PlayMotion(Owner().GetFacing());
}

// Leaves the motion alone when the stand for the current facing is already the current one, so
// repeated calls do not restart it.
void CPlayerController::PlayIdleMotion()
{
    CActor& leader = Owner();
    if (leader.currentAnim != leader.GetFacing() + kMotionLeaderStand)
        leader.PlayMotion(leader.GetFacing());
}

void CPlayerController::SetDisplayFlags(std::uint32_t mask, bool on) const
{
    if (IDungeonScreen* screen = Screen())
        screen->SetDisplayFlags(mask, on);
}

void CPlayerController::OpenMenu(std::int32_t menu, std::int32_t mode)
{
    if (IDungeonScreen* screen = Screen()) {
        screen->OpenMenu(menu, mode);
        screen->HideMessageWindow();
    }
    SetDisplayFlags(0x10, false);
}

void CPlayerController::Update(float seconds)
{
    (void)seconds;
    // The spot follows the point a spot aimed at the leader's cell starts from (its cell's
    // position less the actor's centre offset), so it settles without a jump after a step.
    if (Map() && Map()->IsDark() && Map()->GetDarkness())
        Map()->GetDarkness()->SetFollowedPoint(Owner().position.x, Owner().position.y - Owner().centre.y);
}

// Upkeep and level.

float CPlayerController::SatietyRate() const
{
    // Returns before the clamp at the end, which would otherwise raise the zero to 0.5.
    if (Has(FullStomach))
        return 0.0f;
    float rate = 1.0f;
    // Each small eater takes off half and each big eater adds one. One small gives 0.5, two give 0
    // and are clamped to 0.5, one of both gives 1.5, and two big ones give 3, clamped to 2.
    if (const std::int32_t small = EquipmentAbilityCount(Owner(), kSmallEater); small >= 1)
        rate = 1.0f - 0.5f * static_cast<float>(small);
    if (const std::int32_t big = EquipmentAbilityCount(Owner(), kBigEater); big > 0)
        rate += static_cast<float>(big);
    return std::clamp(rate, 0.5f, 2.0f);
}

// The factors multiply: Good and Bad together cancel to 1, while Bad with the aging ability gives
// 0.25, which the lower bound lifts to 0.5. Several aging items count as one.
float CPlayerController::RegenRate() const
{
    float rate = Has(Good) ? 2.0f : 1.0f;
    if (Has(Bad))
        rate *= 0.5f;
    if (EquipmentAbilityCount(Owner(), kAging) > 0)
        rate *= 0.5f;
    return std::clamp(rate, 0.5f, 5.0f);
}

// Digestion and healing build up as fractions in the two accumulators. Only whole points reach the
// status, and the remainder is carried to the next action.
void CPlayerController::Upkeep()
{
    CActor& leader = Owner();
    // Here nothing changes at all: no hunger, no healing, and no Starvation either.
    if ((leader.run && leader.run->floorType == kStrongholdFloor) || Has(Debility))
        return;
    // A leader who starts with no satiety does not heal. The test comes before digestion, so the
    // action that eats the last point still heals.
    if (leader.status.satiety > 0) {
        if (!Has(FullStomach)) {
            // At rate 1 an action adds 0.1, so a point of satiety lasts about ten actions, or
            // about twenty under SlowDigestion.
            satietyAccumulator_ += SatietyRate() * 0.1f * (Has(SlowDigestion) ? 0.5f : 1.0f);
            if (const auto eaten = static_cast<std::int32_t>(satietyAccumulator_); eaten > 0) {
                leader.SetSatiety(leader.status.satiety - eaten);
                satietyAccumulator_ -= static_cast<float>(eaten);
            }
        }
        if (!(FloorEffects() & kFloorNoRegeneration)) {
            // One percent of the maximum, capped at 1.8: 100 hit points give 1 per action, and
            // from 180 upward the cap holds. The rate applies after the cap, so Good can reach
            // 3.6.
            const float perAction = std::min(static_cast<float>(leader.status.GetMaxHp()) * 0.01f, 1.8f);
            regenAccumulator_ += RegenRate() * perAction;
            if (const auto healed = static_cast<std::int32_t>(regenAccumulator_); healed > 0) {
                leader.SetHp(leader.status.hp + healed);
                regenAccumulator_ -= static_cast<float>(healed);
            }
        }
    }
    // Reads the satiety again, so Starvation begins in the very action that used up the last
    // point. The second test keeps it from being set anew after each later action.
    if (leader.status.satiety < 1 && !Has(Starvation))
        leader.conditions.SetCondition(Starvation, -1);
}

void CPlayerController::SetLevel(std::int32_t level)
{
    CActor& leader = Owner();
    const std::int32_t old = leader.status.level;
    if (level == old)
        return;
    // Each level is worth 3 to 8 hit points. From 5 to 7 the gain lies between 6 and 16; from 7 to
    // 5 both bounds are negative, hence the min and max below, and the same amount is lost.
    // Without a generator the smaller change applies.
    const std::int32_t a = 3 * (level - old), b = 8 * (level - old);
    const std::int32_t gain =
        leader.run && leader.run->random ? leader.run->random->NextIntRange(std::min(a, b), std::max(a, b)) : a;
    // The attack follows the level the actor ends at, not the one asked for.
    const std::int32_t clamped = std::clamp(level, 0, kMaxLevel);
    leader.status.level = static_cast<std::uint8_t>(clamped);
    leader.status.SetMaxHpBase(leader.status.maxHpBase + gain);
    // The maximum must be raised first, because this clamp reads it; otherwise the gain would be
    // cut off at the old maximum.
    leader.SetHp(std::clamp(leader.status.hp + gain, 0, leader.status.GetMaxHp()));
    // Levels 1 to 4 give 7, 9, 11 and 13. From level 5 on it is the level plus 8, so 5 gives 13
    // again and 99 gives 107.
    const std::int32_t attack = clamped == 1 ? 7 : clamped >= 2 && clamped <= 4 ? 2 * clamped + 5 : clamped + 8;
    leader.SetBaseAttack(std::clamp(attack, 1, 65535));
    // Losing levels can take more hit points than the leader has left; a change of level leaves at
    // least 1.
    if (leader.status.hp == 0)
        leader.SetHp(1);
}

// Rooms, floors and messages.

void CPlayerController::EnterRoom(IActorImpl* behaviour, std::int32_t room, std::int32_t previousRoom)
{
    FollowRoomExits(behaviour, room, previousRoom);
    CActor& leader = Owner();
    if (Map() && Map()->IsDark() && Map()->GetDarkness() && OwnCell() && OwnCell()->Room >= 0)
        Map()->GetDarkness()->FocusRoom(*OwnCell(), PlayerDashing);
    // The darkness above is handled on every floor type; the alarm and the shop's greeting below
    // belong to floor type 0 alone.
    if (!leader.run || leader.run->floorType != 0 || (FloorEffects() & kFloorRoomsQuiet) || !Map())
        return;
    const CRoom* entered = Map()->GetRoom(room);
    if (!entered)
        return;
    IFloorRunState* floorRun = leader.run->floorRun;
    SoundManager* sound = leader.run->sound;
    if (entered->Kind == eRoomType::MonsterHouse && !(FloorEffects() & kFloorMonsterHouseWoken) && floorRun &&
        floorRun->MonsterHouseIndex() >= 0) {
        const std::int32_t bgm = floorRun->MonsterHouseBgm();
        // Recorded as the floor's current music, so that LeaveRoom returns to this tune after a
        // later visit to a shop.
        floorRun->SetCurrentBgm(bgm);
        if (sound)
            sound->PlayBGM(bgm, 0.0f);
        if (leader.run->messages)
            leader.run->messages->AddMessage(floorRun->MonsterHouseMessage(), 0);
        if (Screen())
            Screen()->PlayOverlay(0);
        // Sets the bit the condition above tests, so entering again does not repeat the alarm.
        if (leader.run->FloorEffectFlags)
            *leader.run->FloorEffectFlags |= kFloorMonsterHouseWoken;
    } else if (entered->Kind == eRoomType::Shop) {
        if (floorRun)
            floorRun->StopAllVoices();
        if (sound) {
            sound->PlayVoice(AdvVoiceNames::IdOf(kShopVoice));
            // Played without SetCurrentBgm: the floor's own tune stays recorded, and LeaveRoom can
            // resume it.
            sound->PlayBGM(kShopBgm, 0.0f);
        }
    }
}

void CPlayerController::LeaveRoom(IActorImpl* behaviour, std::int32_t room)
{
    ForgetRoomExits(behaviour);
    CActor& leader = Owner();
    if (Map() && Map()->IsDark() && Map()->GetDarkness() && OwnCell())
        Map()->GetDarkness()->FocusSpot(*OwnCell(), PlayerDashing);
    const CRoom* left = Map() ? Map()->GetRoom(room) : nullptr;
    IFloorRunState* floorRun = leader.run ? leader.run->floorRun : nullptr;
    // The floor's music resumes only when CheckThief answers false; otherwise the music is left as
    // it is.
    if (left && left->Kind == eRoomType::Shop && floorRun && !floorRun->CheckThief() && leader.run->sound)
        leader.run->sound->PlayBGM(floorRun->CurrentBgm(), 0.0f);
}

// Leaves the satiety and regeneration accumulators and dashKeyDown_ untouched.
void CPlayerController::ResetInput()
{
    state_ = kNormal;
    turned_ = 0;
    lastDirectionBits_ = 0;
    diagonalLock_ = 0;
    dashing_ = 0;
    waitForRelease_ = 0;
    dashDirection_ = kNoDashDirection;
    roomDash_ = 0;
    stopAfterStep_ = 0;
    tapPending_ = 0;
    openMenuRequest_ = 0;
    // These point at cells of the map, so they must not outlive the floor they were taken from.
    roomDashTarget_ = nullptr;
    attackedCell_ = nullptr;
    attackedId_ = -1;
    tapTimer_ = 0;
}

void CPlayerController::OnFloorChanged()
{
    ResetInput();
    SetDisplayFlags(0x7fff, false);
}

std::int32_t CPlayerController::HandleMessage(const GameObjMessage& message)
{
    switch (message.kind) {
    case 0:
        // Answers 0 when neither dash is running, so the message counts as handled only if it
        // really stopped something.
        if (!dashing_ && !roomDash_)
            return 0;
        StopDash();
        PlayIdleMotion();
        return 1;
    case 1:
        if (Owner().run && Owner().run->actions)
            Owner().run->actions->caution(message.value);
        return 1;
    default:
        return 0;
    }
}

// Turns taken by a condition.

std::int32_t CPlayerController::DecideAttack(IActorImpl& behaviour)
{
    const std::int32_t turn = TurnNumber();
    // The method is kept until the interval has passed. With an interval of 3 and a last choice on
    // turn 10, turn 12 keeps it and turn 13 chooses again.
    if (turn - behaviour.lastChoice >= behaviour.interval) {
        behaviour.lastChoice = turn;
        behaviour.method = behaviour.GetAttack(0);
    }
    behaviour.GatherTargets();
    SelectTarget(behaviour, this);
    behaviour.move.GatherNeighbours();
    // The order of these tests sets the precedence: a leader both confused and berserk attacks
    // only on the confused roll, and Hypnotic decides only when none of the other four is active.
    if (Has(Confusion) || Has(Scapegoat))
        return TargetBeside(behaviour) && RollPercent() <= kPlayerControllerConfusedAttackRoll ? 1 : 0;
    if (Has(Berserk) || Has(Silence))
        return TargetBeside(behaviour) ? 1 : 0;
    // No target beside the leader is needed, since Attack may use an item or strike at nothing.
    if (Has(Hypnotic))
        return RollPercent() > kHypnoticAttackRoll ? 1 : 0;
    return behaviour.CanAttackNow();
}

void CPlayerController::Move(IActorImpl& behaviour)
{
    // Silence is not listed, so a leader both silenced and hypnotised takes the random step,
    // although Silence rules its decision to attack.
    const bool other = Has(Blind) || Has(Confusion) || Has(Scapegoat) || Has(Berserk);
    if (Has(Hypnotic) && !other) {
        // When no random step can be posted, the behaviour moves instead.
        if (!PostStep(behaviour, behaviour.move.RandomStep()))
            behaviour.Move();
        return;
    }
    StrayMove(behaviour, Has(Berserk));
}

void CPlayerController::Attack(IActorImpl& behaviour)
{
    if (!Has(Hypnotic)) {
        behaviour.Attack();
        return;
    }
    CActor& leader = Owner();
    IActorItemHost* items = leader.run ? leader.run->items : nullptr;
    const std::int32_t roll = RollPercent();
    // A fresh roll, separate from the one in DecideAttack: 15 strikes, 16 uses an item. With
    // nothing to use, the leader strikes whatever the roll.
    if (roll < kHypnoticStrikeRoll || !items || items->CountCarriedItems(leader) == 0) {
        if (leader.run && leader.run->random)
            Face(leader.run->random->NextIntRange(0, 7));
        CCell* front = nullptr;
        CActor* target = nullptr;
        // Must follow the turn, since it looks at the cell the leader now faces. The target may
        // stay null, and the strike is queued all the same.
        FrontTarget(front, target);
        AttackFront(target);
        return;
    }
    UseItemMadly(behaviour);
}

// Called only once Attack has found the item host and at least one carried item, so the highest
// index, count - 1, is not negative.
void CPlayerController::UseItemMadly(IActorImpl& behaviour)
{
    (void)behaviour;
    CActor& leader = Owner();
    IActorItemHost& items = *leader.run->items;
    ActionMakers* actions = leader.run->actions;
    auto& random = *leader.run->random;
    const std::int32_t count = items.CountCarriedItems(leader);
    IItemImpl* item = items.CarriedItem(leader, random.NextIntRange(0, count - 1));
    if (!item || !actions)
        return;
    const std::int32_t category = items.Category(item);
    const std::int32_t kind = items.Kind(item);
    auto throwIt = [&] {
        // Turns first, because the throw takes its direction from the facing.
        Face(random.NextIntRange(0, 7));
        actions->throwItem(&leader, item, leader.GetFacing(), kThrowRange);
    };
    const bool usable = category == kFood || category == kDrug || category == kCard || category == kTag;
    // The first matching branch wins: equipment is put on, then things to throw are sorted out,
    // and only food, drugs, cards and tags that remain are used. A category named in no branch
    // queues nothing.
    if (category == kItemWeapon || category == kItemShield || (category == kItemAmulet && kind < kFirstThrownAmulet)) {
        actions->equip(&leader, item);
    } else if (category == kOrb || category == kOther || category == kItemAmulet ||
               (usable && items.CheckItemUseFlags(item, 2))) {
        throwIt();
    } else if (usable) {
        actions->useItem(&leader, item);
    } else if (category == kSukima) {
        std::vector<IItemImpl*> others;
        // Gathers what may go into the container: neither the container itself nor another of its
        // category.
        for (std::int32_t i = 0; i < count; ++i)
            if (IItemImpl* other = items.CarriedItem(leader, i); other && other != item && items.Category(other) != kSukima)
                others.push_back(other);
        // With a full container, or nothing to put in, the container itself is thrown.
        if (items.ContainerHasRoom(item) && !others.empty())
            actions->insertItem(&leader, item,
                                others[static_cast<std::size_t>(random.NextIntRange(0, static_cast<std::int32_t>(others.size()) - 1))]);
        else
            throwIt();
    }
}

// Drawing the held weapon and shield.

void CPlayerController::DrawBehind(Kavra::Graphics::IKavraSpriteDraw& drawer, const FloatPoint& at, std::int32_t frame)
{
    DrawHeld(drawer, at, 1, frame);
}

void CPlayerController::DrawFront(Kavra::Graphics::IKavraSpriteDraw& drawer, const FloatPoint& at, std::int32_t frame)
{
    DrawHeld(drawer, at, -1, frame);
}

// Runs once for each layer, 1 behind the body and -1 in front, and hands the layer on to the item
// drawing.
void CPlayerController::DrawHeld(Kavra::Graphics::IKavraSpriteDraw& drawer, const FloatPoint& at, std::int32_t layer,
                                 std::int32_t counter)
{
    CActor& leader = Owner();
    if (!leader.visible || (leader.status.displayFlags & (kDisplayYukkuri | kDisplayInGap)) || !leader.run ||
        !leader.run->items)
        return;
    IActorItemHost& items = *leader.run->items;
    const std::int32_t motion = leader.currentAnim;
    auto drawWeapon = [&] {
        IItemImpl* weapon = leader.GetWeapon();
        if (!weapon)
            return;
        const std::int32_t type = items.Kind(weapon), row = items.Rank(weapon);
        DrawHeldItemFrame(drawer, leader, kHeldWeapon, type, row, layer,
                          HeldItemKeyFrames::Weapon(motion, leader.alternatePose), counter, at.x, at.y);
        // In the alternate pose, the eight third-strike motions get the streak in place of the
        // glow.
        if (motion >= kMotionThirdStrike && motion < kMotionThirdStrike + 8 && leader.alternatePose) {
            DrawHeldWeaponStreak(drawer, leader, counter, at.x, at.y);
            return;
        }
        HeldItemRow look;
        if (items.HeldItemRowOf(kHeldWeapon, type, row, look))
            DrawHeldWeaponGlow(drawer, leader, look, layer, counter, at.x, at.y);
    };
    auto drawShield = [&] {
        IItemImpl* shield = leader.GetShield();
        if (shield)
            DrawHeldItemFrame(drawer, leader, kHeldShield, items.Kind(shield), items.Rank(shield), layer,
                              HeldItemKeyFrames::Shield(motion), counter, at.x, at.y);
    };
    const std::int32_t facing = leader.GetFacing();
    // Facings 1, 4 and 5 draw the weapon after the shield; the other facings draw the shield last.
    if (facing == 1 || facing == 4 || facing == 5) {
        drawShield();
        drawWeapon();
    } else {
        drawWeapon();
        drawShield();
    }
}
