/*
 * Runs a boss built on a barrier, two countdowns and queued counters. Attack advances the
 * countdowns, may queue a thunder ahead of the chosen attack, and raises the barrier again while a
 * Lightstone lives. OnDeaths looks at who is left on the floor, restarts the summon countdown and
 * breaks the barrier once no stone lives. OnHit first lets the barrier shrink the loss, then
 * judges the reduced amount for a counter, which goes through the turn loop and comes back in
 * React. The barrier's effect object exists whether or not the barrier is up; only the flag
 * decides if it is drawn and if it protects.
 */
#include "bosses/BossTenshi.h"

#include "app/Deserializer.h"
#include "app/Serializer.h"
#include "app/SoundManager.h"
#include "app/eActorType.h"
#include "characters/CharacterKit.h"
#include "bosses/FieldThunder.h"
#include "bosses/Hisouten.h"
#include "bosses/SevereEarthQuake.h"
#include "bosses/SummonFunnel.h"
#include "bosses/UnmovedSlashAttack.h"
#include "dungeon/DungeonDescription.h"
#include "dungeon/map/CDungeonMap.h"
#include "dungeon/map/MapGeometry.h"
#include "engine/graphics/IKavraSpriteDraw.h"
#include "engine/graphics/KaRectF.h"
#include "engine/media/CTexCacheContainer.h"
#include "game/actions/ActionMakers.h"
#include "game/actors/CActor.h"
#include "game/actors/DamageRequest.h"
#include "game/actors/DamageResult.h"
#include "game/actors/MotionTable.h"
#include "game/actors/ReactionInfo.h"
#include "game/attacks/DamageFormulas.h"
#include "game/attacks/TimedSteps.h"
#include "game/commands/IMessageWindow.h"
#include "game/objects/CEffect.h"
#include "game/objects/CGameObjManager.h"
#include "game/actors/ITurnHooks.h"

#include <algorithm>

namespace {

constexpr std::int32_t kBossTenshiLightStone = static_cast<std::int32_t>(eActorType::Lightstone);
constexpr std::int32_t kBossTenshiBurstEffect = 214;
constexpr std::int32_t kBossTenshiBurstSe = 140;
constexpr std::int32_t kBossTenshiStatHp = 1;
// Compared with a strict less-than, so three living enemies count as few and four do not.
constexpr std::int32_t kFewEnemies = 4;
// Equal to kHeavyShare in value but not in role: this one multiplies the HP lost in a hit, the
// other takes a share of maximum HP as the threshold for a heavy hit.
constexpr float kBarrierFactor = 0.1f;
constexpr float kHeavyShare = 0.1f;
// Serves both as the centre of the effects and as their pixel offset inside a cell, so the two
// uses change together.
constexpr FloatPoint kBarrierCentre{50, 5};
constexpr float kBarrierScale = 1.5f;
constexpr std::uint8_t kBossTenshiStandingFps = 8;
constexpr std::int32_t kBossTenshiSheetPage = 4;
constexpr float kHalfWidth = 642.5f, kHalfHeight = 427.5f;
const char* const kBrokenLine = "極光バリアは、砕け散った！";

/// A once-played row of sheet page 4's cells from `first` to `last` (either way).
MotionRow PageRow(std::int32_t first, std::int32_t last)
{
    std::vector<std::int32_t> pictures;
    const std::int32_t step = last >= first ? 1 : -1;
    // The loop ends after adding `last`, so both ends are included: 0 to 20 gives 21 pictures, 20
    // to 0 the same ones backwards, and equal ends a single picture.
    for (std::int32_t cell = first;; cell += step) {
        pictures.push_back(kBossTenshiSheetPage * kPicturesPerTexture + cell);
        if (cell == last)
            break;
    }
    return MakeMotionRow(0, 20, pictures);
}

void PlaceOnCell(IGameObj& object, GridPoint cell)
{
    object.SetCell(cell.x, cell.y);
    object.SetPosition(static_cast<float>(cell.x) * CDungeonMap::kCellSize + kBarrierCentre.x,
                       static_cast<float>(cell.y) * CDungeonMap::kCellSize + kBarrierCentre.y);
}

} // namespace

BossTenshi::BossTenshi(CActor& owner) : IActorImpl(owner) {}

BossTenshi::~BossTenshi()
{
    // Pairs with the single Acquire in SetUpBarrierEffect; when no bank was there to acquire from,
    // nothing is released.
    if (barrierHeld_)
        if (Kavra::CTexCacheContainer* bank = Owner().Manager().GetBank(CGameObjManager::kEffectBank))
            bank->Release(kBarrierEffect);
    barrierEffect_.reset();
}

void BossTenshi::BuildAttacks()
{
    CActor& owner = Owner();
    CharacterKit::AddRaces(owner, RaceBit(RaceExtraBoss) | RaceBit(RaceHeavenRace));
    CharacterKit::SetEightPictureStandingRows(owner, kBossTenshiStandingFps);
    owner.motions[25] = PageRow(0, 20);
    owner.motions[26] = PageRow(20, 0);
    owner.motions[27] = PageRow(21, 35);

    ClearAttacks();
    // The order has to match the Entry enum, because GetAttack is called with those values as
    // indices.
    attacks.push_back(std::make_unique<UnmovedSlashAttack>(Map()));
    attacks.push_back(std::make_unique<SevereEarthQuake>(Map()));
    attacks.push_back(std::make_unique<SummonFunnel>(Map()));
    attacks.push_back(std::make_unique<FieldThunder>(Map()));
    attacks.push_back(std::make_unique<Hisouten>(Map()));

    const DungeonDescription* floor = Map() ? Map()->GetDescription() : nullptr;
    gauge_.Init(floor ? floor->ZoneTextures() : nullptr);
    SetUpBarrierEffect();
}

void BossTenshi::SetUpBarrierEffect()
{
    CGameObjManager& manager = Owner().Manager();
    // Made once and reused by later builds. Acquiring the entry again would leave a reference
    // over, as the destructor releases only one.
    if (!barrierEffect_) {
        barrierEffect_ = std::make_unique<CEffect>(manager, manager.IdCounter(), kBarrierEffect);
        if (Kavra::CTexCacheContainer* bank = manager.GetBank(CGameObjManager::kEffectBank)) {
            barrierEffect_->SetTextureEntry(bank->Acquire(kBarrierEffect, true));
            barrierHeld_ = true;
        }
    }
    CEffect& effect = *barrierEffect_;
    effect.retireWhenDone = false; // not listed: it never leaves a list, it holds its last frame
    effect.SetCentre(kBarrierCentre.x, kBarrierCentre.y);
    effect.SetAnchor(0.5f, 0.5f);
    effect.SetScale(kBarrierScale, kBarrierScale);
    effect.SetAnim(0);
    PlaceOnCell(effect, Owner().cell);
    barrierUp_ = 1;
}

void BossTenshi::PlaceBarrier()
{
    if (barrierEffect_)
        PlaceOnCell(*barrierEffect_, Owner().cell);
}

void BossTenshi::RaiseBarrier()
{
    PlaceBarrier();
    barrierUp_ = 1;
}

void BossTenshi::Save(Serializer& out) const
{
    IActorImpl::Save(out);
    out.WriteByte(barrierUp_);
    out.WriteDword(static_cast<std::uint32_t>(thunderCountdown_));
    out.WriteDword(static_cast<std::uint32_t>(summonCountdown_));
}

void BossTenshi::Load(Deserializer& in)
{
    IActorImpl::Load(in);
    const std::uint8_t up = in.ReadByte();
    const std::int32_t thunder = in.ReadInt();
    const std::int32_t summon = in.ReadInt();
    // All three values are read before this check, so a failed read leaves the countdowns and the
    // barrier as they were.
    if (in.Failed())
        return;
    // A damaged record cannot stop the countdowns: they keep to their own ranges.
    thunderCountdown_ = std::clamp(thunder, 1, kThunderEvery);
    // Zero is allowed here because it means that no summon is pending, whereas the thunder's
    // countdown starts at 1. A stored 15 becomes 10.
    summonCountdown_ = std::clamp(summon, 0, kSummonAfter);
    // BuildAttacks raises the barrier, so it is lowered first and stands again only if the record
    // says so.
    barrierUp_ = 0;
    if (up == 1)
        RaiseBarrier();
}

void BossTenshi::Update(float seconds)
{
    gauge_.Update(seconds);
    if (barrierEffect_)
        barrierEffect_->Update(seconds);
}

void BossTenshi::DrawBefore(Kavra::Graphics::IKavraSpriteDraw& drawer, const FloatPoint& at)
{
    gauge_.Draw(drawer, at);
}

void BossTenshi::DrawAfter(Kavra::Graphics::IKavraSpriteDraw& drawer, const FloatPoint& at)
{
    if (!barrierUp_ || !barrierEffect_)
        return;
    // The effect draws itself against the camera: the one that puts her at `at`.
    const CActor& owner = Owner();
    // Subtracting gives the camera: with her at x 900 and drawn at 400, it is 500.
    barrierEffect_->Draw(drawer, {owner.position.x - at.x, owner.position.y - at.y});
}

bool BossTenshi::IsLightStoneAlive() const
{
    for (IGameObj* object = Owner().Manager().First(kGameObjActor); object; object = CGameObjManager::Next(object)) {
        const auto* actor = static_cast<const CActor*>(object);
        // A stone still listed at 0 HP does not count as alive.
        if (actor->status.type == kBossTenshiLightStone && actor->status.hp > 0)
            return true;
    }
    return false;
}

bool BossTenshi::Attack()
{
    // Leaves before the countdowns are touched, so calls without a target do not bring the thunder
    // or the summon closer.
    if (!target || !target->target)
        return false;
    CActor& owner = Owner();
    IGameObj* aim = target->target;
    bool queued = false;
    // From 5 the count reaches 0 on the fifth call. It is refilled before the range check, so a
    // thunder that cannot reach is skipped until five calls later.
    if (--thunderCountdown_ <= 0) {
        thunderCountdown_ = kThunderEvery;
        if (CAttackMethod* thunder = GetAttack(kThunder); thunder && CAttackMethod::IsInRange(&owner, aim, *thunder)) {
            CharacterKit::QueueAttack(*this, aim, thunder);
            queued = true;
        }
    }
    // This also brings back a broken barrier once a new stone is alive, and moves the effect to
    // her current cell.
    if (IsLightStoneAlive())
        RaiseBarrier();
    // Zero means idle, so the first test keeps the count from going negative. Started at 10, it
    // reaches 0 on the tenth call and overrides whatever attack was chosen.
    if (summonCountdown_ > 0 && --summonCountdown_ == 0)
        method = GetAttack(kSummon);
    // Falls back to the slash when no attack was chosen.
    if (!method)
        method = GetAttack(kSlash);
    // This can follow a thunder queued above, so one call may queue two attacks, the thunder
    // first.
    if (method && CAttackMethod::IsInRange(&owner, aim, *method)) {
        CharacterKit::QueueAttack(*this, aim, method);
        lastChoice = -interval;
        return true;
    }
    // True if only the thunder was queued.
    return queued;
}

void BossTenshi::OnDeaths(const std::vector<DeadInfo>& deaths)
{
    (void)deaths;
    CActor& owner = Owner();
    std::int32_t enemies = 0;
    for (IGameObj* object = owner.Manager().First(kGameObjActor); object; object = CGameObjManager::Next(object)) {
        const auto* actor = static_cast<const CActor*>(object);
        // She is not left out of this count if she is listed as a living enemy herself.
        if (actor->status.category == kActorEnemy && actor->status.hp > 0)
            ++enemies;
    }
    const bool stoneLives = IsLightStoneAlive();
    // Only an idle countdown is started; otherwise each further death would push the summon back
    // to ten.
    if (summonCountdown_ == 0 && (enemies < kFewEnemies || stoneLives))
        summonCountdown_ = kSummonAfter;
    if (stoneLives)
        return;
    // The burst, sound and line belong to the moment of breaking, so later deaths with the barrier
    // already down skip them.
    if (barrierUp_) {
        if (CEffect* burst = owner.Manager().CreateEffect(kBossTenshiBurstEffect)) {
            burst->SetCentre(kBarrierCentre.x, kBarrierCentre.y);
            burst->SetScale(kBarrierScale, kBarrierScale);
            PlaceOnCell(*burst, owner.cell);
            burst->SetAnim(0);
        }
        if (owner.run && owner.run->sound)
            owner.run->sound->PlaySE(kBossTenshiBurstSe);
        TimedSteps::LogNow(&owner, kBrokenLine);
    }
    barrierUp_ = 0;
}

void BossTenshi::OnHit(DamageResult& result, const DamageRequest& request)
{
    if (request.stat != kBossTenshiStatHp)
        return;
    // A loss of 100 becomes 10. This has to come before the amount is read, since the counters are
    // judged by what she really loses.
    if (barrierUp_)
        result.lost = Damage::Round(static_cast<float>(result.lost) * kBarrierFactor);
    const std::int32_t amount = result.lost;
    const CActor& owner = Owner();
    // With 500 maximum HP a loss of 60 is heavy and draws Hisouten. Behind the barrier a blow of
    // 400 becomes 40, which is not heavy and draws the earthquake only if it is an ordinary hit
    // from a cell that is not adjacent.
    if (static_cast<float>(amount) > static_cast<float>(owner.status.GetMaxHp()) * kHeavyShare)
        QueueCounter(request, amount, kHisouten);
    else if (amount > 0 && request.hitKind == 0 && request.damageKind == 0 && request.source &&
             !IsAdjacent(request.source->cell, owner.cell))
        QueueCounter(request, amount, kEarthQuake);
}

void BossTenshi::QueueCounter(const DamageRequest& request, std::int32_t amount, Entry entry)
{
    CActor& owner = Owner();
    // A hit with nobody behind it (a trap's blow, the floor) has nobody to turn to: no counter.
    if (!request.source || request.source == &owner || !owner.run || !owner.run->turns)
        return;
    // The counter is only noted with the turn loop here; the attack itself is queued when the
    // reaction reaches React.
    ReactionInfo reaction;
    reaction.reactor = &owner;
    reaction.other = request.source;
    reaction.kind = ReactionInfo::kBehaviour;
    reaction.value = amount;
    reaction.method = GetAttack(entry);
    owner.run->turns->AddReaction(reaction);
}

bool BossTenshi::React(const ReactionInfo& reaction)
{
    return CharacterKit::QueueCounter(Owner(), reaction);
}

void BossTenshi::GetSpriteRect(Kavra::Graphics::KaRectF& out, const FloatPoint& at, const MotionRow* row) const
{
    (void)row;
    // The rectangle does not depend on the motion row. At (700, 500) it runs from (57.5, 72.5) to
    // (1342.5, 927.5).
    out = {at.x - kHalfWidth, at.y - kHalfHeight, at.x + kHalfWidth, at.y + kHalfHeight};
}

// Like ReleaseGauge, this changes only what the gauge plays; the thunder countdown and the action
// queue are not touched.
void BossTenshi::ChargeGauge() { gauge_.Play(BossTenshiGauge::kCharging, BossTenshiGauge::kCharged); }

void BossTenshi::ReleaseGauge() { gauge_.Play(BossTenshiGauge::kReleased, BossTenshiGauge::kIdle); }
