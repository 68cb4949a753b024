/*
 * Moves the caster beside her target, strikes once and, after a landed blow, may move her again to
 * a cell of the room she started in. Execute makes the choices and keeps them in the destination,
 * the hit result and the way back; the two presentation paths only carry them out, so they rely on
 * an Execute that returned true. One path turns the choices into timed steps, the other applies
 * them at once, in the same order of move, blow and return.
 */
#include "bosses/YellowAuraTeleport.h"

#include "bosses/Byakuren.h"
#include "characters/CharacterKit.h"
#include "dungeon/map/CCell.h"
#include "dungeon/map/CDungeonMap.h"
#include "dungeon/map/MapPassage.h"
#include "engine/random/IKavraRandomGenerator.h"
#include "game/actors/CActor.h"
#include "game/attacks/DamageContext.h"
#include "game/attacks/DamageFormulas.h"
#include "game/attacks/ObjectCall.h"
#include "game/attacks/TimedSteps.h"
#include "game/commands/CCmdCallFunction.h"
#include "game/commands/CCmdIdleAnim.h"
#include "game/commands/CCmdPlayOneShotEffect.h"
#include "game/commands/CCmdPlaySE.h"
#include "game/commands/CCommandController.h"
#include "game/objects/CEffect.h"
#include "game/objects/CGameObjManager.h"
#include "game/turns/HitSteps.h"

#include <vector>

namespace {

constexpr std::int32_t kYellowAuraTeleportFlashEffect = 71;
constexpr std::int32_t kBlinkEffect = 25;
constexpr std::int32_t kBlinkSe = 162;
constexpr std::int32_t kStrikeRow = 8;
constexpr std::int32_t kYellowAuraTeleportStrikeSe = 8;
constexpr std::int32_t kYellowAuraTeleportScreenBlend = 3;
constexpr float kYellowAuraTeleportStart = 0.26666668f;
constexpr float kBlinkGap = 0.2f;
constexpr float kYellowAuraTeleportSwing = 0.25f;
const char* const kBlinkLine = "%sの、瞬間移動！";
const char* const kYellowAuraTeleportDamageLine = "%sは%sに%dのダメージをあたえた。";

using CharacterKit::AsActor;

} // namespace

YellowAuraTeleport::YellowAuraTeleport(CDungeonMap* map) : CSkillAttack(map)
{
    rangeType = 4;
    reach = 1;
    choiceWeight = 0;
}

// GetRoomIndexAt is negative outside the rooms, so an actor standing there fails even with yellow
// chosen.
bool YellowAuraTeleport::CanTeleport(const CActor* actor)
{
    const auto* byakuren = actor ? dynamic_cast<const Byakuren*>(actor->GetBehaviour()) : nullptr;
    const CDungeonMap* floor = actor ? actor->Manager().GetMap() : nullptr;
    return byakuren && floor && byakuren->nextAura == Byakuren::Yellow &&
           floor->GetRoomIndexAt(actor->cell.x, actor->cell.y) >= 0;
}

void YellowAuraTeleport::MoveOwnerTo(IGameObj* actor, GridPoint cell)
{
    CDungeonMap* floor = actor && actor->GetGameObjType() == kGameObjActor
                             ? static_cast<CActor*>(actor)->Manager().GetMap()
                             : nullptr;
    // When the map refuses the move, the pixel position is left alone too, so the two stay in
    // step. On success the position is derived from actor->cell, which is why it comes after the
    // move.
    if (!floor || !floor->MoveObjectToCell(cell.x, cell.y, actor))
        return;
    actor->position = actor->CellToPosition(actor->cell);
}

bool YellowAuraTeleport::InRoom(GridPoint cell) const { return map && map->GetRoomIndexAt(cell.x, cell.y) >= 0; }

bool YellowAuraTeleport::CellSeen(GridPoint cell) const { return map && attacker && map->IsTileVisible(attacker, cell); }

// When the corner between the cells blocks the blow, both presentation paths stop right after the
// move: she stays at the destination and the stored result is not applied.
bool YellowAuraTeleport::CanStrikeFrom(GridPoint cell) const
{
    return map && target && CanPassDiagonal(map->GetCell(target->cell.x, target->cell.y), map->GetCell(cell.x, cell.y));
}

bool YellowAuraTeleport::Execute()
{
    spec.effectId = 81;
    spec.scale = 1.5f;
    spec.offsetX = 50;
    spec.offsetY = 15;
    spec.seId = 5;
    // The old way back and the old result are dropped before the first early return, so a failed
    // attempt does not carry them over. The destination is not reset and means nothing after a
    // false.
    returns = false;
    result_ = DamageResult{};
    CollectTargets();
    CActor* victim = AsActor(target);
    if (!attacker || !victim || !map || extraTargets.empty() || !CanTeleport(attacker))
        return false;
    const CCell* around = map->GetCell(victim->cell.x, victim->cell.y);
    std::vector<GridPoint> free;
    // Null neighbours are skipped, and a target whose cell is not on the map gives an empty list,
    // which ends in false below.
    for (const CCell* cell : around ? around->Neighbours : decltype(around->Neighbours){})
        if (cell && map->CanEnterCell(cell, attacker, false))
            free.push_back({cell->X, cell->Y});
    Kavra::Random::IKavraRandomGenerator* random = attacker->run ? attacker->run->random : nullptr;
    if (free.empty() || !random)
        return false;
    // With three free cells the index runs from 0 to 2. The empty check above keeps the upper
    // bound from becoming -1.
    destination = free[static_cast<std::size_t>(random->NextIntRange(0, static_cast<std::int32_t>(free.size()) - 1))];

    DamageContext ctx;
    ctx.InitForSkill(attacker, victim, this);
    DamageRequest request;
    request.source = attacker;
    request.target = victim;
    request.hitKind = 1;
    request.damageKind = 0;
    request.stat = 1;
    // An invincible victim loses 0, yet the hit check still runs, so the blow can land for nothing
    // and still earn the way back.
    request.lost = victim->conditions.IsActive(Invincible) ? 0 : Damage::CalcAttackDamage(ctx);
    result_.hit = Damage::HitCheck(0, ctx) ? 1 : 0;
    result_.attackTypeId = kTypeId;
    victim->ReceiveHit(result_, request);
    // She has not moved yet, so her cell still names the room she blinks from, even if the
    // destination lies outside it.
    if (result_.hit) {
        // No free cell in her room: she stays where she struck.
        const std::int32_t room = map->GetRoomIndexAt(attacker->cell.x, attacker->cell.y);
        GridPoint back;
        returns = map->FindRandomPositionInRoom(room, back, attacker, 0);
        if (returns)
            returnCell = back;
    }
    return true;
}

void YellowAuraTeleport::AddTeleportFlash(GridPoint cell, float time)
{
    // If no effect could be created, the sound is still queued and the timing stays the same.
    if (CEffect* flash = HitSteps::CreateCellEffect(attacker->Manager(), kBlinkEffect, cell, {0.8f, 0.8f}, {50, -55})) {
        flash->blendMode = kYellowAuraTeleportScreenBlend;
        commands->AddCommand(new CCmdPlayOneShotEffect(flash, time));
    }
    commands->AddCommand(new CCmdPlaySE(attacker->run ? attacker->run->sound : nullptr, kBlinkSe, time));
}

void YellowAuraTeleport::AddMoveSteps(GridPoint cell, float time)
{
    // The cell is captured by value, so a later Execute that picks another destination cannot
    // change a step already queued.
    commands->AddCommand(new CCmdCallFunction(
        new ObjectCall(GameObjHandle(&map->Host(), attacker), {},
                       [cell](IGameObj* actor, IGameObj*) { MoveOwnerTo(actor, cell); }),
        time));
    AddFaceStep(attacker, target, time);
}

void YellowAuraTeleport::PresentAnimated()
{
    CActor* victim = AsActor(target);
    if (!attacker || !victim || !commands || !map)
        return;
    AppendHitEffect(attacker, commands, kYellowAuraTeleportFlashEffect, 0);
    AddLogMessage(CharacterKit::Line(kBlinkLine, attacker), kYellowAuraTeleportStart, 0);
    // Each seen cell costs one gap. With both seen the flashes come at 0.267 and 0.467, the move
    // at 0.667 and the hit at 0.917; with neither seen the move is at 0.267 and the hit at 0.517.
    float s = kYellowAuraTeleportStart;
    if (CellSeen(attacker->cell)) {
        AddTeleportFlash(attacker->cell, kYellowAuraTeleportStart);
        s = kYellowAuraTeleportStart + kBlinkGap;
    }
    if (CellSeen(destination)) {
        AddTeleportFlash(destination, s);
        s += kBlinkGap;
    }
    AddMoveSteps(destination, s);
    if (!CanStrikeFrom(destination))
        return;
    AddAttackAnimSteps(attacker, false, kStrikeRow, kYellowAuraTeleportStrikeSe, s);
    s += kYellowAuraTeleportSwing;
    const float strikeRow = attacker->GetMotionDuration(kStrikeRow);
    commands->AddCommand(new CCmdIdleAnim(attacker, s + strikeRow));
    AddResultStep(victim, result_, s);
    AddInterruptStep(victim, s);
    if (!result_.hit)
        return;
    HitSteps::AddDamageReactionSteps(*commands, *victim, s);
    AppendSkillEffect(victim, s);
    AddLogMessage(CharacterKit::Line(kYellowAuraTeleportDamageLine, attacker, victim, result_.lost), s, 0);
    // A loss equal to the remaining HP already kills: at 30 HP a loss of 29 returns the victim to
    // idle, a loss of 30 queues the death.
    if (result_.lost < victim->status.hp)
        commands->AddCommand(new CCmdIdleAnim(victim, s + strikeRow));
    else
        AppendSkillCallback(CharacterKit::SpecialDeath(victim, attacker, kTypeId, result_.visible, s), s);
    if (!InRoom(destination) || !returns)
        return;
    // The flashes follow the way she goes, first where she leaves and then where she arrives.
    // After a hit at 0.917 with both cells seen they come at 0.917 and 1.117, and the move at
    // 1.317.
    for (GridPoint cell : {destination, returnCell})
        if (CellSeen(cell)) {
            AddTeleportFlash(cell, s);
            s += kBlinkGap;
        }
    AddMoveSteps(returnCell, s);
}

void YellowAuraTeleport::ApplyEffect()
{
    CActor* victim = AsActor(target);
    if (!attacker || !victim || !map)
        return;
    TimedSteps::LogNow(attacker, CharacterKit::Line(kBlinkLine, attacker));
    // The move comes before the facing, since the direction to the victim depends on the cell she
    // stands on; the return below keeps the same order.
    MoveOwnerTo(attacker, destination);
    FaceTarget(attacker, victim, true);
    if (!CanStrikeFrom(destination))
        return;
    victim->ApplyHitResult(result_);
    InterruptLeader(victim);
    if (!result_.hit)
        return;
    TimedSteps::LogNow(attacker, CharacterKit::Line(kYellowAuraTeleportDamageLine, attacker, victim, result_.lost));
    // This reads the victim's HP, so it must come after ApplyHitResult.
    CharacterKit::QueueDeathIfDown(*victim, attacker, kTypeId, 0.0f, 1, result_.visible != 0);
    if (InRoom(destination) && returns) {
        MoveOwnerTo(attacker, returnCell);
        FaceTarget(attacker, victim, true);
    }
}
