// The leader's input in the player's phase: the state machine over the dungeon buttons, the
// double tap of the dash-mode button, strikes, talks, events and barrages.
#include "game/actors/CPlayerController.h"

#include "app/GameSetting.h"
#include "app/SoundManager.h"
#include "app/eActorType.h"
#include "dungeon/map/CDungeonMap.h"
#include "dungeon/map/MapGeometry.h"
#include "dungeon/map/Minimap.h"
#include "engine/input_system/KaVirtualKey.h"
#include "engine/random/IKavraRandomGenerator.h"
#include "game/actions/ActionMakers.h"
#include "game/actors/BarrageCost.h"
#include "game/actors/CActor.h"
#include "game/actors/IActorImpl.h"
#include "game/actors/IDungeonScreen.h"
#include "game/actors/IFloorRunState.h"
#include "game/commands/IMessageWindow.h"
#include "game/objects/EventRecord.h"

#include <algorithm>
#include <cstdio>

using Kavra::InputSystem::KaVirtualKey;

namespace {

// With a first press at 0, a second at 0.2 s switches the mode; one at 0.05 s restarts the timing,
// and one at 0.35 s finds the first already expired.
constexpr float kDoubleTapEarliest = 0.1f; // a second press sooner is a new first press
constexpr float kDoubleTapLatest = 0.3f;
constexpr std::int32_t kGuideDashModeOn = 12, kGuideDashModeOff = 11;
// The delay leaves time for the second button of a diagonal to go down before a single one is
// acted on.
constexpr std::int32_t kSingleDirectionHold = 4; // the fifth frame down (the first counts 0)
constexpr float kPassTurnRate = 3.0f;
constexpr std::uint32_t kDiagonalMarker = 0x2, kRoomDashMarker = 0x10;
constexpr std::uint32_t kDirectionModeFlags = 0x7f85;
constexpr std::uint32_t kFloorEnemiesIgnored = 0x40;
constexpr std::int32_t kMaxBarragePower = 300;
// Equipment ability that makes FireBarrage refuse when at least one is present.
constexpr std::int32_t kMisfire = 71;

struct DiagonalPair {
    std::int32_t a, b, direction;
};
// Tested in this order.
constexpr DiagonalPair kDiagonals[] = {
    {kButtonUp, kButtonRight, 1},
    {kButtonDown, kButtonRight, 3},
    {kButtonUp, kButtonLeft, 7},
    {kButtonDown, kButtonLeft, 5},
};
struct SingleDirection {
    std::int32_t button, direction;
};
// Order matters when several are held long enough: up wins over down, and left over right.
constexpr SingleDirection kSingles[] = {{kButtonUp, 0}, {kButtonDown, 4}, {kButtonLeft, 6}, {kButtonRight, 2}};

bool IsGuardType(const CActor& actor)
{
    const auto type = static_cast<eActorType>(actor.status.type);
    return type == eActorType::Guard || type == eActorType::Rinnosuke;
}

} // namespace

// Runs the handler of the current state; -1 from it means stay. Returns true once an action is
// posted. kPosted has no handler, so the machine rests there until BeginAction chooses the next
// state.
bool CPlayerController::HandleInput(KaVirtualKey& keys, float seconds)
{
    std::int32_t next = -1;
    switch (state_) {
    case kNormal: next = InputNormal(keys, seconds); break;
    case kDirection: next = InputDirection(keys); break;
    case kMenus: next = InputMenuWait(); break;
    case kRoomDash: next = InputRoomDash(keys); break;
    default: break;
    }
    if (next >= 0) {
        state_ = next;
        // Each change of state starts with a clean flag, which InputDirection relies on to tell
        // whether anything was done while the turn button was held.
        turned_ = 0;
    }
    dashKeyDown_ = keys.IsDown(kButtonDash);
    SetDisplayFlags(kDiagonalMarker, state_ == kNormal && diagonalLock_);
    if (state_ != kMenus && Map() && Map()->GetMinimap())
        Map()->GetMinimap()->MapView = keys.IsDown(kButtonMap) ? 1 : 0;
    if (state_ != kPosted)
        return false;
    SetDisplayFlags(kRoomDashMarker, roomDash_ != 0);
    return true;
}

// Diagonals count at once, single buttons only after the hold. With exactHold a single button
// answers on one frame alone, so holding it in direction mode turns the leader once; without it
// the answer repeats for as long as it is held.
std::int32_t CPlayerController::ReadDirection(const KaVirtualKey& keys, bool diagonalOnly, bool exactHold) const
{
    for (const DiagonalPair& pair : kDiagonals)
        if (keys.IsDown(pair.a) && keys.IsDown(pair.b))
            return pair.direction;
    if (diagonalOnly)
        return -1;
    for (const SingleDirection& single : kSingles) {
        if (!keys.IsDown(single.button))
            continue;
        const std::int32_t hold = keys.GetHoldFrames(single.button);
        if (exactHold ? hold == kSingleDirectionHold : hold >= kSingleDirectionHold)
            return single.direction;
    }
    return -1;
}

// The timer advances before the press is looked at, so a press arriving as the time runs out is
// taken as a new first one. Without settings a second press only restarts the timing.
void CPlayerController::UpdateDoubleTap(const KaVirtualKey& keys, float seconds)
{
    if (tapPending_) {
        tapTimer_ += seconds;
        if (tapTimer_ >= kDoubleTapLatest)
            tapPending_ = 0;
    }
    if (!keys.IsPressed(kButtonRoomDash))
        return;
    GameSetting* settings = Owner().run ? Owner().run->settings : nullptr;
    if (tapPending_ && tapTimer_ >= kDoubleTapEarliest && settings) {
        settings->IDashMode = !settings->IDashMode; // written with the next settings save
        tapPending_ = 0;
        if (Screen())
            Screen()->SelectGuideLine(settings->IDashMode ? kGuideDashModeOn : kGuideDashModeOff);
        return;
    }
    tapPending_ = 1;
    tapTimer_ = 0;
}

std::int32_t CPlayerController::InputNormal(KaVirtualKey& keys, float seconds)
{
    // Comes before the mode is read, so a double tap takes effect in the same frame.
    UpdateDoubleTap(keys, seconds);
    const GameSetting* settings = Owner().run ? Owner().run->settings : nullptr;
    const bool dashMode = settings && settings->IDashMode;
    if (dashMode && CanDash())
        SetDisplayFlags(kRoomDashMarker, keys.IsDown(kButtonRoomDash));

    // A running dash goes ahead of all other buttons and needs none held; it ends through
    // DashShouldStop or a failed move.
    if (dashing_) {
        if (!DashShouldStop() && TryMove(dashDirection_))
            return kPosted;
        StopDash();
        return -1;
    }
    // Uses the same thresholds as ReadDirection, so it ends when no direction would be read. Until
    // then attacks and menus wait too, and the frame that finds the release still does nothing.
    if (waitForRelease_) {
        bool held = false;
        for (const DiagonalPair& pair : kDiagonals)
            held = held || (keys.IsDown(pair.a) && keys.IsDown(pair.b));
        for (const SingleDirection& single : kSingles)
            held = held || (keys.IsDown(single.button) && keys.GetHoldFrames(single.button) >= kSingleDirectionHold);
        if (!held)
            waitForRelease_ = 0;
        return -1;
    }
    // In dash mode the same button starts room dashes, so it does not touch the lock.
    if (!dashMode)
        diagonalLock_ = keys.IsDown(kButtonRoomDash) ? 1 : 0;
    const bool dashHeld = keys.IsDown(kButtonDash);

    // Must come before the plain attack test, which the same attack button would satisfy. Under
    // Starvation the combination falls through to PressAttack.
    if (keys.IsDown(kButtonAttack) && dashHeld && !Has(Starvation)) {
        CActor& leader = Owner();
        if (leader.currentAnim != leader.GetFacing()) {
            leader.playRate = kPassTurnRate;
            leader.SetAnim(leader.GetFacing());
        }
        return kPosted; // the turn passes in place
    }
    // On -1, as when the button is merely held in front of someone to talk to, control goes on to
    // the direction buttons.
    if (keys.IsDown(kButtonAttack)) {
        const std::int32_t next = PressAttack(keys);
        if (next >= 0)
            return next;
    } else if (!keys.IsDown(kButtonBarrage)) {
        if (!diagonalLock_ && keys.IsDown(kButtonTurn)) {
            if (Screen())
                Screen()->ShowTurnGuide();
            SetDisplayFlags(kRoomDashMarker, false);
            return kDirection;
        }
        // The menu button wins when both are used.
        if (keys.IsDown(kButtonMenu) || keys.IsPressed(kButtonSecondMenu)) {
            OpenMenu(keys.IsDown(kButtonMenu) ? 0 : 3);
            return kMenus;
        }
    } else if (FireBarrage(keys)) {
        return kPosted;
    }

    const std::int32_t direction = ReadDirection(keys, diagonalLock_ != 0, false);
    if (direction >= 0) {
        // Comes before the move so that the first step already has the dash's rate. If no move
        // succeeds, StopDash below takes it back.
        if (dashHeld)
            StartDash(direction);
        // Tried in order, stopping at the first that succeeds: a swap, a room dash, then a plain
        // step. TryMove must stay last, since it turns the leader even when it fails.
        if (TrySwap(direction, dashHeld) || (dashMode && keys.IsDown(kButtonRoomDash) && StartRoomDash(direction)) ||
            TryMove(direction))
            return kPosted;
        StopDash();
    }
    PlayIdleMotion();
    return -1;
}

// Chooses what the button does by what is in front: a talk event on the cell, then someone to talk
// to, then an openable landform, and otherwise a strike, which also goes out at an empty cell.
// Only the strike repeats while the button is held.
std::int32_t CPlayerController::PressAttack(const KaVirtualKey& keys)
{
    CActor& leader = Owner();
    if (Has(Confusion) && leader.run && leader.run->random)
        Face(leader.run->random->NextIntRange(0, 7));
    CCell* front = nullptr;
    CActor* other = nullptr;
    FrontTarget(front, other);
    bool talkable = false;
    if (other) {
        const std::int32_t category = other->status.category;
        const IActorImpl* behaviour = other->GetBehaviour();
        const IGameObj* pursued = behaviour ? behaviour->PursuedActor() : nullptr;
        // A guard outside the two talkable categories can be spoken to only while pursuing someone
        // other than the leader; one pursuing the leader, or nobody, is struck.
        talkable = category == kActorFriend || category == kActorNonPlayer ||
                   (IsGuardType(*other) && pursued && pursued != &leader);
    }
    IFloorRunState* floorRun = leader.run ? leader.run->floorRun : nullptr;
    IGameObj* landform = floorRun ? floorRun->OpenableLandform(OwnCell(), front) : nullptr;
    ActionMakers* actions = leader.run ? leader.run->actions : nullptr;
    const bool pressed = keys.IsPressed(kButtonAttack);

    if (front && front->Event && front->Event->mode == kEventModeTalk) {
        if (pressed && actions) {
            (*actions).event(&leader, nullptr, *front->Event);
            return kPosted;
        }
        return -1;
    }
    // An openable landform takes the place of the strike even with an enemy in front. A non-null
    // landform implies a non-null floorRun, since it was obtained from it.
    if (!talkable) {
        if (!landform) {
            AttackFront(other);
            return kPosted; // holding the button strikes again every turn
        }
        if (pressed && floorRun->InteractLandform(*landform, leader))
            return kPosted;
        return -1;
    }
    if (!pressed)
        return -1;
    // An event attached to the actor replaces the usual talk, so the Silence test in Talk does not
    // apply to it.
    if (const EventRecord* event = other->GetEvent(kEventModeActor); event && actions)
        actions->event(&leader, other, *event);
    else
        Talk(*other);
    return kPosted;
}

// Lasts while the turn button is down. Turning or changing the barrage sets turned_; letting go
// with neither done makes the press a quick turn towards a neighbour.
std::int32_t CPlayerController::InputDirection(KaVirtualKey& keys)
{
    CActor& leader = Owner();
    const std::int32_t direction = ReadDirection(keys, false, true);
    if (direction >= 0) {
        if (direction != leader.GetFacing())
            Face(direction);
        turned_ = 1;
    }
    const bool previous = keys.IsPressed(kButtonBarrage), following = keys.IsPressed(kButtonRoomDash);
    if (previous || following) {
        // Adding 3 modulo 4 steps back without going negative: 0 becomes 3, and 3 becomes 2. When
        // both buttons are pressed, the step back wins.
        leader.status.barrageType = static_cast<std::uint16_t>((leader.status.barrageType + (previous ? 3 : 1)) % 4);
        if (leader.run && leader.run->sound)
            leader.run->sound->PlaySE(0);
        turned_ = 1;
    }
    PlayIdleMotion();
    // Attack leaves the mode with the turn button still down; InputNormal tests attack before
    // turn, so it acts on the attack first.
    if (keys.IsDown(kButtonTurn))
        return keys.IsDown(kButtonAttack) ? kNormal : -1;
    if (!turned_ && !Has(Blind))
        TurnToNeighbour();
    SetDisplayFlags(kDirectionModeFlags, false);
    return kNormal;
}

// Goes round from the direction after the facing and keeps the last match. Facing 0 with
// neighbours at 2 and 6 picks 6; facing 6, the next call picks 2, so repeated taps alternate. The
// direction already faced is not tested.
void CPlayerController::TurnToNeighbour()
{
    CActor& leader = Owner();
    const CCell* own = OwnCell();
    if (!own)
        return;
    std::int32_t chosen = -1;
    for (std::int32_t i = 1; i < 8; ++i) {
        const std::int32_t direction = (leader.GetFacing() + i) % 8;
        const CCell* cell = CellAhead(own, direction);
        const auto* other = cell ? dynamic_cast<const CActor*>(cell->Occupant(0)) : nullptr;
        if (!other || other->IsPartyMember())
            continue;
        if (other->status.category == kActorEnemy && (FloorEffects() & kFloorEnemiesIgnored))
            continue;
        // StealthEx hides an actor even from Clairvoyance, plain Stealth does not.
        if (other->conditions.IsActive(StealthEx) ||
            (other->conditions.IsActive(Stealth) && !Has(Clairvoyance)))
            continue;
        chosen = direction; // the last match wins
    }
    if (chosen >= 0)
        Face(chosen);
}

// Waits while a menu or display flag 0x8 is up. An action issued from the menu is cleared and
// posted as the turn; a menu closed without one returns to kNormal.
std::int32_t CPlayerController::InputMenuWait()
{
    IDungeonScreen* screen = Screen();
    if (!screen)
        return kNormal;
    if (screen->IsMenuMode() || screen->HasDisplayFlag(0x8)) {
        PlayIdleMotion();
        return -1;
    }
    if (screen->HasIssuedAction()) {
        screen->ClearIssuedActions();
        return kPosted;
    }
    return kNormal;
}

// Chooses where input resumes, in order of priority: a requested menu, a room dash in progress, a
// reopened inventory, then kNormal.
void CPlayerController::BeginAction(IActorImpl* behaviour)
{
    (void)behaviour;
    IDungeonScreen* screen = Screen();
    if (openMenuRequest_) {
        StopDash();
        Minimap* minimap = Map() ? Map()->GetMinimap() : nullptr;
        // Saved before the minimap is hidden just below, or the flag would record it as invisible.
        if (screen && minimap)
            screen->SetMenuFlag(0x2, minimap->Visible != 0); // given back when the menus close
        if (minimap)
            minimap->Visible = 0;
        if (screen)
            screen->CloseCurrentMenu();
        OpenMenu(1, 1); // the inventory on the item underfoot, over a hidden message window as every menu

        state_ = kMenus;
        openMenuRequest_ = 0;
    } else if (roomDash_) {
        if (stopAfterStep_) {
            StopDash();
            state_ = kNormal;
        } else {
            state_ = kRoomDash;
        }
    } else if (screen && screen->ReopenInventory()) {
        state_ = kMenus;
    } else {
        state_ = kNormal;
        const CCell* own = OwnCell();
        // Turns the leader to the struck actor only if the same one still stands there; the id
        // rules out another that has moved into the cell.
        if (attackedCell_ && own && attackedCell_->Occupant(0) && attackedCell_->Occupant(0)->id == attackedId_)
            Face(VectorToDirection(static_cast<float>(attackedCell_->X - own->X),
                                   static_cast<float>(attackedCell_->Y - own->Y)));
        attackedCell_ = nullptr;
        attackedId_ = -1;
    }
    // A press made before the action must not pair up with one made after it.
    tapPending_ = 0;
    tapTimer_ = 0;
    turned_ = 0;
}

std::int32_t CPlayerController::FrontTarget(CCell*& cell, CActor*& actor) const
{
    cell = CellAhead(OwnCell(), Owner().GetFacing());
    actor = cell ? dynamic_cast<CActor*>(cell->Occupant(0)) : nullptr;
    return actor ? actor->status.category : -1;
}

// Remembers the target's cell and id for BeginAction; a strike without a target clears both, so no
// later turn follows from it.
void CPlayerController::AttackFront(CActor* target)
{
    CActor& leader = Owner();
    attackedCell_ = target ? Map()->GetCell(target->cell.x, target->cell.y) : nullptr;
    attackedId_ = target ? target->id : -1;
    IActorImpl* behaviour = leader.GetBehaviour();
    CAttackMethod* normal = behaviour ? behaviour->GetAttack(0) : nullptr;
    if (leader.run && leader.run->actions)
        leader.run->actions->attack(&leader, target, normal, false);
}

// PressAttack posts the turn whatever happens here, so an attempt under Silence uses it up as
// well.
void CPlayerController::Talk(CActor& other)
{
    CActor& leader = Owner();
    ActionMakers* actions = leader.run ? leader.run->actions : nullptr;
    if (Has(Silence)) {
        char line[256];
        std::snprintf(line, sizeof line, "%sは、口が使えない！", leader.GetName() ? leader.GetName() : "");
        if (leader.run && leader.run->messages)
            leader.run->messages->AddMessage(line, 0);
        return;
    }
    if (!actions)
        return;
    if (IsGuardType(other) && other.GetBehaviour() && other.GetBehaviour()->IsShopBound()) {
        actions->shop(&leader, &other);
        return;
    }
    const char* script = other.status.category == kActorNonPlayer ? other.statusDef.npcTalkScript.c_str()
                         : other.status.category == kActorFriend  ? other.statusDef.friendTalkScript.c_str()
                                                                  : "";
    actions->talk(&leader, &other, script);
}

// A refusal returns false and posts nothing. Power equal to the cost is enough and leaves 0.
bool CPlayerController::FireBarrage(KaVirtualKey& keys)
{
    CActor& leader = Owner();
    // The type indexes both the power and cost arrays, so it is clamped before either is read.
    const std::int32_t type = std::clamp<std::int32_t>(leader.status.barrageType, 0, 3);
    const std::int32_t power = leader.status.barragePower[type];
    const char* refusal = nullptr;
    if (power - kBarrageCost[type] < 0)
        refusal = "弾幕パワーがたりなくて、弾幕を撃つことができない！";
    else if (EquipmentAbilityCount(leader, kMisfire) >= 1)
        refusal = "不発印の影響で、弾幕を撃つことができない！";
    if (refusal) {
        if (leader.run && leader.run->messages)
            leader.run->messages->AddMessage(refusal, 0);
        keys.Disable();
        return false;
    }
    // The power is spent before the attack is made. The cap applies to the remainder: with a cost
    // of 20, 350 would leave 330 and be stored as 300.
    leader.status.barragePower[type] =
        static_cast<std::uint16_t>(std::clamp(power - kBarrageCost[type], 0, kMaxBarragePower));
    IActorImpl* behaviour = leader.GetBehaviour();
    // Attack 0 is the normal strike used by AttackFront, so barrage types 0 to 3 are attacks 1 to
    // 4.
    CAttackMethod* barrage = behaviour ? behaviour->GetAttack(type + 1) : nullptr;
    if (leader.run && leader.run->actions)
        leader.run->actions->attack(&leader, nullptr, barrage, false);
    return true;
}
