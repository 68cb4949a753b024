/*
 * Builds an actor from exchangeable parts and runs its frame. SetCategory chooses the controller
 * and SetActorType the behaviour; both go through ReloadStatus when their value changes. SetAnim
 * points motionRow_ at a motion row and starts the clock, Update advances it, and Draw turns the
 * elapsed time into a cell of the sheet LookSheet picks. Sheets are held from the manager's banks
 * by key and must be released under the key they were taken with. The run pointer has to be set
 * before Setup and SetActorType, which copy the number font and sound from it.
 */
#include "game/actors/CActor.h"

#include "game/actors/IActorItemHost.h"
#include "game/actors/ActorSpeech.h"
#include "game/actors/Condition.h"
#include "game/actors/FloatCondition.h"

#include "app/CharacterVoice.h"
#include "engine/graphics/IKavraSpriteDraw.h"
#include "engine/media/CTexCache.h"
#include "engine/media/CTexCacheContainer.h"
#include "game/actors/CPlayerController.h"
#include "game/actors/CreateActorImpl.h"
#include "game/actors/IActorController.h"
#include "game/actors/IActorImpl.h"
#include "game/actors/ITurnHooks.h"
#include "game/actors/StatusDefinition.h"
#include "game/objects/CGameObjManager.h"

#include <algorithm>

namespace {

std::unique_ptr<IActorController> MakeController(std::int32_t category, CActor& actor)
{
    return CreateActorController(category, actor);
}

std::unique_ptr<IActorImpl> MakeBehaviour(std::int32_t, CActor& actor) { return CreateActorImpl(actor); }

// Shared by all actors; a replacement affects only controllers and behaviours made after it.
CActor::ControllerFactory controllerFactory = MakeController;
CActor::BehaviourFactory behaviourFactory = MakeBehaviour;

constexpr float kOpaqueWhite[4] = {1.0f, 1.0f, 1.0f, 1.0f};
// The gap is the 128-pixel square at x 896 of its picture, drawn 100 wide (128 * 0.78125); the
// shadow comes to 170 (256 * 0.6640625) before the actor's own scale.
constexpr float kGapLeft = 896, kGapSize = 128, kGapScale = 0.78125f;
constexpr float kShadowSize = 256, kShadowScale = 0.6640625f;

void SetColour(Kavra::Graphics::IKavraSpriteDraw& drawer, float r, float g, float b, float a)
{
    const float colour[4] = {r, g, b, a};
    drawer.SetColor(colour);
}

// A filled slot is left alone, so repeated calls never take a second hold that a single release
// could not give back.
void AcquireInto(Kavra::CTexCache*& slot, Kavra::CTexCacheContainer* bank, std::int32_t key)
{
    if (bank && !slot)
        slot = bank->Acquire(key, true);
}

// The key must be the one the slot was filled with. The slot ends null even without a bank, so a
// second release does nothing.
void ReleaseFrom(Kavra::CTexCache*& slot, Kavra::CTexCacheContainer* bank, std::int32_t key)
{
    if (bank && slot)
        bank->Release(key);
    slot = nullptr;
}

} // namespace

void CActor::SetControllerFactory(ControllerFactory factory) { controllerFactory = factory ? factory : MakeController; }
void CActor::SetBehaviourFactory(BehaviourFactory factory) { behaviourFactory = factory ? factory : MakeBehaviour; }

CActor::CActor(CGameObjManager& manager, std::uint32_t& idCounter)
    : IGameObj(idCounter), motions(BuiltInMotionTable()), manager_(manager)
{
    conditions.owner = this;
    route.SetMap(manager.GetMap());
}

CActor::~CActor()
{
    // The behaviour and controller may still look at the actor while they end.
    behaviour_.reset();
    controller_.reset();
}

bool CActor::Setup(std::int32_t texType)
{
    // A refused script only changes the answer: the conditions and pop-ups are bound all the same.
    const bool usable = ReloadStatus({.full = true}, texType);
    conditions.owner = this;
    popups.Bind(this, run ? run->numberFont : nullptr);
    return usable;
}

bool CActor::ReloadStatus(ApplyFlags flags, std::int32_t texType)
{
    // A script that fails leaves the numbers the actor has rather than an empty definition's.
    bool refused = false;
    if (LoadStatusDef(statusDef, manager_, status.type, status.category, status.rank, &refused))
        ApplyStatus(status, scale, statusDef, flags, status.level, texType);
    // A load that fails without being refused still counts as usable, with the present numbers
    // kept.
    return !refused;
}

void CActor::SetCategory(std::int32_t category)
{
    if (controller_ && category == status.category)
        return;
    // The old controller ends before the new one is made. The factory runs while the status still
    // holds the old category; Attach comes last, when category and numbers are the new ones.
    controller_.reset();
    controller_ = controllerFactory(category, *this);
    if (category != status.category) {
        status.category = static_cast<std::uint8_t>(category);
        ReloadStatus({.categoryChange = true}, status.texType);
    }
    if (controller_)
        controller_->Attach();
}

void CActor::SetActorType(std::int32_t type, bool force, bool giveItems)
{
    if (behaviour_ && type == status.type && !force)
        return;
    const bool changed = type != status.type || force;
    behaviour_.reset();
    Kavra::CTexCacheContainer* actorBank = manager_.GetBank(CGameObjManager::kActorBank);
    if (changed) {
        // Let go before ownSheetKey_ is overwritten below, while the key still names the held
        // sheet.
        ReleaseFrom(ownSheet_, actorBank, ownSheetKey_);
        status.type = static_cast<std::uint8_t>(type);
    }
    ResetPassability();
    // The old kind's belongings go with it: a transformed enemy must not carry both kinds'.
    DestroyCarriedItems();
    // The built-in maker passes on only the actor, not the type, so status.type has to be written
    // before this call.
    behaviour_ = behaviourFactory(type, *this);
    if (changed) {
        status.raceBits = 0;
        ReloadStatus({.full = force, .typeChange = true}, 0);
        conditions.ClearAll();
        // A builder edits the actor's own rows: the old kind's edits go with it.
        motions = BuiltInMotionTable();
    }
    // Has to follow the motion table reset above, which would otherwise wipe the rows the attacks
    // edit.
    if (behaviour_)
        behaviour_->BuildAttacks();
    // Read after ReloadStatus, so that a changed kind takes the sheet of its new status.
    ownSheetKey_ = status.texType;
    AcquireInto(ownSheet_, actorBank, ownSheetKey_);
    voice.Reset(PartnerIndexOfCharacter(type));
    voice.sound = run ? run->sound : nullptr;
    if (giveItems && status.category == kActorEnemy)
        GiveCarriedItems();
    // The table motionRow_ may point into was just replaced, so the row is looked up and its clock
    // started again. A negative currentAnim means no motion to restart.
    if (changed && currentAnim >= 0)
        SetAnim(currentAnim);
}

void CActor::ChangeKind(std::int32_t type, std::int32_t rank, std::int32_t level)
{
    // The status is re-read at the new rank, so the rank must exist before the change.
    StatusDefinition newKind;
    // Read at rank 0 only to learn how many ranks the new kind has; nothing is applied to the
    // actor yet.
    LoadStatusDef(newKind, manager_, type, status.category, 0);
    // At least 1, so the clamp's upper bound cannot fall below 0. Rank 3 of a kind with two ranks
    // becomes 1.
    const std::int32_t ranks = std::max<std::int32_t>(newKind.rankCount, 1);
    status.rank = static_cast<std::uint8_t>(std::clamp(rank, 0, ranks - 1));
    status.level = static_cast<std::uint8_t>(std::clamp(level, 0, 99));
    // Forced, so that a new rank or level takes effect even when the kind stays the same.
    SetActorType(type, true);
    if (ITurnHooks* turns = run ? run->turns : nullptr)
        turns->ClassifyUnit(this);
    // A floater or swimmer changed into a walker leaves the water it stood over.
    LeaveGroundItCannotStandOn();
}

void CActor::DestroyCarriedItems()
{
    // The equipment comes off while its items still exist; they are then destroyed with the rest
    // of the inventory.
    UnequipWeapon();
    UnequipShield();
    UnequipAmulet();
    if (IActorItemHost* items = run ? run->items : nullptr)
        for (IItemImpl* item : items->InventoryItems(*this))
            items->DestroyItem(item, true);
}

// Sleep overrides the facing. A row already playing is not restarted, so this can be called
// repeatedly without freezing the motion on its first frame.
void CActor::PlayMotion(std::int32_t facing)
{
    std::int32_t row = facing;
    if (IsAsleep()) {
        row = kMotionAsleep;
    } else if (status.category == kActorPlayer) {
        row = conditions.IsActive(Yukkuri) ? facing : facing + kMotionLeaderStand;
        playRate = 1.0f;
    }
    if (row != currentAnim)
        SetAnim(row);
}

// Unlike PlayMotion, an awake actor's row starts over on each call; only the sleeping row is left
// running.
void CActor::PlayWalkMotion(std::int32_t facing)
{
    if (!IsAsleep())
        SetAnim(facing + kMotionWalk);
    else if (currentAnim != kMotionAsleep)
        SetAnim(kMotionAsleep);
}

float CActor::GetMotionDuration(std::int32_t row) const
{
    if (row < 0 || row >= kMotionRows)
        return 0.0f;
    // A loop of 1 second at playRate 2 and playRate2 1 lasts 0.5 seconds. Neither rate may be
    // zero.
    return motions[static_cast<std::size_t>(row)].Length() / playRate / playRate2;
}

void CActor::SetAnim(std::int32_t row)
{
    // A row outside the table leaves the current motion running.
    if (row < 0 || row >= kMotionRows)
        return;
    // The Yukkuri look draws from a shared sheet, so it uses the built-in rows and not the ones
    // edited for this actor's kind.
    const MotionTable& table = (status.displayFlags & kDisplayYukkuri) ? BuiltInMotionTable() : motions;
    motionRow_ = &table[static_cast<std::size_t>(row)];
    StartClock(row, motionRow_->loops, motionRow_->frameCount, motionRow_->framesPerSecond);
}

bool CActor::IsStopAnim() const { return !motionRow_ || ClockStopped(); }

void CActor::Update(float seconds)
{
    // Both rates scale the elapsed time, matching the division in GetMotionDuration. A finished
    // motion goes on to nextAnim, where -1 means there is none.
    if (motionRow_ && AdvanceClock(playRate * seconds * playRate2) == ClockStep::Finished) {
        if (nextAnim != -1)
            SetAnim(nextAnim);
        else
            animTime = animLength; // hold the last frame
    }
    if (controller_)
        controller_->Update(seconds);
    if (behaviour_)
        behaviour_->Update(seconds);
    conditions.UpdateIcons(seconds);
    popups.Update(seconds);
}

// Yukkuri wins when both looks are set, the same order GetName uses. The result is null while the
// sheet is not held, and Draw then skips the body.
Kavra::CTexCache* CActor::LookSheet() const
{
    if (status.displayFlags & kDisplayYukkuri)
        return yukkuriSheet_;
    if (status.displayFlags & kDisplayScapegoat)
        return decoySheet_;
    return ownSheet_;
}

void CActor::DrawGapPicture(Kavra::Graphics::IKavraSpriteDraw& drawer, const FloatPoint& at)
{
    Kavra::Graphics::IKavraTexture* picture = gapSprite_ ? gapSprite_->TryGetTexture(0) : nullptr;
    if (picture)
        drawer.DrawTransformed(picture, at.x, at.y, kGapLeft, 0, kGapLeft + kGapSize, kGapSize, anchor.x * kGapSize,
                               anchor.y * kGapSize, kGapScale, kGapScale, 0);
}

// Paints back to front: shadow, the behaviour's and controller's back layers, the body, their
// front layers, then the condition overlays. Nothing is drawn before the first SetAnim.
void CActor::Draw(Kavra::Graphics::IKavraSpriteDraw& drawer, const FloatPoint& camera)
{
    if (!motionRow_)
        return;
    FloatPoint at{position.x - camera.x, position.y - camera.y};
    const float fade = alpha / 255.0f;
    SetColour(drawer, 1, 1, 1, fade);
    if (status.displayFlags & kDisplayInGap) {
        // Only the gap shows; what ails the actor still shows over it.
        DrawGapPicture(drawer, at);
        DrawConditionOverlays(drawer, at);
        return;
    }
    // Drawn before the hover height is taken off, so the shadow stays on the ground while
    // everything after it rises with the actor.
    if (status.displayFlags & kDisplayShadow) {
        if (Kavra::Graphics::IKavraTexture* shadow = shadowSprite_ ? shadowSprite_->TryGetTexture(0) : nullptr)
            drawer.DrawTransformed(shadow, at.x, at.y, 0, 0, kShadowSize, kShadowSize, anchor.x * kShadowSize,
                                   anchor.y * kShadowSize, scale.x * kShadowScale, scale.y * kShadowScale, 0);
    }
    if (const FloatCondition* floating = FindFloatCondition())
        at.y -= floating->Height(); // a floating actor hovers above its shadow
    const MotionRow& row = *motionRow_;
    // With 8 frames at 10 per second, a time of 0.8 gives 8 and is clamped to 7, so a motion held
    // at its end keeps its last frame.
    const std::int32_t frame =
        std::clamp(static_cast<std::int32_t>(row.framesPerSecond * animTime), 0, std::max(row.frameCount - 1, 0));
    if (behaviour_)
        behaviour_->DrawBefore(drawer, at);
    if (controller_)
        controller_->DrawBehind(drawer, at, frame);
    // The tint is stored blue, green, red, hence the reversed indices. It colours only the body
    // and is undone before the front layers.
    SetColour(drawer, tint[2] / 255.0f, tint[1] / 255.0f, tint[0] / 255.0f, fade);
    Kavra::CTexCache* sheet = LookSheet();
    if (sheet && frame < static_cast<std::int32_t>(row.cells.size())) {
        // Cells are numbered row by row: with 8 columns, cell 19 is column 3 of row 2, so
        // 128-pixel frames start at x 384, y 256.
        const std::int32_t cell = row.cells[static_cast<std::size_t>(frame)];
        if (Kavra::Graphics::IKavraTexture* texture = sheet->TryGetTexture(row.textures[static_cast<std::size_t>(frame)])) {
            const float w = row.frameWidth, h = row.frameHeight;
            const float left = static_cast<float>(cell % row.columns) * w;
            const float top = static_cast<float>(cell / row.columns) * h;
            drawer.DrawTransformed(texture, at.x, at.y, left, top, left + w, top + h, anchor.x * w, anchor.y * h,
                                   scale.x, scale.y, rotation);
        }
    }
    SetColour(drawer, 1, 1, 1, fade);
    if (controller_)
        controller_->DrawFront(drawer, at, frame);
    if (behaviour_)
        behaviour_->DrawAfter(drawer, at);
    DrawConditionOverlays(drawer, at);
}

void CActor::DrawConditionOverlays(Kavra::Graphics::IKavraSpriteDraw& drawer, const FloatPoint& at)
{
    if (run && run->conditionIcons)
        for (const auto& condition : conditions.Live())
            condition->DrawIcon(drawer, run->conditionIcons, at.x, at.y);
    // Also undoes the actor's fade, so that it does not carry over to whatever is drawn next.
    drawer.SetColor(kOpaqueWhite);
}

bool CActor::HandleMessage(const GameObjMessage& message)
{
    return controller_ && controller_->HandleMessage(message) != 0;
}

bool CActor::Talk(CActor& other)
{
    // The category alone does not prove the controller's class, because an installed factory may
    // make another one; the cast checks it.
    auto* player = status.category == kActorPlayer ? dynamic_cast<CPlayerController*>(controller_.get()) : nullptr;
    if (!player)
        return false;
    player->Talk(other);
    return true;
}

void CActor::GetSpriteRect(Kavra::Graphics::KaRectF& out, const FloatPoint& at) const
{
    if (behaviour_)
        behaviour_->GetSpriteRect(out, at, motionRow_);
    else
        out = {at.x, at.y, at.x, at.y};
}

std::int32_t CActor::GetSpeed() const
{
    if (conditions.IsActive(Quick))
        return 200;
    if (conditions.IsActive(Slow))
        return 50;
    return 100;
}

// Walks the manager's actors and stops at the first one of the player category. GetName does this
// for each non-leader it names, so the cost grows with the number of actors.
const CActor* CActor::FindLeader() const
{
    for (IGameObj* object = manager_.First(kGameObjActor); object; object = CGameObjManager::Next(object))
        if (auto* actor = dynamic_cast<const CActor*>(object); actor && actor->status.category == kActorPlayer)
            return actor;
    return nullptr;
}

const char* CActor::GetName() const
{
    if (status.category != kActorPlayer) {
        const CActor* leader = FindLeader();
        const bool leaderBlind = leader && leader->conditions.IsActive(Blind);
        const bool leaderSees = leader && leader->conditions.IsActive(Clairvoyance);
        // A blind leader recognises nobody, even with Clairvoyance. Clairvoyance sees through
        // Stealth but not StealthEx, and without a leader Stealth hides the name.
        if (leaderBlind || (conditions.IsActive(Stealth) && !leaderSees) || conditions.IsActive(StealthEx) ||
            (status.category == kActorEnemy && run && run->enemiesHidden))
            return "？？？";
    }
    if (status.displayFlags & kDisplayYukkuri)
        return "ゆっくり霊夢";
    if (status.displayFlags & kDisplayScapegoat)
        return "さなえモドキ";
    return status.name;
}

bool CActor::PlaySystemVoice(std::int32_t group)
{
    // The line is drawn at random, so without the run's generator the actor stays silent.
    if (!run || !run->random)
        return false;
    return SelectSystemVoice(voice, SpeakerOf(*this), group, *run->random);
}

// Takes the four shared pictures; the actor's own sheet is taken by SetActorType and ChangeSheet.
// Missing banks leave the slots null.
void CActor::AcquireSheets()
{
    Kavra::CTexCacheContainer* actors = manager_.GetBank(CGameObjManager::kActorBank);
    AcquireInto(yukkuriSheet_, actors, kYukkuriSheet);
    AcquireInto(decoySheet_, actors, kDecoySheet);
    AcquireInto(shadowSprite_, actors, kShadowSheet);
    AcquireInto(gapSprite_, manager_.GetBank(CGameObjManager::kItemBank), kGapPicture);
}

void CActor::ReleaseSheets()
{
    Kavra::CTexCacheContainer* actors = manager_.GetBank(CGameObjManager::kActorBank);
    // Released by ownSheetKey_ and not by status.texType, which a status reload may already have
    // changed.
    ReleaseFrom(ownSheet_, actors, ownSheetKey_);
    ReleaseFrom(yukkuriSheet_, actors, kYukkuriSheet);
    ReleaseFrom(decoySheet_, actors, kDecoySheet);
    ReleaseFrom(shadowSprite_, actors, kShadowSheet);
    ReleaseFrom(gapSprite_, manager_.GetBank(CGameObjManager::kItemBank), kGapPicture);
    ReleaseWeaponSprites();
    ReleaseShieldSprite();
}

void CActor::ChangeSheet(std::int32_t texType)
{
    // The bounds are those of the byte that stores the type. The current key still goes through
    // when its sheet is not held, so a released sheet can be taken again.
    if (texType < 0 || texType > 255 || (texType == ownSheetKey_ && ownSheet_))
        return;
    Kavra::CTexCacheContainer* actors = manager_.GetBank(CGameObjManager::kActorBank);
    ReleaseFrom(ownSheet_, actors, ownSheetKey_);
    ownSheetKey_ = texType;
    status.texType = static_cast<std::uint8_t>(texType);
    AcquireInto(ownSheet_, actors, ownSheetKey_);
}

const FloatCondition* CActor::FindFloatCondition() const
{
    // The unchecked cast relies on the Float kind being implemented by FloatCondition; null stays
    // null.
    return static_cast<const FloatCondition*>(conditions.FindLive(Float));
}
