/*
 * Picks one item a player carries at random, identifies it and logs its name before and after.
 * Execute makes the pick and leaves it in chosen_; PresentAnimated and ApplyEffect are two ways to
 * show it, and both get their line from TakePhotograph, which also does the identifying. Execute
 * therefore has to come first: with chosen_ null the line reports a failure.
 */
#include "characters/tricksters/Psychography.h"

#include "characters/CharacterKit.h"
#include "engine/random/IKavraRandomGenerator.h"
#include "game/actors/CActor.h"
#include "game/actors/IActorItemHost.h"
#include "game/attacks/TimedSteps.h"
#include "game/commands/CCmdIdleAnim.h"
#include "game/commands/CCmdPlayAnim.h"
#include "game/commands/CCmdPlaySE.h"
#include "game/commands/CCommandController.h"
#include "items/IItemImpl.h"

#include <string>

namespace {

constexpr std::int32_t kPsychographyChargeEffect = 72;
constexpr std::int32_t kShutterSe = 57;
constexpr float kShutterTime = 0.26666668f;

IActorItemHost* Items(const CActor* actor) { return actor && actor->run ? actor->run->items : nullptr; }

} // namespace

bool Psychography::CanUseOn(CActor* attacker_, IGameObj* target_) const
{
    const CActor* player = CharacterKit::AsActor(target_);
    IActorItemHost* items = Items(attacker_);
    return attacker_ && player && player->status.category == kActorPlayer && items &&
           items->CountCarriedItems(*player) > 0;
}

bool Psychography::Execute()
{
    // Cleared first, so a pick that finds no item, host or generator cannot leave the item of an
    // earlier use.
    chosen_ = nullptr;
    extraTargets.assign(1, target);
    const CActor* player = CharacterKit::AsActor(target);
    IActorItemHost* items = Items(attacker);
    Kavra::Random::IKavraRandomGenerator* random = attacker && attacker->run ? attacker->run->random : nullptr;
    if (player && items && random) {
        const std::int32_t count = items->CountCarriedItems(*player);
        // The remainder needs a count above 0; with 3 items a draw of 7 gives index 1.
        if (count > 0)
            chosen_ = items->CarriedItem(*player, static_cast<std::int32_t>(random->Next() % static_cast<std::uint32_t>(count)));
    }
    return true;
}

std::string Psychography::TakePhotograph()
{
    if (!chosen_)
        return CharacterKit::Line("%sは、念写に失敗した。", attacker);
    // Copied before Identify, because the line needs the name from both sides of that call.
    const std::string before = chosen_->GetDisplayName() ? chosen_->GetDisplayName() : "";
    chosen_->Identify();
    const std::string after = chosen_->GetDisplayName() ? chosen_->GetDisplayName() : "";
    char text[512];
    std::snprintf(text, sizeof text, "%sは、%sを念写した。\nもしかして：%s",
                  attacker && attacker->GetName() ? attacker->GetName() : "", before.c_str(), after.c_str());
    return text;
}

void Psychography::PresentAnimated()
{
    if (!attacker || !commands)
        return;
    SoundManager* sound = attacker->run ? attacker->run->sound : nullptr;
    AppendHitEffect(attacker, commands, kPsychographyChargeEffect, 0);
    commands->AddCommand(new CCmdPlaySE(sound, kShutterSe, kShutterTime));
    commands->AddCommand(new CCmdPlayAnim(attacker, kPoseRow, false, 0));
    const float t = attacker->GetMotionDuration(kPoseRow) + kShutterTime;
    // TakePhotograph runs now, while the steps are being queued, so the item is identified before
    // they play. The line itself waits until t, which for a 1 s pose is about 1.267 s.
    AddLogMessage(TakePhotograph(), t, 0);
    commands->AddCommand(new CCmdPlayAnim(attacker, kShutterRow, false, t));
    const float end = t + attacker->GetMotionDuration(kShutterRow);
    commands->AddCommand(new CCmdIdleAnim(attacker, end));
    AddInterruptStep(target, end);
}

void Psychography::ApplyEffect()
{
    if (attacker)
        TimedSteps::LogNow(attacker, TakePhotograph());
}
