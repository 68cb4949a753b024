/*
 * Runs an aura cycle on top of the base behaviour. Move and Attack both offer the spell through
 * TrySuperByakuren, which on a cast picks nextAura, changes the attack weights and Quick at once,
 * and queues the spell. The shown aura follows only when ApplyNextAura is called, so until then
 * drawing and the parry in OnHit still go by the old one. The three aura effects are owned here
 * and share a texture bank, whose entries are released together with them.
 */
#include "bosses/Byakuren.h"

#include "app/Deserializer.h"
#include "app/Serializer.h"
#include "characters/CharacterKit.h"
#include "bosses/InvisibleKick.h"
#include "characters/moves/PageCells.h"
#include "bosses/RedAuraSmash.h"
#include "bosses/SuperByakuren.h"
#include "bosses/YellowAuraTeleport.h"
#include "engine/media/CTexCacheContainer.h"
#include "engine/random/IKavraRandomGenerator.h"
#include "game/actors/CActor.h"
#include "game/actors/DamageResult.h"
#include "game/actors/MotionTable.h"
#include "game/attacks/TimedSteps.h"
#include "game/objects/CEffect.h"
#include "game/objects/CGameObjManager.h"
#include "game/actors/ITurnHooks.h"

#include <utility>
#include <vector>

namespace {

constexpr std::uint8_t kByakurenStandingFps = 12;
constexpr std::uint8_t kByakurenCastFps = 20;
constexpr std::int32_t kByakurenCastPage = 4;
constexpr std::int32_t kCastFrames = 16;
constexpr std::int32_t kByakurenScreenBlend = 3;
// The pictures of the red, blue and yellow auras.
constexpr std::int32_t kAuraEffectIds[3] = {11, 9, 12};
const char* const kParryLine = "%sの攻撃は、うけながされた！";

} // namespace

Byakuren::Byakuren(CActor& owner) : IActorImpl(owner) {}

Byakuren::~Byakuren() { ReleaseAuraEffects(); }

void Byakuren::Save(Serializer& out) const
{
    IActorImpl::Save(out);
    out.WriteDword(static_cast<std::uint32_t>(aura));
}

void Byakuren::Load(Deserializer& in)
{
    IActorImpl::Load(in);
    const std::int32_t saved = in.ReadInt();
    // A damaged record names no aura rather than a picture she does not have.
    aura = saved >= None && saved <= Yellow ? saved : None;
    nextAura = None;
    // The list may still be shorter if BuildAttacks has not filled it.
    if (attacks.size() > kTeleport) {
        attacks[kSmash]->choiceWeight = 0;
        attacks[kTeleport]->choiceWeight = 0;
    }
}

void Byakuren::BuildAttacks()
{
    CActor& owner = Owner();
    CharacterKit::SetPermanentCondition(owner, Float);
    CharacterKit::AddRaces(owner, RaceBit(RaceMagician));
    // She has no ExtraBoss, even at the rank whose status gives it.
    owner.status.raceBits &= ~RaceBit(RaceExtraBoss);
    CharacterKit::AllowWater(owner);
    CharacterKit::SetStandingFrameRate(owner, kByakurenStandingFps);
    owner.motions[kMotionSecondStrike] = MakeMotionRow(0, kByakurenCastFps, PageCells::Run(kByakurenCastPage, 0, kCastFrames));
    attacks.clear();
    // The order has to match kKick, kSuper, kSmash and kTeleport, since the other methods pick
    // attacks by these places.
    attacks.push_back(std::make_unique<InvisibleKick>(Map()));
    attacks.push_back(std::make_unique<SuperByakuren>(Map()));
    attacks.push_back(std::make_unique<RedAuraSmash>(Map()));
    attacks.push_back(std::make_unique<YellowAuraTeleport>(Map()));
    SetUpAuraEffects();
}

void Byakuren::SetUpAuraEffects()
{
    // Comes before bank_ is set anew, so that textures held from an earlier set-up go back to the
    // bank they were taken from.
    ReleaseAuraEffects();
    CActor& owner = Owner();
    bank_ = owner.Manager().GetBank(CGameObjManager::kEffectBank);
    for (std::size_t i = 0; i < auraEffects_.size(); ++i) {
        auto effect = std::make_unique<CEffect>(owner.Manager(), effectIds_, kAuraEffectIds[i]);
        if (bank_)
            effect->SetTextureEntry(bank_->Acquire(kAuraEffectIds[i], true));
        effect->SetPriority(kPrioritySorted);
        effect->SetCentre(50, -45);
        effect->SetAnchor(0.5f, 1.0f);
        effect->SetScale(2.0f, 2.0f);
        effect->blendMode = kByakurenScreenBlend;
        effect->retireWhenDone = false;
        effect->SetVisible(true);
        effect->SetAnim(0);
        auraEffects_[i] = std::move(effect);
    }
}

void Byakuren::ReleaseAuraEffects()
{
    for (std::size_t i = 0; i < auraEffects_.size(); ++i) {
        if (!auraEffects_[i])
            continue;
        if (bank_ && auraEffects_[i]->GetTexture())
            bank_->Release(kAuraEffectIds[i]);
        auraEffects_[i].reset();
    }
}

CEffect* Byakuren::AuraEffect(std::int32_t which) const
{
    // Auras 1 to 3 sit at places 0 to 2; None gives null, which makes Update and DrawAfter do
    // nothing.
    return which >= Red && which <= Yellow ? auraEffects_[static_cast<std::size_t>(which - 1)].get() : nullptr;
}

void Byakuren::Update(float seconds)
{
    if (CEffect* effect = AuraEffect(aura))
        effect->Update(seconds);
}

void Byakuren::DrawAfter(Kavra::Graphics::IKavraSpriteDraw& drawer, const FloatPoint& at)
{
    // `at` is her drawn point, already lifted while she floats.
    CEffect* effect = AuraEffect(aura);
    if (!effect)
        return;
    effect->position = at;
    effect->Draw(drawer, FloatPoint{0, 0});
}

std::int32_t Byakuren::TurnNumber() const
{
    const CActor& owner = Owner();
    return owner.run && owner.run->turns ? owner.run->turns->GetTurnNumber() : 0;
}

void Byakuren::Rechoose()
{
    const std::int32_t turn = TurnNumber();
    // Puts the last choice a full interval back, so that the interval counts as over: at turn 20
    // with interval 5 it becomes 15. Callers set the weights first, because the new choice is made
    // with them.
    lastChoice = turn - interval;
    ChooseAttack(turn, false);
}

void Byakuren::PickNextAura()
{
    std::vector<std::int32_t> kinds;
    for (std::int32_t kind : {Red, Blue, Yellow})
        if (kind != aura)
            kinds.push_back(kind);
    Kavra::Random::IKavraRandomGenerator* random = Owner().run ? Owner().run->random : nullptr;
    const std::size_t count = kinds.size();
    // A shuffle that swaps each place with itself or a later one. With Blue shown the kinds are 1
    // and 3; an offset of 1 swaps them and Yellow is picked. Without a generator the order stays
    // and the lowest kind left is taken.
    for (std::size_t i = 0; random && i + 1 < count; ++i)
        std::swap(kinds[i], kinds[i + random->Next() % (count - i)]);
    nextAura = kinds.front();
}

void Byakuren::SetAuraWeights(std::int32_t next)
{
    if (attacks.size() <= kTeleport)
        return;
    attacks[kSmash]->choiceWeight = next == Red ? kSmashWeight : 0;
    attacks[kTeleport]->choiceWeight = next == Yellow ? kTeleportWeight : 0;
    CActor& owner = Owner();
    // Quick goes with Yellow here: each other value, None included, takes it away.
    if (next == Yellow)
        owner.conditions.SetCondition(Quick, -1);
    else
        owner.conditions.RemoveCondition(Quick);
}

// True means only that the target is in reach, cast or not. A roll of 10 casts and 11 does not;
// Unhinged skips both the roll and the plain-attack rule, and without a generator only Unhinged
// casts.
bool Byakuren::TrySuperByakuren()
{
    CActor& owner = Owner();
    if (!target || !target->target || attacks.size() <= kTeleport)
        return false;
    CAttackMethod* spell = attacks[kSuper].get();
    if (!CAttackMethod::IsInRange(&owner, target->target, *spell))
        return false;
    if (!owner.conditions.IsActive(Unhinged)) {
        Kavra::Random::IKavraRandomGenerator* random = owner.run ? owner.run->random : nullptr;
        if (MustUseNormalAttack() || !random || random->NextIntRange(1, 100) > kCastChance)
            return true;
    }
    PickNextAura();
    SetAuraWeights(nextAura);
    Rechoose();
    CharacterKit::QueueAttack(*this, target->target, spell);
    return true;
}

void Byakuren::Move()
{
    IActorImpl::Move();
    TrySuperByakuren();
}

bool Byakuren::Attack()
{
    const bool inReach = TrySuperByakuren();
    CActor& owner = Owner();
    if (target && method && CAttackMethod::IsInRange(&owner, target->target, *method) && method->CanChoose(&owner)) {
        CharacterKit::QueueAttack(*this, target->target, method);
        lastChoice = -interval;
        return true;
    }
    // Also true when the spell was in reach but not cast and no attack was queued.
    return inReach;
}

void Byakuren::OnHit(DamageResult& result, const DamageRequest& request)
{
    // A source is required because the parry line names it.
    if (aura == Blue && result.hit && result.source && request.damageKind == 0) {
        result.lost = 0;
        result.hit = 0;
        TimedSteps::LogNow(&Owner(), CharacterKit::Line(kParryLine, result.source));
    }
    // Reads the request, not the result, so Silence ends the aura even when the blow carrying it
    // was just parried.
    if (request.conditionKind == Silence) {
        aura = None;
        nextAura = None;
        SetAuraWeights(None);
        Rechoose();
    }
}
