/*
 * Knocks one worn piece off the player, chosen at random from those the user's rank allows.
 * Present does the work: it picks the piece through Candidates, then either applies the loss at
 * once when unseen or queues a lunge whose impact step calls SendAway. The attack plays out even
 * with no piece picked; only the line and the loss are left out.
 */
#include "characters/thieves/StripWeapon.h"

#include "characters/CharacterKit.h"
#include "characters/thieves/ItemSkillSteps.h"
#include "engine/random/IKavraRandomGenerator.h"
#include "game/actions/ActionMakers.h"
#include "game/actors/CActor.h"
#include "game/attacks/CSkillAttack.h"
#include "game/attacks/TimedSteps.h"
#include "game/commands/CCmdAttackAnim.h"
#include "game/commands/CCmdIdleAnim.h"
#include "game/commands/CCmdRushMove.h"
#include "game/commands/CCommandController.h"
#include "game/commands/GameObjHandle.h"
#include "dungeon/map/CDungeonMap.h"
#include "game/turns/HitSteps.h"
#include "items/IItemImpl.h"
#include "items/cards/CardSteps.h"
#include "items/ItemHandle.h"

namespace {

// The values are one lower than the names: Rank02 is 1 and Rank05 is 4. Rank 0 matches no case in
// Candidates, so it knocks nothing away.
constexpr std::uint8_t kStripWeaponRank02 = 1, kStripWeaponRank03 = 2, kStripWeaponRank04 = 3, kStripWeaponRank05 = 4;
constexpr std::int16_t kStripWeaponHeavy = 52;
constexpr std::int32_t kStripWeaponChargeEffect = 72, kStrikeEffect = 81, kStripWeaponStrikeSe = 5;
constexpr float kStripWeaponLunge = 0.267f, kStripWeaponImpact = 0.467f, kUserIdle = 0.667f, kStripWeaponTargetIdle = 0.767f;
const char* const kKnocked = "%sは%sをはじかれた。";

} // namespace

StripWeapon::StripWeapon(CDungeonMap* map_) : CAttackMethod(map_)
{
    choiceWeight = 15;
    rangeType = 0;
    reach = 1;
}

std::vector<IItemImpl*> StripWeapon::Candidates(const CActor& user, const CActor& target)
{
    std::vector<IItemImpl*> pieces;
    if (target.status.category != kActorPlayer)
        return pieces;
    switch (user.status.rank) {
    case kStripWeaponRank02: pieces = {target.GetWeapon()}; break;
    case kStripWeaponRank03: pieces = {target.GetShield(), target.GetWeapon()}; break;
    case kStripWeaponRank04:
    case kStripWeaponRank05: pieces = {target.GetAmulet(), target.GetShield(), target.GetWeapon()}; break;
    default: break;
    }
    // Empty slots are taken out, so the draw in Present can only land on a piece really worn: with
    // no amulet, three slots give two candidates.
    std::erase(pieces, nullptr);
    return pieces;
}

void StripWeapon::SendAway(CActor& user, CActor& target, IItemImpl& item)
{
    ActionMakers* actions = target.run ? target.run->actions : nullptr;
    if (!actions)
        return;
    if (item.HasAbility(kStripWeaponHeavy) || item.HasFixedAbility(kStripWeaponHeavy)) {
        actions->dropItem(target.cell, &item, 0);
        return;
    }
    Kavra::Random::IKavraRandomGenerator* random = user.run ? user.run->random : nullptr;
    // Only rank 4 and above draws one of eight directions, 0 to 7; lower ranks, or a user with no
    // random source, use the facing.
    const std::int32_t direction =
        user.status.rank >= kStripWeaponRank05 && random ? random->NextIntRange(0, 7) : user.GetFacing();
    // Knocked out of the target's hands: it flies from the target's cell.
    actions->knockAway(&target, &item, direction);
}

void StripWeapon::Present()
{
    CActor* victim = CharacterKit::AsActor(target);
    if (!attacker || !victim)
        return;
    IItemImpl* picked = nullptr;
    const std::vector<IItemImpl*> pieces = Candidates(*attacker, *victim);
    Kavra::Random::IKavraRandomGenerator* random = attacker->run ? attacker->run->random : nullptr;
    // The upper end is the last index, so three pieces draw from 0 to 2. The empty test keeps that
    // end from being -1.
    if (!pieces.empty() && random)
        picked = pieces[static_cast<std::size_t>(random->NextIntRange(0, static_cast<std::int32_t>(pieces.size()) - 1))];
    const bool shown = visibleToPlayer && commands;
    // Built before the piece moves, for both the shown and the unseen path.
    const std::string line =
        picked ? TimedSteps::Format(kKnocked, victim->GetName(), ItemSkillSteps::Name(picked).c_str()) : std::string();
    if (!shown) {
        FaceTarget(attacker, victim, true);
        InterruptLeader(victim);
        if (picked) {
            TimedSteps::LogNow(attacker, line);
            SendAway(*attacker, *victim, *picked);
        }
        return;
    }
    AddFaceStep(attacker, victim, 0);
    AddInterruptStep(victim, 0);
    CSkillAttack::AppendHitEffect(attacker, attacker, commands, kStripWeaponChargeEffect, 0);
    const ActorRunContext* run = attacker->run;
    // The lunge starts at 0.267 and lands at 0.467; the user idles from 0.667 and the target from
    // 0.767. Damage, effect, sound, line and loss share the impact time.
    commands->AddCommand(new CCmdRushMove(attacker, kStripWeaponLunge, run ? run->camera : nullptr));
    commands->AddCommand(new CCmdAttackAnim(attacker, false, kStripWeaponLunge));
    commands->AddCommand(new CCmdIdleAnim(attacker, kUserIdle));
    AddDamageStep(victim, kStripWeaponImpact);
    ItemSkillSteps::PlayCellEffect(*this, kStrikeEffect, victim->cell, {1.5f, 1.5f}, {50.0f, 30.0f}, kStripWeaponImpact);
    TimedSteps::Sound(*this, kStripWeaponStrikeSe, kStripWeaponImpact);
    if (picked) {
        AddLogMessage(line, kStripWeaponImpact, 0);
        // The step runs later, so target and piece are held by handle and looked up again; if
        // either is gone, nothing is sent away.
        const GameObjHandle struckHandle(map ? &map->Host() : nullptr, victim);
        ItemSkillSteps::UserCall(*this, true, kStripWeaponImpact, [pickedHandle = ItemHandle(picked), struckHandle](CActor& user) {
            CActor* struck = CharacterKit::AsActor(struckHandle.Get());
            if (IItemImpl* listed = pickedHandle.Get(); struck && listed)
                SendAway(user, *struck, *listed);
        });
    }
    commands->AddCommand(new CCmdIdleAnim(victim, kStripWeaponTargetIdle));
}
