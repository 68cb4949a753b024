/*
 * Carries out an explosion around one cell, striking walls, floor items and actors. Prepare does
 * the whole work in a fixed order: it sets ok, DecideHits fills results_, and AddMessages and
 * AddHitSteps then read both. With ok true the explosion is shown, and its visible consequences
 * are queued as commands for strikeTime_. With ok false there is nothing to show and the same
 * consequences take place at once. A change to one of these two paths usually needs its match in
 * the other.
 */
#include "game/turnactions/CDetonateAction.h"

#include "dungeon/DungeonDescription.h"
#include "dungeon/map/CCell.h"
#include "dungeon/map/CDungeonMap.h"
#include "dungeon/map/IFloorMapHost.h"
#include "game/actors/ActorRunContext.h"
#include "game/actors/CActor.h"
#include "game/actors/CounterCondition.h"
#include "game/actors/DamageRequest.h"
#include "game/actors/DeadInfo.h"
#include "game/actors/DeathHandle.h"
#include "game/actors/IActorItemHost.h"
#include "game/attacks/DamageContext.h"
#include "game/attacks/DamageFormulas.h"
#include "game/attacks/ObjectCall.h"
#include "game/commands/CCmdCallFunction.h"
#include "game/commands/CCmdDamageAnim.h"
#include "game/commands/CCmdIdleAnim.h"
#include "game/commands/CCmdLogMessage.h"
#include "game/commands/CCmdPlayOneShotEffect.h"
#include "game/commands/CCmdPlaySE.h"
#include "game/commands/CCmdSystemVoice.h"
#include "game/commands/IMessageWindow.h"
#include "game/objects/CEffect.h"
#include "game/objects/CGameObjManager.h"
#include "game/objects/EffectRecord.h"
#include "game/actors/ITurnHooks.h"
#include "items/CInventory.h"
#include "items/IItemImpl.h"
#include "items/ItemTypes.h"

#include <cmath>
#include <cstdio>

namespace {

constexpr std::int32_t kNormalFloor = 0;
constexpr std::int32_t kExplosionDamage = 4;

CActor* DetonateActionAsActor(IGameObj* object) { return dynamic_cast<CActor*>(object); }

const char* NameOf(const IGameObj* object) { return object ? object->GetName() : ""; }

std::string Format(const char* format, const char* name)
{
    char text[256];
    std::snprintf(text, sizeof text, format, name);
    return text;
}

} // namespace

CDetonateAction::CDetonateAction(CActor* actor, GridPoint centre, std::int32_t radius, std::int32_t causeId,
                                 IItemImpl* item, CEffect* effect)
    : ActAction(actor), self_(actor), centre_(centre), radius_(radius), causeId_(causeId),
      causeKind_(CauseKindOf(item)), item_(item), effect_(effect)
{
    // The strike falls halfway through the effect: 30 frames at 15 per second last 2 seconds, so
    // it comes after 1. The tests guard against a missing record and a division by zero. An effect
    // that Prepare creates itself does not pass through here.
    if (effect_ && effect_->GetRecord() && effect_->GetRecord()->FramesPerSecond() > 0)
        strikeTime_ = static_cast<float>(effect_->GetRecord()->FrameCount()) /
                      static_cast<float>(effect_->GetRecord()->FramesPerSecond()) * 0.5f;
    ok = false;
}

// Maps the item's category to the cause number that goes into both the damage request and the
// death record. No item and any category not listed share the value 1.
std::int32_t CDetonateAction::CauseKindOf(const IItemImpl* item)
{
    if (!item)
        return 1;
    switch (item->GetCategory()) {
    case Food:
        return 4;
    case Drug:
        return 5;
    case Card:
        return 6;
    case Tag:
        return 7;
    case Sukima:
        return 8;
    case Trap:
        return 9;
    default:
        return 1;
    }
}

bool CDetonateAction::WithinBlast(GridPoint cell) const
{
    const double dx = cell.x - centre_.x, dy = cell.y - centre_.y;
    // The distance is rounded down, which widens the reach on diagonals. With radius 1 the cell at
    // (1, 1) is 1.41 away, counts as 1 and is hit; with radius 3 the cell at (3, 3) is 4.24 away,
    // counts as 4 and is not.
    return static_cast<std::int32_t>(std::floor(std::sqrt(dx * dx + dy * dy))) <= radius_;
}

// Queues the line for the moment of the strike when the explosion is shown, and otherwise writes
// it straight to the window. It depends on ok, so Prepare must settle that before any call.
void CDetonateAction::Log(const std::string& text, std::uint8_t style)
{
    IMessageWindow* window = self_ && self_->run ? self_->run->messages : nullptr;
    if (ok)
        commands.AddCommand(new CCmdLogMessage(window, text, strikeTime_, style));
    else if (window)
        window->AddMessage(text, style);
}

bool CDetonateAction::Prepare()
{
    if (!map)
        return false;
    const CCell* centre = map->GetCell(centre_.x, centre_.y);
    centreActor_ = centre ? centre->Occupant(kGameObjActor) : nullptr;
    // An explosion may have no actor behind it; the one standing at the centre then supplies the
    // object manager, and failing that the global instance does.
    CActor* anyActor = self_ ? self_ : DetonateActionAsActor(centreActor_);
    CGameObjManager* objects = anyActor ? &anyActor->Manager() : CGameObjManager::GetInstance();
    // Kept in a member because DestroyItems may run much later, from a queued command.
    objects_ = objects;
    if (self_)
        objects->SendMessage(self_->GetId(), -1, 0, 0, 0);
    // An effect handed in by the caller is used as it is; only a newly created one is scaled and
    // placed on the centre cell here.
    if (!effect_ && objects && (effect_ = objects->CreateEffect(kEffect)) != nullptr) {
        effect_->SetCentre(50, -64);
        effect_->SetScale(4, 4);
        effect_->SetPriority(kPriorityAboveSorted);
        effect_->previousCell = effect_->cell;
        effect_->cell = centre_;
        const FloatPoint at = effect_->CellToPosition(centre_);
        effect_->SetPosition(at.x, at.y);
    }
    const FloatPoint at = effect_ ? effect_->position
                                  : FloatPoint{static_cast<float>(centre_.x) * 100 + 50, static_cast<float>(centre_.y) * 100};
    // Without an effect, or with the place off screen, there is no strike to wait for, so walls
    // and items are dealt with immediately.
    if (!effect_ || map->IsOffScreen(effect_, at)) {
        BreakWalls();
        DestroyItems();
    } else {
        ok = true;
        commands.AddCommand(new CCmdPlayOneShotEffect(effect_, 0));
        commands.AddCommand(new CCmdPlaySE(self_ && self_->run ? self_->run->sound : nullptr, kSe, 0));
        // Both callbacks capture this, so the action has to stay alive until its commands have
        // run. They share one strike time and are added in the same order as the direct calls
        // above.
        commands.AddCommand(
            new CCmdCallFunction(new ObjectCall({}, {}, [this](IGameObj*, IGameObj*) { BreakWalls(); }), strikeTime_));
        commands.AddCommand(
            new CCmdCallFunction(new ObjectCall({}, {}, [this](IGameObj*, IGameObj*) { DestroyItems(); }), strikeTime_));
    }
    // The damage is settled now even for a shown explosion, while walls and items are still
    // untouched; only its application waits for the strike.
    DecideHits();
    AddMessages();
    AddHitSteps();
    appliedAtOnce = !ok;
    return ok;
}

void CDetonateAction::BreakWalls()
{
    // Walls break on the normal floor type alone. A map without a description is treated like a
    // normal floor.
    const DungeonDescription* description = map->GetDescription();
    if (description && description->Floor.FloorType != kNormalFloor)
        return;
    // Digging needs an object to mark the centre. The effect is preferred, then the actor at the
    // centre; with neither, no wall is dug.
    if (const IGameObj* atCentre = effect_ ? static_cast<IGameObj*>(effect_) : centreActor_)
        map->DigWallsAround(radius_, atCentre);
}

void CDetonateAction::DestroyItems()
{
    // Items are gathered first and destroyed afterwards, so that destroying one cannot break the
    // walk through the manager's list.
    std::vector<IGameObj*> collected;
    IActorItemHost* items = self_ && self_->run ? self_->run->items : nullptr;
    if (objects_)
        for (IGameObj* floorItem = objects_->First(kGameObjItem); floorItem; floorItem = CGameObjManager::Next(floorItem)) {
            // The exploding tag stays where it lies, spent; anything else in reach is destroyed.
            if (item_ && items && items->FloorItemOf(floorItem) == item_ && items->UseUpTag(item_))
                continue;
            if (WithinBlast(floorItem->cell))
                collected.push_back(floorItem);
        }
    for (IGameObj* floorItem : collected)
        map->DestroyItem(floorItem);
}

void CDetonateAction::DecideHits()
{
    std::vector<IGameObj*> victims;
    // The centre actor goes in first and is left out of the search below. Its result therefore
    // comes first in results_, where AddMessages looks for it.
    if (centreActor_)
        victims.push_back(centreActor_);
    if (objects_)
        for (IGameObj* candidate = objects_->First(kGameObjActor); candidate; candidate = CGameObjManager::Next(candidate))
            if (candidate != centreActor_ && WithinBlast(candidate->cell))
                victims.push_back(candidate);

    // Remembers who took the centre actor's hit in its place. That actor is skipped when its own
    // turn comes, so one explosion does not strike it twice; this works only because the centre is
    // handled first.
    IGameObj* turnedTo = nullptr;
    for (IGameObj* victim : victims) {
        if (victim == turnedTo)
            continue;
        CActor* target = DetonateActionAsActor(victim);
        if (!target)
            continue;
        if (target->GetCategory() == kActorPlayer && CurseReflectionTarget && CurseReflectionTarget != target) {
            // The holder takes the blast; the log says so at once, not at the strike.
            if (IMessageWindow* window = target->run ? target->run->messages : nullptr)
                window->AddMessage("呪詛返しが発動した！", 0);
        }
        DamageContext context;
        context.map = map;
        context.InitForItem(self_, target, item_);
        DamageRequest request;
        request.source = self_;
        request.target = target;
        request.hitKind = causeKind_;
        request.damageKind = kExplosionDamage;
        request.stat = 1;
        request.lost = Damage::CalcDamage(context, kExplosionDamage);
        request.conditionKind = -1;
        request.gained = 0;
        DamageResult result;
        result.hit = 1;
        result.attackTypeId = static_cast<std::int16_t>(causeId_);
        target->ReceiveHit(result, request);
        // The centre's result is kept even without a target, to hold the first place in the list.
        // Other results count only if somebody was hit.
        if (victim == centreActor_) {
            if (result.flags & DamageResult::kRedirected)
                turnedTo = result.target;
            results_.push_back(result);
        } else if (result.target) {
            results_.push_back(result);
        }
    }
}

void CDetonateAction::AddMessages()
{
    if (results_.empty())
        return;
    const bool several = results_.size() >= 2;
    if (centreActor_) {
        Log(Format("%sは、爆発した！", NameOf(results_[0].target)), 0);
        if (several)
            Log(Format("さらに、%sの周囲は、爆風に巻きこまれた！", NameOf(centreActor_)), 0);
    } else if (several) {
        Log("みんな、爆発した！", 0);
    }
    // Names each further victim that lost HP. With an actor at the centre and two damaged
    // neighbours the log gets four lines: two from above and one for each neighbour, in style 1.
    for (const DamageResult& result : results_)
        if (result.hit && result.lost > 0 && result.target != centreActor_)
            Log(Format("%sは、爆発した！", NameOf(result.target)), several ? 1 : 0);
}

void CDetonateAction::AddHitSteps()
{
    // Without an acting actor the turn hooks come from the first victim that has a run, and they
    // then serve the later victims too.
    ITurnHooks* turns = self_ && self_->run ? self_->run->turns : nullptr;
    for (const DamageResult& result : results_) {
        CActor* victim = DetonateActionAsActor(result.target);
        if (!victim)
            continue;
        DeadInfo death;
        death.victim = victim;
        death.killer = self_;
        death.time = result.time;
        death.visible = result.visible;
        death.causeKind = causeKind_;
        death.causeId = causeId_;
        death.givesExperience = 0;
        death.certain = 0;
        if (!turns && victim->run)
            turns = victim->run->turns;

        // Both conditions are needed: a victim whose hit is not visible is dealt with at once,
        // even while the explosion itself is shown.
        if (ok && result.visible) {
            const GameObjHandle handle(&map->Host(), victim);
            // The victim is passed as a handle and looked up at the strike, hence the null test.
            // The result is captured by value, so the callback does not depend on results_.
            commands.AddCommand(new CCmdCallFunction(
                new ObjectCall(handle, {}, [result](IGameObj* target, IGameObj*) {
                    if (target)
                        target->ApplyHitResult(result);
                }),
                strikeTime_));
            // A miss or a hit without loss still has its result applied, but gets no voice or
            // damage animation.
            if (!(result.hit && result.lost > 0))
                continue;
            commands.AddCommand(new CCmdSystemVoice(victim, 1, 0));
            commands.AddCommand(new CCmdDamageAnim(victim, false, 0));
            // ApplyHitResult is only queued at this point, so survival is foretold from the
            // present HP: at 30 HP a loss of 29 is survived and a loss of 30 is death.
            if (result.lost < victim->GetHP()) {
                commands.AddCommand(new CCmdIdleAnim(victim, strikeTime_ + 0.3f));
                commands.AddCommand(new CCmdCallFunction(new ObjectCall(handle, {},
                                                                        [](IGameObj* target, IGameObj*) {
                                                                            if (auto* actor = DetonateActionAsActor(target))
                                                                                InventoryOf(*actor).ThawAll();
                                                                        }),
                                                         strikeTime_));
            } else {
                // The death is reported at the strike, not now. The record is held through a
                // DeathHandle, and nothing is reported if it can no longer be resolved by then.
                commands.AddCommand(new CCmdCallFunction(new ObjectCall({}, {},
                                                                        [turns, held = DeathHandle(death)](IGameObj*, IGameObj*) {
                                                                            const std::optional<DeadInfo> found = held.Get();
                                                                            if (found && turns)
                                                                                turns->AddDeadInfo(*found);
                                                                        }),
                                                         strikeTime_));
            }
        } else {
            // Here the hit is applied first, so the HP read afterwards already shows whether the
            // victim lives.
            victim->ApplyHitResult(result);
            if (victim->GetHP() > 0) {
                CInventory& inventory = InventoryOf(*victim);
                // A copy of the list, so thawing an item cannot upset the loop.
                const std::vector<IItemImpl*> held = inventory.Items();
                for (IItemImpl* item : held)
                    inventory.ThawItem(item);
            } else if (turns) {
                turns->AddDeadInfo(death);
            }
        }
    }
}
