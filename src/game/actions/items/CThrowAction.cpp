/*
 * Builds one thrown item's flight as a list of timed commands. Prepare settles the outcome at
 * once: it takes the item from its holder, traces the line, lets the first target catch it or
 * resolves the hits, then picks one ending for the item. What the player sees, and the placing on
 * the map, is queued with times in seconds and runs later. Those queued steps mostly hold objects
 * through handles and look them up again, because an object may be gone by then. The flying object
 * in object_ and the commands list are shared by the helpers, so they depend on Prepare having set
 * both up first.
 */
#include "game/actions/items/CThrowAction.h"

#include "dungeon/map/CDungeonMap.h"
#include "dungeon/map/IFloorMapHost.h"
#include "dungeon/map/MapPassage.h"
#include "game/actions/items/AddItemDropSteps.h"
#include "game/actions/items/ItemActionSteps.h"
#include "game/attacks/TimedSteps.h"
#include "game/actors/ActorRunContext.h"
#include "game/actors/CActor.h"
#include "game/actors/DamageRequest.h"
#include "game/actors/DamageResult.h"
#include "game/actors/DeadInfo.h"
#include "game/actors/IActorImpl.h"
#include "game/commands/CCmdAttackAnim.h"
#include "game/commands/CCmdDamageAnim.h"
#include "game/commands/CCmdIdleAnim.h"
#include "game/commands/CCmdMoveLocation.h"
#include "game/commands/CCmdParabolicMove.h"
#include "game/commands/CCmdPlayAnim.h"
#include "game/commands/CCmdPlayEffect.h"
#include "game/commands/CCmdSystemVoice.h"
#include "game/commands/GameObjHandle.h"
#include "game/objects/CEffect.h"
#include "game/objects/CGameObjManager.h"
#include "game/turns/HitSteps.h"
#include "game/actors/ITurnHooks.h"
#include "items/CItem.h"
#include "items/kinds/CSukimaImpl.h"
#include "items/IItemImpl.h"

#include <algorithm>
#include <cmath>

using namespace ItemActionSteps;
using namespace TimedSteps;

namespace {

// Set on the object when the flight is built and cleared by the queued step in LandAt that puts it
// on the map.
constexpr std::uint32_t kThrowActionInFlight = 0x02;
constexpr std::int32_t kThrowActionShelterSukima = 10, kSukimaShield = 1;
constexpr std::int32_t kFlySe = 8, kMissSe = 6, kHitSe = 5, kThrowActionBreakSe = 50;
constexpr std::int32_t kThrowActionHitEffect = 81, kThrowActionBreakEffect = 90;
constexpr std::int32_t kCatchMotion = 25;

// Null for a null object and for objects of other types, so callers can treat landforms and the
// like as having no actor.
CActor* ThrowActionAsActor(IGameObj* object)
{
    return object && object->GetGameObjType() == kGameObjActor ? static_cast<CActor*>(object) : nullptr;
}

float Distance(FloatPoint a, FloatPoint b)
{
    return std::sqrt((a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y));
}

// A cell off the map (null) counts as not floor, so the landing check below needs no separate null
// test.
bool FloorLike(const CCell* cell) { return cell && cell->IsFloor(); }

} // namespace

// The mask wraps the direction into 0 to 7, so 8 becomes 0 and -1 becomes 7, which keeps it a
// valid index into kDirectionOffsets. The start cell is read here, not in Prepare: a thrower who
// moves in between still throws from the old cell.
CThrowAction::CThrowAction(CActor* thrower, IItemImpl* item, std::int32_t direction, std::int32_t throwMotion,
                           IItemImpl* container)
    : ActAction(nullptr), thrower_(thrower), item_(item), container_(container), direction_(direction & 7),
      throwMotion_(throwMotion), start_(thrower ? thrower->cell : GridPoint{-1, -1})
{
    actorId = thrower ? thrower->GetId() : -1;
}

// Leaves throwMotion_ at -1 and container_ null, so Prepare skips the motion, the equipment check
// and the throw message, and SettleContainer does nothing.
CThrowAction::CThrowAction(CActor* thrower, IItemImpl* item, GridPoint start, std::int32_t direction)
    : ActAction(nullptr), thrower_(thrower), item_(item), direction_(direction & 7), start_(start)
{
    actorId = thrower ? thrower->GetId() : -1;
}

// Asks on behalf of the flying object, so it is meant for use after Prepare has set object_.
bool CThrowAction::Seen(GridPoint cell) const { return map->IsTileVisible(object_, cell); }

// True also covers a refused throw, where the commands hold just the refusal. False means that the
// map, the item, the start cell or the floor object could not be had.
bool CThrowAction::Prepare()
{
    commands.Clear();
    if (!map || !item_)
        return false;
    const ActorRunContext* run = thrower_ ? thrower_->run : nullptr;
    IFloorMapHost& host = map->Host();
    const CCell* startCell = map->GetCell(start_.x, start_.y);
    if (!startCell)
        return false;

    // Taking it out.
    if (RefuseFrozenOrCursed(commands, run, container_ ? container_ : HoldingContainer(item_)))
        return true;
    // Taken once, so the throw, catch and loss messages of this method name the item alike,
    // whatever the hits do to it.
    const std::string name = NameOf(item_);
    // A player must take an equipped item off before throwing it, and a cursed one refuses to come
    // off. A cursed item that is not equipped passes this check.
    if (throwMotion_ >= 0 && thrower_ && thrower_->GetCategory() == kActorPlayer) {
        if (item_->HasStatus(kEquipped)) {
            if (item_->HasStatus(kCursed)) {
                Refuse(commands, run, Format("%sは呪われていて、はずすことができない！", name.c_str()), true);
                return true;
            }
            item_->Unequip();
        }
        Log(commands, run, Format("%sは%sをなげた！", thrower_->GetName(), name.c_str()), 0.0f);
    }
    // k is the moment the item leaves: 0 without a motion, 0.26 with one, and 0.2 more when the
    // start cell is unseen. Flight, sound and hit times are counted from it.
    float k = 0;
    if (throwMotion_ >= 0 && thrower_) {
        CActor* thrower = thrower_;
        // The weapon is hidden for the length of the motion and shown again in a later step; the
        // handle lets both steps do nothing if the thrower is gone by then.
        const GameObjHandle shown(&map->Host(), thrower);
        Call(commands, 0.0f, [shown] {
            if (auto* actor = dynamic_cast<CActor*>(shown.Get()))
                actor->weaponShown = false;
        });
        commands.AddCommand(new CCmdAttackAnim(thrower, false, 0.0f, throwMotion_));
        const float m = thrower->GetMotionDuration(throwMotion_);
        commands.AddCommand(new CCmdIdleAnim(thrower, m));
        Call(commands, m, [shown] {
            if (auto* actor = dynamic_cast<CActor*>(shown.Get()))
                actor->weaponShown = true;
        });
        k = kMotionLead;
    }

    // kLongCast makes the throw pierce, but a single kThrowingWeapons orb cancels that and gives
    // the ordinary flight of kRange cells.
    const bool piercing = thrower_ && thrower_->CountOrb(kThrowingWeapons) < 1 && thrower_->CountOrb(kLongCast) >= 1;
    std::vector<IGameObj*> targets;
    // The line starts past the start cell: a thrower standing there is never on it, while one
    // on the line of an item thrown from elsewhere (blown on by turbulent air) is hit like anyone.
    const CCell* stop = map->TraceLine(startCell, targets, direction_, piercing ? 0 : kRange, kGameObjActor, piercing, false);
    // A piercing item has no landing cell. Otherwise it lands where the trace stopped, or on the
    // start cell if the trace gave none.
    bool hasLanding = !piercing;
    GridPoint landing = stop ? GridPoint{stop->X, stop->Y} : start_;
    if (!piercing && !targets.empty()) {
        // GCC 12 false positive (-O2 and above): the list is not empty, so resize only shrinks it, but it
        // checks the path that grows it.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Warray-bounds"
        targets.resize(1);
#pragma GCC diagnostic pop
        // An ordinary throw ends at the first target, whether it hits or misses, so the landing
        // moves to that target's cell.
        landing = targets.front()->cell;
    }

    // The flying object.
    if (item_->GetHolderKind() == eItemHolder::Floor) {
        // An item already on the floor flies as its existing object. The holder kind justifies the
        // static cast, and the dynamic cast then crosses from the holder interface to CItem.
        object_ = dynamic_cast<CItem*>(static_cast<IFloorItemHolder*>(item_->GetHolder()));
    } else {
        // The item must leave its old holder before a floor object is made for it, or two holders
        // would claim it.
        item_->DetachFromHolder();
        object_ = host.CreateItemObject(item_);
    }
    if (!object_)
        return false;
    object_->SetPriority(kPriorityAboveSorted);
    // Kept hidden until the queued step at k, so it does not show while the throw motion is still
    // winding up.
    object_->SetVisible(false);
    object_->SetFlags(kThrowActionInFlight);

    // The seen stretch of the flight.
    const GridPoint offset = kDirectionOffsets[static_cast<std::size_t>(direction_)];
    auto next = [&](GridPoint at) { return GridPoint{at.x + offset.x, at.y + offset.y}; };
    auto exists = [&](GridPoint at) { return map->GetCell(at.x, at.y) != nullptr; };
    // Stops the two walks below at the landing cell. A piercing throw has none and is bounded by
    // the map's edge and by sight.
    auto notEnd = [&](GridPoint at) { return !hasLanding || at != landing; };
    GridPoint p = start_;
    if (!Seen(p)) {
        // Skips the unseen part by moving p to the cell just before the first seen one. With a
        // start at x = 2 flying right, cells 5 to 8 seen and a landing at 8, p stops at 4 and q
        // then runs on to 8. If nothing is seen, p ends at the landing and no flight is shown.
        while (notEnd(p) && exists(next(p)) && !Seen(next(p)))
            p = next(p);
        k += kUnseenLead;
    }
    GridPoint q = p;
    while (notEnd(q) && exists(next(q)) && Seen(next(q)))
        q = next(q);
    // Cells are 100 units wide. The point lies half a cell ahead of the cell's (50, 75) spot, in
    // the flight direction: cell (3, 2) flying right gives (400, 275).
    auto point = [&](GridPoint at) {
        return FloatPoint{100.0f * static_cast<float>(at.x) + 50 + 50.0f * static_cast<float>(offset.x),
                          100.0f * static_cast<float>(at.y) + 75 + 50.0f * static_cast<float>(offset.y)};
    };
    const FloatPoint from = point(p), to = point(q);
    const std::int32_t reach = map->GetWidth() * map->GetHeight();
    // Where the item comes to rest, without the half cell of lead: landing (3, 2) gives (350,
    // 275). The hop or break effect starts from here.
    const FloatPoint end =
        hasLanding ? FloatPoint{100.0f * static_cast<float>(landing.x) + 50, 100.0f * static_cast<float>(landing.y) + 75}
                   : FloatPoint{100.0f * static_cast<float>(start_.x + reach * offset.x) + 50,
                                100.0f * static_cast<float>(start_.y + reach * offset.y) + 75};

    // t is the moment the flight ends. With no seen stretch it stays at k, so hits and landing
    // follow without a pause.
    float t = k;
    if (p != q) {
        // Five cells to the right are 500 units, which take 0.25 seconds; with a motion lead of
        // 0.26 the item arrives at 0.51.
        t = Distance(from, to) * kSecondsPerPixel + k;
        const GameObjHandle handle(&host, object_);
        Call(commands, k, [handle] {
            if (IGameObj* flying = handle.Get())
                flying->SetVisible(true);
        });
        commands.AddCommand(new CCmdMoveLocation(object_, from, to, k, t));
    }
    Sound(commands, run, kFlySe, k);

    // A catch replaces both the hit and the landing, but the container and the thief check still
    // have to be settled.
    if (!piercing && !targets.empty() && TryCatch(targets.front(), t)) {
        Log(commands, run, Format("%sは%sをキャッチした！", targets.front()->GetName(), name.c_str()), t);
        EndSteps(t);
        return true;
    }

    // Ordinary throws were cut to one target above, so more than one means a piercing throw. Its
    // single damage messages go out in the quiet style and one average is logged instead.
    const bool multi = targets.size() > 1;
    bool hit = false;
    std::int32_t total = 0, hits = 0;
    for (IGameObj* target : targets) {
        // Timed by the target's distance from the start of the seen flight and capped at t, so a
        // target beyond the seen stretch is struck when the flight ends.
        const float when = std::min(t, Distance(from, target->position) * kSecondsPerPixel + k);
        if (HitTarget(target, when, multi, total)) {
            hit = true;
            ++hits;
        } else {
            Sound(commands, run, kMissSe, when);
        }
    }
    if (multi && total > 0)
        Log(commands, run, Format("平均%dのダメージをあたえた。", total / hits), t);

    // A piercing item is lost whether or not it hit, so an unpaid one is charged here and the
    // landing cases below are skipped.
    if (!hasLanding) { // through everything to the floor's edge
        Log(commands, run, Format("%sはなくなってしまった。", name.c_str()), t);
        DestroyAt(object_, t);
        if (item_->IsUnpaid())
            Charge(map, item_->GetBuyPrice());
        CDungeonMap* floor = map;
        Call(commands, t, [this, floor] { SettleContainer(); (void)floor; });
        return true;
    }

    // A flight stopped by a wall steps back one cell if that is floor: flying right into a wall at
    // (6, 2) it lands at (5, 2). If neither cell is floor, the landing stays as it was.
    if (!FloorLike(map->GetCell(landing.x, landing.y))) {
        const GridPoint back{landing.x - offset.x, landing.y - offset.y};
        if (FloorLike(map->GetCell(back.x, back.y)))
            landing = back;
    }
    // For endings in which the shop cannot get the item back.
    const auto debt = [&] {
        if (item_->IsUnpaid())
            Charge(map, item_->GetBuyPrice());
    };
    const std::int32_t category = item_->GetCategory();
    const CCell* landingCell = map->GetCell(landing.x, landing.y);
    IGameObj* landform = landingCell ? landingCell->Occupant(kGameObjLandform) : nullptr;
    // The order of these cases matters. A landform that accepts thrown items comes first, even
    // after a hit. The kinds that break do so on a hit or with nobody in the way; if a target was
    // there and was missed, they drop like other items.
    if (landform && host.AcceptsThrownItems(landform)) {
        HandToLandform(landform, t);
    } else if (category == Sukima && (hit || targets.empty())) {
        // This kind is used up by a hit instead of bursting; with no target in the way it bursts
        // like the rest.
        if (item_->GetKind() == kThrowActionShelterSukima && hit) {
            DestroyAt(object_, t);
            debt();
            return true;
        }
        Burst(landing, t);
    } else if (category == Shield && item_->GetKind() == kSukimaShield && (hit || targets.empty())) {
        BreakEffect(landing, end, t);
        DestroyAt(object_, t);
        debt();
    } else if (hit) {
        DestroyAt(object_, t);
        debt();
    } else {
        GridPoint cell;
        // Looks for a free place around the landing cell. If there is none, the item vanishes and
        // is charged when unpaid.
        if (map->FindItemDropPosition(cell, object_, landing)) {
            LandAt(object_, item_, end, cell, t, 0);
            // Inside a shop room the item stays unpaid goods and costs nothing yet. Outside it is
            // charged, and the mark is cleared so that it is not charged again later.
            if (item_->IsUnpaid() && !InShopRoom(*map, cell)) {
                Charge(map, item_->GetBuyPrice());
                item_->ClearUnpaid();
            }
        } else {
            Vanish(object_, item_, end, landing, t);
            debt();
        }
    }
    EndSteps(t);
    return true;
}

// Needs an actor of kCatcherType with a behaviour and none of the listed conditions. The behaviour
// is asked last because CatchItem is already handed the commands and the item, so it should not
// run for an actor unable to catch.
bool CThrowAction::TryCatch(IGameObj* target, float time)
{
    CActor* actor = ThrowActionAsActor(target);
    if (!actor || map->Host().ActorType(actor) != kCatcherType || !actor->GetBehaviour())
        return false;
    for (const std::int32_t blocking : {Sleep, Trip, Freeze, Sheltered, Dozing, Slumber, Hibernation, Hypnotic, Torpor})
        if (actor->conditions.IsActive(blocking))
            return false;
    if (!actor->GetBehaviour()->CatchItem(commands, item_, time))
        return false;
    commands.AddCommand(new CCmdPlayAnim(actor, kCatchMotion, false, time));
    commands.AddCommand(new CCmdIdleAnim(actor, time + actor->GetMotionDuration(kCatchMotion)));
    return true;
}

// Resolves the hit at once, but queues its effect on the target for the given time. Returns
// whether it hit; ordinary damage is added to total for the average in Prepare.
bool CThrowAction::HitTarget(IGameObj* target, float time, bool multi, std::int32_t& total)
{
    const ActorRunContext* run = thrower_ ? thrower_->run : nullptr;
    DamageRequest request;
    request.source = thrower_;
    request.target = target;
    request.hitKind = 3;
    request.damageKind = 3;
    request.stat = 1;
    DamageResult result;
    result.source = thrower_;
    result.target = target;
    result.quietLog = multi ? 1 : 0;
    result.visible = map->IsTileVisible(target, target->cell) ? 1 : 0;
    result.attackTypeId = 0;
    result.time = time;
    // When CheckThrowHit answers false, the item brings its own effect, and OnThrownHit below
    // takes the place of the damage steps.
    const bool own = !item_->CheckThrowHit(result, request);
    target->ReceiveHit(result, request);
    CActor* actor = ThrowActionAsActor(target);
    const GameObjHandle handle(&map->Host(), target);
    // Copies the result when this lambda is made, so it has to stand after ReceiveHit. The queued
    // step then works on its own copy long after this method has returned.
    auto apply = [this, handle, result, time] {
        Call(commands, time, [handle, result] {
            if (IGameObj* struck = handle.Get())
                struck->ApplyHitResult(result);
        });
    };
    // A miss is still passed to the target, so it can react to the failed hit at the right time.
    if (!result.hit) {
        apply();
        return false;
    }
    if (own) {
        item_->OnThrownHit(&commands, thrower_, actor, time);
        return true;
    }
    const std::int32_t damage = result.lost;
    total += damage;
    // The queued ApplyHitResult has not run yet, so the health left is worked out by hand: 12 hp
    // and 12 damage leave 0, which means death and no idle pose. A target that is not an actor
    // counts as 0 hp, and the actor test below keeps it out of the death list.
    const std::int32_t remaining = (actor ? actor->status.hp : 0) - damage;
    apply();
    if (result.visible) {
        if (CGameObjManager* objects = CGameObjManager::GetInstance())
            if (CEffect* effect = HitSteps::CreateCellEffect(*objects, kThrowActionHitEffect, target->cell, {1.5f, 1.5f}, {50, 30}))
                commands.AddCommand(new CCmdPlayEffect(objects, effect, nullptr, false, time));
        commands.AddCommand(new CCmdDamageAnim(target, false, time));
        commands.AddCommand(new CCmdSystemVoice(target, 1, time));
        Sound(commands, run, kHitSe, time);
        if (remaining > 0)
            commands.AddCommand(new CCmdIdleAnim(target, time + 0.4f));
    }
    Log(commands, run,
        Format("%sは%sで、\n%sに%dのダメージをあたえた。", thrower_ ? thrower_->GetName() : "", NameOf(item_).c_str(),
               target->GetName(), damage),
        time, multi ? HitSteps::kQuietStyle : 0);
    // Deaths are handed to the turn handling with their time and cause instead of being carried
    // out here. The route goes through the thrower's run context.
    if (remaining < 1 && actor && run && run->turns) {
        DeadInfo death;
        death.victim = actor;
        death.killer = thrower_;
        death.time = time;
        death.visible = result.visible;
        death.causeKind = 3;
        death.causeId = 0;
        death.givesExperience = 1;
        run->turns->AddDeadInfo(death);
    }
    return true;
}

// Hops the object from its resting point to the chosen cell, then puts it on the map when the hop
// ends. If neither end of the hop is seen, it lands at once.
void CThrowAction::LandAt(IGameObj* object, IItemImpl* item, FloatPoint from, GridPoint cell, float time,
                          std::uint8_t style)
{
    const ActorRunContext* run = thrower_ ? thrower_->run : nullptr;
    // Turns the position back into a cell: (350, 275) gives (3, 2).
    const GridPoint under{static_cast<std::int32_t>(from.x * 0.01f), static_cast<std::int32_t>(from.y * 0.01f)};
    float landed = time;
    if (map->IsTileVisible(object, cell) || map->IsTileVisible(object, under)) {
        landed = time + kHopSeconds;
        commands.AddCommand(new CCmdParabolicMove(object, from, object->CellToPosition(cell), 40.0f, time, landed));
    }
    Log(commands, run, Format("%sは地面に落ちた。", NameOf(item).c_str()), landed, style);
    CDungeonMap* floor = map;
    const GameObjHandle handle(&map->Host(), object);
    // The flag and the high drawing priority last until the object really lies on the map. The
    // step keeps the map pointer instead of this action, so it needs nothing from the action when
    // it runs.
    Call(commands, landed, [floor, handle, cell] {
        if (IGameObj* lying = handle.Get()) {
            floor->PutObject(cell.x, cell.y, lying);
            lying->ClearFlags(kThrowActionInFlight);
            lying->SetPriority(kPrioritySorted);
        }
    });
    if (const CCell* at = map->GetCell(cell.x, cell.y))
        if (IGameObj* landform = at->Occupant(kGameObjLandform))
            landform->OnEnter(object);
}

// Makes the same hop as LandAt, but the object is destroyed at its end instead of being placed.
void CThrowAction::Vanish(IGameObj* object, IItemImpl* item, FloatPoint from, GridPoint cell, float time)
{
    const ActorRunContext* run = thrower_ ? thrower_->run : nullptr;
    const GridPoint under{static_cast<std::int32_t>(from.x * 0.01f), static_cast<std::int32_t>(from.y * 0.01f)};
    float gone = time;
    if (map->IsTileVisible(object, cell) || map->IsTileVisible(object, under)) {
        gone = time + kHopSeconds;
        commands.AddCommand(new CCmdParabolicMove(object, from, object->CellToPosition(cell), 40.0f, time, gone));
    }
    Log(commands, run, Format("%sはなくなってしまった。", NameOf(item).c_str()), gone);
    DestroyAt(object, gone);
}

void CThrowAction::DestroyAt(IGameObj* object, float time) { DestroyFloorItemAt(commands, *map, object, time); }

void CThrowAction::BreakEffect(GridPoint landing, FloatPoint end, float time)
{
    const ActorRunContext* run = thrower_ ? thrower_->run : nullptr;
    // The effect is made only for a seen landing cell, while the sound below is queued either way.
    if (Seen(landing))
        if (CGameObjManager* objects = CGameObjManager::GetInstance())
            if (CEffect* effect = objects->CreateEffect(kThrowActionBreakEffect)) {
                effect->SetPriority(kPriorityAboveSorted);
                effect->SetCell(landing.x, landing.y);
                effect->SetPosition(end.x, end.y - 45);
                commands.AddCommand(new CCmdPlayEffect(objects, effect, nullptr, false, time));
            }
    Sound(commands, run, kThrowActionBreakSe, time);
}

// The container's own throw effect comes kBurstDelay after the impact, while the steps that drop
// items start at the impact itself. An item that is not a CSukimaImpl does nothing here.
void CThrowAction::Burst(GridPoint landing, float time)
{
    auto* container = dynamic_cast<CSukimaImpl*>(item_);
    if (!container)
        return;
    const ActorRunContext* run = thrower_ ? thrower_->run : nullptr;
    container->OnThrown(&commands, thrower_, map->GetCell(landing.x, landing.y), time + kBurstDelay);
    AddItemDropSteps(commands, run, *map, object_, landing, time);
}

// The landform receives the item through OnEnter when the flight ends. Both are looked up again
// then, and if either is gone nothing happens.
void CThrowAction::HandToLandform(IGameObj* landform, float time)
{
    const GameObjHandle taker(&map->Host(), landform), thrown(&map->Host(), object_);
    Call(commands, time, [taker, thrown] {
        IGameObj* to = taker.Get();
        IGameObj* item = thrown.Get();
        if (to && item)
            to->OnEnter(item);
    });
}

// An item thrown straight out of a container costs that container one place, and an unpaid
// container is charged the price of one place. Without a container there is nothing to settle.
void CThrowAction::SettleContainer()
{
    if (!container_)
        return;
    RemovePlace(container_);
    if (container_->IsUnpaid())
        Charge(map, PricePerPlace(container_));
}

// The container's charge is queued ahead of the thief check, so that check comes after the debt
// has been booked.
void CThrowAction::EndSteps(float time)
{
    CDungeonMap* floor = map;
    Call(commands, time, [this] { SettleContainer(); });
    Call(commands, time, [floor] { CheckThief(floor); });
}
