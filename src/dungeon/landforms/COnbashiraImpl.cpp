/*
 * Breaks a pillar under strikes and, when the player broke it, sends it sliding away from the
 * striker. OnStruck counts the strikes and starts Slide, which asks SlideEnd for the last cell and
 * hits an actor standing there. The damage is worked out at once, but when the end cell is visible
 * its effects, the loss of health and a death are queued to play as the slide arrives. When it is
 * not visible, they are settled immediately.
 */
#include "dungeon/landforms/COnbashiraImpl.h"

#include "dungeon/landforms/CLandform.h"
#include "dungeon/landforms/LandformSteps.h"
#include "game/attacks/TimedSteps.h"
#include "dungeon/map/CCell.h"
#include "dungeon/map/CDungeonMap.h"
#include "dungeon/map/MapGeometry.h"
#include "dungeon/map/MapPassage.h"
#include "dungeon/map/MapTypes.h"
#include "game/actors/ActorRunContext.h"
#include "game/actors/CActor.h"
#include "game/actors/DamageRequest.h"
#include "game/actors/DamageResult.h"
#include "game/actors/DeadInfo.h"
#include "game/actors/DeathHandle.h"
#include "game/commands/CCmdDamageAnim.h"
#include "game/commands/CCmdIdleAnim.h"
#include "game/commands/CCmdMoveLocation.h"
#include "game/commands/CCmdPlayEffect.h"
#include "game/commands/CCmdPlayOneShotEffect.h"
#include "game/commands/CCmdSystemVoice.h"
#include "game/commands/CCommandController.h"
#include "game/commands/IMessageWindow.h"
#include "game/objects/CEffect.h"
#include "game/objects/CGameObjManager.h"
#include "game/actors/ITurnHooks.h"
#include "game/turns/HitSteps.h"

#include <cmath>
#include <numbers>
#include <optional>

namespace {
constexpr std::int32_t kSlideEffect = 210, kHitEffect = 81;
constexpr std::int32_t kSlideSound = 8, kOnbashiraHitSound = 5;
constexpr std::int32_t kSlideDamage = 40;
} // namespace

void COnbashiraImpl::Setup()
{
    owner_->objectAnim.SetSize(110, 110);
    CIcicleImpl::Setup();
}

bool COnbashiraImpl::OnStruck(CCommandController& commands, CActor* striker)
{
    // False means that the pillar still stands; it is removed only once the count reaches zero. A
    // break by anyone but the player, or without a striker, removes it with no slide.
    if (--hitsLeft_ > 0)
        return false;
    LandformSteps::RemovesItself(commands, *owner_);
    if (striker && striker->status.category == kActorPlayer)
        Slide(commands, *striker);
    return true;
}

// Walks from cell to cell until something stops it. A missing neighbour or a blocked passage ends
// the slide on the current cell, while an actor or a stopping landform ends it on the next one, so
// that Slide finds its victim on the returned cell. Without a map or cell the pillar's own
// position is returned.
GridPoint COnbashiraImpl::SlideEnd(std::int32_t direction) const
{
    CDungeonMap* map = owner_->GetMap();
    const CCell* at = map ? map->GetCell(owner_->cell.x, owner_->cell.y) : nullptr;
    if (!at)
        return owner_->cell;
    for (;;) {
        // There are eight directions, so the mask keeps the index within the neighbour table.
        const CCell* next = at->Neighbours[static_cast<std::size_t>(direction & 7)];
        if (!next || !CanPassToNeighbour(next, at, false))
            return {at->X, at->Y};
        if (next->Occupant(kGameObjActor))
            return {next->X, next->Y};
        const CLandform* landform = CLandform::From(next->Occupant(kGameObjLandform));
        if (landform && landform->GetImpl() && !landform->GetImpl()->LetsSlidersPass())
            return {next->X, next->Y};
        at = next;
    }
}

void COnbashiraImpl::Slide(CCommandController& commands, CActor& striker)
{
    // The direction runs from the striker to the pillar, which makes the pillar slide away from
    // the blow.
    const std::int32_t d = VectorToDirection(static_cast<float>(owner_->cell.x - striker.cell.x),
                                             static_cast<float>(owner_->cell.y - striker.cell.y));
    const GridPoint end = SlideEnd(d);
    const GridPoint step = kDirectionOffsets[static_cast<std::size_t>(d & 7)];
    // Cells are 100 units wide. The slide starts half a cell ahead of the pillar's centre and ends
    // at the centre of the last cell: from cell (4, 6) with step (1, 0) to end (7, 6) it runs from
    // (500, 650) to (750, 650). The distance of 250 times 0.0005 gives t = 0.125, the moment of
    // impact for everything queued below.
    const FloatPoint from{owner_->cell.x * 100.0f + 50.0f + 50.0f * step.x, owner_->cell.y * 100.0f + 50.0f + 50.0f * step.y};
    const FloatPoint to{end.x * 100.0f + 50.0f, end.y * 100.0f + 50.0f};
    const float t = std::hypot(to.x - from.x, to.y - from.y) * 0.0005f;
    CGameObjManager* objects = CGameObjManager::GetInstance();
    ActorRunContext* run = LandformSteps::Run();
    if (CEffect* effect = objects ? objects->CreateEffect(kSlideEffect) : nullptr) {
        effect->SetAnchor(0.625f, 0.5f);
        effect->SetScale(0.5f, 1.0f);
        effect->SetPriority(kPriorityAboveSorted);
        // Each direction step turns the effect by 45 degrees, so direction 2 gives 90 degrees.
        effect->rotation = static_cast<float>(d) * std::numbers::pi_v<float> / 4.0f;
        effect->SetPosition(from.x, from.y);
        commands.AddCommand(new CCmdPlayEffect(objects, effect, nullptr, false, 0.0f, t));
        commands.AddCommand(new CCmdMoveLocation(effect, from, to, 0.0f, t));
    }
    LandformSteps::Se(commands, kSlideSound);
    CActor* victim = LandformSteps::ActorAt(*owner_, end);
    if (!victim)
        return;
    DamageRequest request;
    request.source = &striker;
    request.target = victim;
    request.hitKind = 0;
    request.damageKind = 2;
    request.stat = 1;
    request.lost = kSlideDamage;
    DamageResult result;
    result.attackTypeId = 0;
    result.hit = 1;
    // ReceiveHit fills in the result without taking the health yet; ApplyHitResult does that
    // later. The message therefore reads the loss from the result, not from the 40 requested.
    victim->ReceiveHit(result, request);
    const std::string text = TimedSteps::Format("%sは%dのダメージをうけた", victim->GetName(), result.lost);
    DeadInfo death;
    death.victim = victim;
    death.killer = &striker;
    death.causeKind = 0;
    death.causeId = 0;
    ITurnHooks* turns = run ? run->turns : nullptr;
    if (!LandformSteps::IsVisible(*owner_, end)) {
        if (run && run->messages)
            run->messages->AddMessage(text, HitSteps::kQuietStyle);
        // Health is already reduced here, so the test below looks at what is left.
        victim->ApplyHitResult(result);
        if (victim->status.hp > 0)
            victim->PlayMotion(victim->status.facing);
        else if (turns)
            turns->AddDeadInfo(death);
        return;
    }
    if (objects)
        if (CEffect* hit = HitSteps::CreateCellEffect(*objects, kHitEffect, end, {1.5f, 1.5f}, {50.0f, -20.0f}))
            commands.AddCommand(new CCmdPlayOneShotEffect(hit, t));
    commands.AddCommand(new CCmdDamageAnim(victim, false, t));
    commands.AddCommand(new CCmdSystemVoice(victim, 1, t, false, false, run ? run->sound : nullptr));
    LandformSteps::Se(commands, kOnbashiraHitSound, t);
    LandformSteps::Log(commands, text, t);
    // The result is captured by value because Slide has returned by the time this plays.
    LandformSteps::LaterOn(commands, t, *victim, [result](CActor& hit) { hit.ApplyHitResult(result); });
    // The queued hit has not been applied yet, so the loss is compared with the present health: at
    // 41 health a loss of 40 leaves the victim alive, at 40 it dies.
    if (result.lost < victim->status.hp)
        commands.AddCommand(new CCmdIdleAnim(victim, t + 0.5f));
    else if (turns)
        LandformSteps::Later(commands, t + 0.5f, [turns, held = DeathHandle(death)] {
            if (const std::optional<DeadInfo> found = held.Get())
                turns->AddDeadInfo(*found);
        });
}
