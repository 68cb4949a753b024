/*
 * Resolves a bite as two separate results and applies them later. Execute fills results_, slot 0
 * with the HP hit and slot 1 with the strength drain, so it has to run before either way of
 * playing the bite out. PresentAnimated queues timed commands and log lines that carry copies of
 * those results; ApplyEffect applies them at once and writes straight to the run's messages. Both
 * go through ApplyHpHit and ApplyDrain, which keeps the outcome the same whichever path is taken.
 */
#include "characters/strikes/BloodSucking.h"

#include "characters/CharacterKit.h"
#include "dungeon/map/CDungeonMap.h"
#include "game/actors/CActor.h"
#include "game/attacks/DamageFormulas.h"
#include "game/attacks/ObjectCall.h"
#include "game/attacks/OrbType.h"
#include "game/commands/CCmdCallFunction.h"
#include "game/commands/CCmdIdleAnim.h"
#include "game/commands/CCmdPlayAnim.h"
#include "game/commands/CCmdPlayOneShotEffect.h"
#include "game/commands/CCmdPlaySE.h"
#include "game/commands/CCommandController.h"
#include "game/commands/IMessageWindow.h"
#include "game/objects/CEffect.h"
#include "game/objects/CGameObjManager.h"

#include <cstdio>
#include <string>

namespace {

// Ranks count from zero here: a status.rank of 1 is Rank02, and 3 is Rank04.
constexpr std::uint8_t kBloodSuckingRank02 = 1, kBloodSuckingRank03 = 2, kBloodSuckingRank04 = 3;
constexpr std::int32_t kStrengthStat = 7, kMaxStrengthStat = 8, kBloodSuckingHpStat = 1;
constexpr std::int32_t kBloodSuckingChargeEffect = 71;   // hatsudoR
constexpr std::int32_t kAbsorbEffect = 322;  // Bloodabsorption, on the user
constexpr std::int32_t kBiteEffect = 113;    // kyuketsu, on the victim
constexpr std::int32_t kBiteSe = 102, kDrinkSe = 68;
constexpr std::int32_t kBloodSuckingDrinkRow = 25;
// The bite's sounds, animation and damage step share this early moment; the state changes and the
// lines that report them wait for the end time.
constexpr float kBiteTime = 1.0f / 30.0f;
constexpr float kBloodSuckingEndTime = 1.0f;
constexpr const char* kNoEffect = "しかし効果がなかった！";

using CharacterKit::AsActor;

// Passing a null pointer to %s is undefined, so a missing object or a missing name becomes an
// empty string.
const char* BloodSuckingNameOf(const IGameObj* object) { return object && object->GetName() ? object->GetName() : ""; }

// The counts are summed, so one orb of one of the three kinds is enough.
bool Protected(const CActor& victim)
{
    return victim.CountOrb(OrbType::GuardVampire) + victim.CountOrb(OrbType::Healthy) + victim.CountOrb(OrbType::Antibody) > 0;
}

} // namespace

bool BloodSucking::CanUseOn(CActor* user, IGameObj* target_) const
{
    return AsActor(target_) && user && user->status.rank >= kBloodSuckingRank02;
}

bool BloodSucking::Execute()
{
    CActor* victim = AsActor(target);
    if (!attacker || !victim)
        return false;
    TargetChosen();
    FaceTarget(attacker, victim, true);
    FaceTarget(victim, attacker);

    DamageContext ctx;
    ctx.InitForSkill(attacker, victim, this);
    DamageRequest bite = HitRequest(attacker, victim);
    bite.hitKind = 0;
    bite.damageKind = 0;
    // Invincible only zeroes the HP loss. The bite still goes in as a hit, and the drain below is
    // decided separately.
    bite.lost = victim->conditions.IsActive(Invincible) ? 0 : Damage::CalcAttackDamage(ctx);
    // Reset first so that nothing from an earlier use remains. The hit is preset to 1: this method
    // makes no accuracy roll for the bite.
    results_[0] = DamageResult{};
    results_[0].hit = 1;
    results_[0].attackTypeId = kTypeId;
    victim->ReceiveHit(results_[0], bite);

    DamageRequest drain;
    drain.source = attacker;
    drain.target = victim;
    drain.hitKind = 1;
    drain.damageKind = 2;
    const std::uint8_t rank = attacker->status.rank;
    // Rank 1 takes 1 from current strength, rank 2 takes 2 - 1 = 1 from the maximum, and rank 3
    // takes 2 from the maximum.
    drain.stat = rank >= kBloodSuckingRank03 ? kMaxStrengthStat : kStrengthStat;
    drain.lost = rank >= kBloodSuckingRank03 ? rank - 1 : 1;
    results_[1] = DamageResult{};
    // Protection is recorded as a drain that missed, so the later paths ask DrainTakesEffect and
    // need not look at the victim's orbs again.
    results_[1].hit = Protected(*victim) ? 0 : 1;
    results_[1].attackTypeId = kTypeId;
    victim->ReceiveHit(results_[1], drain);
    return true;
}

// A missing user counts as rank 0 and gives 1. Rank 2 also gives 1 and rank 3 gives 2, which
// matches the loss that Execute requests at the same rank. A change to one formula without the
// other would break that balance.
std::int32_t BloodSucking::Gain() const
{
    const std::uint8_t rank = attacker ? attacker->status.rank : 0;
    return rank >= kBloodSuckingRank04 ? rank - 1 : 1;
}

void BloodSucking::ApplyHpHit(IGameObj* object, const DamageResult& hit, CActor* user)
{
    CActor* victim = AsActor(object);
    if (!victim)
        return;
    victim->ApplyHitResult(hit);
    // Has to follow ApplyHitResult, or the victim would be judged by its state before the bite.
    CharacterKit::QueueDeathIfDown(*victim, user, kTypeId);
}

// The drain lands even on a victim the bite killed; the turn loop keeps one death per victim.
void BloodSucking::ApplyDrain(IGameObj* object, const DamageResult& drain, IGameObj* userObject, std::int32_t gain)
{
    CActor* user = AsActor(userObject);
    CActor* victim = AsActor(object);
    // Victim and user are handled independently: the user still gains when the victim is no longer
    // there, and the victim still loses when the user is not.
    if (victim) {
        victim->ApplyHitResult(drain);
        CharacterKit::QueueDeathIfDown(*victim, user, kTypeId);
    }
    if (!user)
        return;
    // The ceiling rises before the current value, so a user at full strength has room for the
    // gain: 8 of 8 with a gain of 2 becomes 10 of 10.
    user->SetMaxStrength(gain + user->status.StrengthCeiling());
    user->SetStrength(gain + user->GetStrength());
}

std::string BloodSucking::AnnounceText() const
{
    char text[128];
    // A name too long for the buffer is cut off by snprintf, not written past its end.
    std::snprintf(text, sizeof text, "%sの吸血！", BloodSuckingNameOf(attacker));
    return text;
}

std::string BloodSucking::DamageText() const
{
    const DamageResult& hit = results_[0];
    // The stat is tested as well as the amount, so a result for some other stat never produces a
    // line about damage.
    if (hit.request.stat != kBloodSuckingHpStat || hit.lost <= 0)
        return {};
    char text[192];
    std::snprintf(text, sizeof text, "%sは%sに%dのダメージをあたえた。", BloodSuckingNameOf(attacker), BloodSuckingNameOf(target), hit.lost);
    return text;
}

void BloodSucking::ApplyEffect()
{
    // With no message window the lines are dropped, but the hit and the drain are still applied.
    IMessageWindow* log = attacker && attacker->run ? attacker->run->messages : nullptr;
    auto say = [log](const std::string& text) {
        if (log && !text.empty())
            log->AddMessage(text, 0);
    };
    say(AnnounceText());
    ApplyHpHit(target, results_[0], attacker);
    say(DamageText());
    // This path logs only a drain that fails; the animated path has lines for both outcomes.
    if (DrainTakesEffect())
        ApplyDrain(target, results_[1], attacker, Gain());
    else
        say(kNoEffect);
}

void BloodSucking::PresentAnimated()
{
    if (!attacker || !commands || !map)
        return;
    SoundManager* sound = attacker->run ? attacker->run->sound : nullptr;
    AppendHitEffect(attacker, commands, kBloodSuckingChargeEffect, 0.0f);
    AddLogMessage(AnnounceText(), 0.0f, 0);

    commands->AddCommand(new CCmdPlaySE(sound, kBiteSe, kBiteTime));
    commands->AddCommand(new CCmdPlaySE(sound, kDrinkSe, kBiteTime));
    commands->AddCommand(new CCmdPlayAnim(attacker, kBloodSuckingDrinkRow, false, kBiteTime));
    // An effect that could not be created is left out, and the rest of the sequence is queued
    // without it.
    if (CEffect* absorb = attacker->Manager().CreateEffect(kAbsorbEffect)) {
        absorb->SetCell(attacker->cell.x, attacker->cell.y);
        absorb->SetPosition(attacker->position.x, attacker->position.y - 85.0f);
        absorb->SetScale(1.5f, 1.5f);
        commands->AddCommand(new CCmdPlayOneShotEffect(absorb, kBiteTime));
    }
    if (CActor* victim = AsActor(target))
        AddDamageStep(victim, kBiteTime);
    if (CEffect* bite = attacker->Manager().CreateEffect(kBiteEffect)) {
        bite->SetCell(target->cell.x, target->cell.y);
        bite->SetCentre(50, -50);
        bite->SetPosition(static_cast<float>(target->cell.x) * CDungeonMap::kCellSize + 50,
                          static_cast<float>(target->cell.y) * CDungeonMap::kCellSize - 50);
        bite->SetScale(1.2f, 1.2f);
        commands->AddCommand(new CCmdPlayOneShotEffect(bite, kBiteTime));
    }

    commands->AddCommand(new CCmdIdleAnim(attacker, kBloodSuckingEndTime));
    commands->AddCommand(new CCmdIdleAnim(target, kBloodSuckingEndTime));
    // The calls below run later, when either object may be gone, so they hold handles and not raw
    // pointers.
    const GameObjHandle victim(&map->Host(), target), user(&map->Host(), attacker);
    commands->AddCommand(
        new CCmdCallFunction(new ObjectCall(victim, user, [hit = results_[0]](IGameObj* v, IGameObj* u) { ApplyHpHit(v, hit, AsActor(u)); }),
                             kBloodSuckingEndTime));
    if (std::string text = DamageText(); !text.empty())
        AddLogMessage(std::move(text), kBloodSuckingEndTime, 0);
    // The HP call is already queued by now, so returning here leaves out only the strength lines
    // and the drain itself.
    if (!DrainTakesEffect()) {
        AddLogMessage(kNoEffect, kBloodSuckingEndTime, 0);
        return;
    }
    char text[192];
    // The line quotes the loss that was requested, not the one stored in the result.
    const std::int32_t lost = results_[1].request.lost;
    std::snprintf(text, sizeof text,
                  results_[1].request.stat == kMaxStrengthStat ? "%sの力の最大値が%dさがった。" : "%sの力が%dさがった。",
                  BloodSuckingNameOf(target), lost);
    AddLogMessage(text, kBloodSuckingEndTime, 0);
    std::snprintf(text, sizeof text, "%sの力の最大値が%dあがった！", BloodSuckingNameOf(attacker), Gain());
    AddLogMessage(text, kBloodSuckingEndTime, 0);
    // The gain is computed now and captured, so a change of the user's rank before the call runs
    // cannot make the applied amount differ from the logged one.
    commands->AddCommand(new CCmdCallFunction(
        new ObjectCall(victim, user, [drain = results_[1], gain = Gain()](IGameObj* v, IGameObj* u) { ApplyDrain(v, drain, u, gain); }),
        kBloodSuckingEndTime));
}
