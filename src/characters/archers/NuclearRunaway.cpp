/*
 * Lets the user lose control of her own power: a meltdown on herself that raises her maximum
 * strength, strength and base attack and hurts nobody. CanUseOn decides whether it may happen,
 * then either PresentAnimated queues the timed steps or ApplyEffect writes the two lines at once;
 * both end in PowerUp, so she gains the same whether or not it is shown. In the shown form her
 * Float is taken away near the start and given back near the end. The timed calls hold a handle to
 * her, because they run after this code has returned.
 */
#include "characters/archers/NuclearRunaway.h"

#include "characters/CharacterKit.h"
#include "dungeon/map/CDungeonMap.h"
#include "game/actors/CActor.h"
#include "game/attacks/ObjectCall.h"
#include "game/attacks/TimedSteps.h"
#include "game/commands/CCmdCallFunction.h"
#include "game/commands/CCmdPlayEffect.h"
#include "game/commands/CCmdSetLocation.h"
#include "game/objects/CEffect.h"
#include "game/objects/CGameObjManager.h"
#include "game/commands/CCmdIdleAnim.h"
#include "game/commands/CCmdPlayAnim.h"
#include "game/commands/CCmdPlaySE.h"
#include "game/commands/CCmdShakeCamera.h"
#include "game/commands/CCmdWait.h"
#include "game/commands/CCommandController.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr std::int32_t kNuclearRunawayCastEffect = 72;
constexpr std::int32_t kMeltdownSe = 117;
constexpr float kNuclearRunawayFrame = 1.0f / 30.0f;
constexpr std::int32_t kAuraEffect = 320;
constexpr float kAuraHeight = 85.0f;
constexpr std::int32_t kAuraRestartFrame = 15;
const char* const kNuclearRunawayCastLine = "%sの核熱「核反応制御不能」！";
const char* const kAfterLine = "%sの周囲の放射線量が増大した！";

} // namespace

NuclearRunaway::NuclearRunaway(CDungeonMap* map_) : CSkillAttack(map_)
{
    // Weight 0: Utsuho fetches this attack by its index in TryNuclearRunaway and starts it on
    // herself.
    choiceWeight = 0;
    rangeType = 0;
    reach = 1;
}

bool NuclearRunaway::CanUseOn(CActor* user, IGameObj* target_) const
{
    const CDungeonMap* floor = user ? user->Manager().GetMap() : nullptr;
    if (!floor || !target_)
        return false;
    const std::int32_t room = floor->GetRoomIndexAt(user->cell.x, user->cell.y);
    // The test for -1 keeps two cells outside any room from passing as the same room.
    return room != -1 && floor->GetRoomIndexAt(target_->cell.x, target_->cell.y) == room;
}

void NuclearRunaway::PowerUp(CActor& user)
{
    // The strength bonus counts toward the ceiling, which is held in 1 to 15 before the raise: a
    // maximum of 8 with no bonus becomes 9.
    const std::int32_t ceiling = std::clamp(user.status.maxStrength + user.status.strengthBonus, 1, 15);
    user.SetMaxStrength(ceiling + 1);
    user.SetStrength(user.GetStrength() + 1);
    const std::int32_t attack = user.status.baseAttack;
    // The fifth is cut to a whole number: an attack of 14 gains 2 (from 2.8), and one below 5
    // gains nothing.
    user.SetBaseAttack(attack + static_cast<std::int32_t>(std::trunc(0.2f * static_cast<float>(attack))));
}

void NuclearRunaway::DropFloat(CActor& user) { CharacterKit::RemovePermanentCondition(user, Float); }

void NuclearRunaway::RestoreFloat(CActor& user) { CharacterKit::SetPermanentCondition(user, Float); }

void NuclearRunaway::AddUserCall(CAttackMethod& method, CActor& user, float time, void (*body)(CActor&))
{
    if (!method.commands || !method.map)
        return;
    // AsActor turns the object behind the handle into an actor or null, and null skips the body.
    auto* call = new ObjectCall(GameObjHandle(&method.map->Host(), &user), {}, [body](IGameObj* object, IGameObj*) {
        if (CActor* actor = CharacterKit::AsActor(object))
            body(*actor);
    });
    method.commands->AddCommand(new CCmdCallFunction(call, time));
}

void NuclearRunaway::AddAura(CAttackMethod& method, CActor& user, float start, float end)
{
    if (!method.commands)
        return;
    CGameObjManager& manager = user.Manager();
    CEffect* aura = manager.CreateEffect(kAuraEffect);
    if (!aura)
        return;
    aura->SetCellFrom(user);
    aura->SetPosition(user.position.x, user.position.y - kAuraHeight);
    aura->SetAnchor(0.5f, 0.5f);
    aura->SetScale(1.2f, 1.2f);
    aura->SetPriority(kPrioritySorted);
    aura->restartFrame = kAuraRestartFrame;
    method.commands->AddCommand(new CCmdPlayEffect(&manager, aura, nullptr, false, start, end));
    method.commands->AddCommand(new CCmdSetLocation(aura, &user, 0.0f, -kAuraHeight, start));
}

void NuclearRunaway::PresentAnimated()
{
    if (!attacker || !commands)
        return;
    CActor& user = *attacker;
    const ActorRunContext* run = user.run;
    AppendHitEffect(&user, commands, kNuclearRunawayCastEffect, 0.0f);
    AddLogMessage(CharacterKit::Line(kNuclearRunawayCastLine, &user), kNuclearRunawayFrame, 0);
    // DropFloat here and RestoreFloat at frame 29 belong together; without the second she would
    // stay on the ground. Frame 29 is about 0.97 s, short of the closing wait of 1.2 s.
    AddUserCall(*this, user, kNuclearRunawayFrame, DropFloat);
    commands->AddCommand(new CCmdPlaySE(run ? run->sound : nullptr, kMeltdownSe, kNuclearRunawayFrame));
    AddAura(*this, user, kNuclearRunawayFrame, 29 * kNuclearRunawayFrame);
    commands->AddCommand(new CCmdPlayAnim(&user, kChargeRow, false, kNuclearRunawayFrame));
    commands->AddCommand(new CCmdShakeCamera(run ? run->camera : nullptr, 40.0f, 0.5f, 8, 14 * kNuclearRunawayFrame));
    commands->AddCommand(new CCmdPlayAnim(&user, kBurnRow, false, 14 * kNuclearRunawayFrame));
    commands->AddCommand(new CCmdIdleAnim(&user, 29 * kNuclearRunawayFrame));
    AddUserCall(*this, user, 29 * kNuclearRunawayFrame, RestoreFloat);
    AddLogMessage(CharacterKit::Line(kAfterLine, &user), 29 * kNuclearRunawayFrame, 0);
    commands->AddCommand(new CCmdWait(true, kClosingWait));
    // The power is hers as soon as the meltdown is decided, before it is shown.
    PowerUp(user);
}

void NuclearRunaway::ApplyEffect()
{
    // Nothing is timed here, so her Float is left alone.
    if (!attacker)
        return;
    TimedSteps::LogNow(attacker, CharacterKit::Line(kNuclearRunawayCastLine, attacker));
    TimedSteps::LogNow(attacker, CharacterKit::Line(kAfterLine, attacker));
    PowerUp(*attacker);
}
