/*
 * Resolves a dash attack first and shows or applies it afterwards. Execute finds the actor struck,
 * works out the hit and fixes the landing cell. PresentAnimated then spreads that outcome over
 * timed commands, while ApplyEffect carries it out at once. Both read the stored result and
 * landing cell, so Execute has to succeed before either of them.
 */
#include "characters/area/SwordRush.h"

#include "characters/CharacterKit.h"
#include "dungeon/map/CCell.h"
#include "dungeon/map/CDungeonMap.h"
#include "dungeon/map/MapGeometry.h"
#include "dungeon/map/MapTypes.h"
#include "game/actors/CActor.h"
#include "game/actors/DamageRequest.h"
#include "game/attacks/DamageContext.h"
#include "game/attacks/DamageFormulas.h"
#include "game/attacks/ObjectCall.h"
#include "game/attacks/TimedSteps.h"
#include "game/commands/CCmdAttackAnim.h"
#include "game/commands/CCmdCallFunction.h"
#include "game/commands/CCmdIdleAnim.h"
#include "game/commands/CCmdMoveLocation.h"
#include "game/commands/CCmdPlayOneShotEffect.h"
#include "game/commands/CCmdPlaySE.h"
#include "game/commands/CCmdSystemVoice.h"
#include "game/commands/CCommandController.h"
#include "game/objects/CEffect.h"
#include "game/objects/CGameObjManager.h"
#include "game/turns/HitSteps.h"

#include <cmath>
#include <vector>

namespace {

using CharacterKit::AsActor;

constexpr std::int32_t kSwordRushAttackFormula = 0;
constexpr std::int8_t kBossWeight = 30;
constexpr std::int8_t kProjectileLine = 1;
constexpr std::int8_t kSwordRushReach = 5;
constexpr float kSwordRushScale = 1.5f;
constexpr std::int32_t kSwordRushChargeEffect = 71; // hatsudoR
constexpr std::int32_t kCutEffect = 80;    // hit_rotationB
constexpr std::int32_t kCutSe = 46;
constexpr std::int32_t kSwordRushSkillVoice = 2;
constexpr float kDashStart = 0.27f;
constexpr float kSecondsPerUnit = 0.0003f; // a cell is 100 units
// Smaller than the dash's start time, so the swing's start can't fall below zero: a dash of no
// length arrives at 0.27 and swings at 0.02.
constexpr float kSwingLead = 0.25f;
const char* const kRushLine = "%sの、非想の剣！";
const char* const kSwordRushDamageLine = "%sは%sに%dのダメージをあたえた。";

} // namespace

SwordRush::SwordRush(CDungeonMap* map_, std::int32_t rank) : CSkillAttack(map_)
{
    choiceWeight = rank == kBossRank ? kBossWeight : 0;
    rangeType = kProjectileLine;
    reach = kSwordRushReach;
    power = kSwordRushScale;
}

void SwordRush::Begin(CActor* attacker_, IGameObj* target_, CCommandController* commands_)
{
    CSkillAttack::Begin(attacker_, target_, commands_);
    // Cleared at each start, so an earlier use leaves neither a victim nor a landing cell behind;
    // until Execute succeeds the landing cell is the user's own.
    result_ = DamageResult{};
    landing_ = attacker_ ? attacker_->cell : GridPoint{};
}

bool SwordRush::Execute()
{
    if (!attacker || !target || !map)
        return false;
    // The offset to the target is reduced to a direction and only the line that way is searched.
    // The chosen target is struck only if it is the first actor met there.
    const std::int32_t direction = VectorToDirection(static_cast<float>(target->cell.x - attacker->cell.x),
                                                     static_cast<float>(target->cell.y - attacker->cell.y));
    std::vector<IGameObj*> met;
    map->TraceLine(map->GetCell(attacker->cell.x, attacker->cell.y), met, direction, reach, kGameObjActor, false, false);
    CActor* victim = met.empty() ? nullptr : AsActor(met.front());
    if (!victim)
        return false;
    // Replaced by the actor really in the way, and only after the early exit, so a failed search
    // leaves the chosen target untouched.
    target = victim;
    extraTargets.assign(1, victim);

    DamageContext ctx;
    ctx.InitForSkill(attacker, victim, this);
    ctx.power = power;
    DamageRequest request = HitRequest(attacker, victim);
    request.hitKind = 0;
    request.damageKind = kSwordRushAttackFormula;
    request.lost = Damage::CalcDamage(ctx, kSwordRushAttackFormula); // 0 on an Invincible actor
    result_ = DamageResult{};
    result_.hit = Damage::HitCheck(0, ctx) ? 1 : 0;
    result_.attackTypeId = kTypeId;
    // The hit flag and type id are already in the result when the victim receives it. The later
    // stages take the target, the loss and the visibility from this same object.
    victim->ReceiveHit(result_, request);
    FaceTarget(attacker, victim, true);
    const GridPoint step = kDirectionOffsets[static_cast<std::size_t>(direction)];
    // One step back from the victim: rushing with step (1, 0) at a victim on (7, 4) lands on (6,
    // 4). If she already stands there, Land has nothing to move.
    landing_ = {victim->cell.x - step.x, victim->cell.y - step.y};
    return true;
}

bool SwordRush::Kills() const
{
    const CActor* victim = AsActor(result_.target);
    // Compares with the HP still in place, so it has to be asked before the loss is taken off. A
    // loss equal to the HP counts as a kill, a miss does not.
    return result_.hit && victim && result_.lost >= victim->status.hp;
}

// Static and given the cell, so the delayed step can call it without holding on to this skill.
void SwordRush::Land(CActor& user, GridPoint cell)
{
    CDungeonMap* floor = user.Manager().GetMap();
    if (!floor || user.cell == cell)
        return;
    floor->MoveObjectToCell(cell.x, cell.y, &user);
    // The position is worked out from the cell the move has just set, so this has to follow
    // MoveObjectToCell.
    user.position = user.CellToPosition(user.cell);
    user.UpdateRoom();
}

void SwordRush::PresentAnimated()
{
    if (!attacker || !commands || !map)
        return;
    CActor& user = *attacker;
    SoundManager* sound = user.run ? user.run->sound : nullptr;
    IGameObj* struck = result_.target;
    AppendHitEffect(&user, commands, kSwordRushChargeEffect, 0);
    AddLogMessage(CharacterKit::Line(kRushLine, &user), kDashStart, 0);
    commands->AddCommand(new CCmdSystemVoice(&user, kSwordRushSkillVoice, kDashStart));

    const FloatPoint from = user.position, to = user.CellToPosition(landing_);
    const float distance = std::hypot(to.x - from.x, to.y - from.y);
    // Travel time grows with the straight distance: two cells diagonally are about 283 units, or
    // 0.085 s, so she arrives at about 0.355 s.
    const float arrival = kDashStart + kSecondsPerUnit * distance;
    commands->AddCommand(new CCmdMoveLocation(&user, from, to, kDashStart, arrival));
    const GridPoint landing = landing_;
    // The glide above covers the picture; the map cell changes in this step at its end. The
    // landing cell is captured by value, and the user is reached through a handle.
    commands->AddCommand(new CCmdCallFunction(
        new ObjectCall(GameObjHandle(&map->Host(), &user), {},
                       [landing](IGameObj* self, IGameObj*) {
                           if (CActor* rushed = AsActor(self))
                               Land(*rushed, landing);
                       }),
        arrival));
    commands->AddCommand(new CCmdAttackAnim(&user, false, arrival - kSwingLead));

    AddResultStep(struck, result_, arrival);
    if (result_.hit) {
        AddDamageStep(AsActor(struck), arrival);
        if (CEffect* cut = HitSteps::CreateCellEffect(user.Manager(), kCutEffect, struck->cell, {kSwordRushScale, kSwordRushScale}, {50, 15}))
            commands->AddCommand(new CCmdPlayOneShotEffect(cut, arrival));
        commands->AddCommand(new CCmdPlaySE(sound, kCutSe, arrival));
        AddLogMessage(CharacterKit::Line(kSwordRushDamageLine, &user, struck, result_.lost), arrival, 0);
        // Asked while the list is still being built, ahead of the queued loss. A victim about to
        // die gets the death step in place of the return to idle.
        if (Kills())
            AppendSkillCallback(CharacterKit::SpecialDeath(AsActor(struck), &user, kTypeId, result_.visible), arrival);
        else
            commands->AddCommand(new CCmdIdleAnim(struck, arrival));
    } else {
        AddSoundStep(arrival);
    }
    commands->AddCommand(new CCmdIdleAnim(&user, arrival));
}

void SwordRush::ApplyEffect()
{
    if (!attacker)
        return;
    TimedSteps::LogNow(attacker, CharacterKit::Line(kRushLine, attacker));
    Land(*attacker, landing_);
    // Taken before ApplyResult changes the HP: a loss of 6 from 10 leaves 4, and asking afterwards
    // would compare 6 with 4 and report a kill.
    const bool kills = Kills();
    ApplyResult(result_.target, result_);
    if (!result_.hit)
        return;
    if (kills)
        QueueDeath(CharacterKit::SpecialDeath(AsActor(result_.target), attacker, kTypeId, result_.visible));
    TimedSteps::LogNow(attacker, CharacterKit::Line(kSwordRushDamageLine, attacker, result_.target, result_.lost));
}
