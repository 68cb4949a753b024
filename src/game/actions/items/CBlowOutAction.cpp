/*
 * Blows objects along straight lines and settles collisions, turbulence and deaths. Prepare first
 * traces every path, then works out the collision damage, and only then chooses between applying
 * all of it at once and spreading it over a command list. Both ways share MoveOneCell,
 * ApplyResults, LandFromTurbulence and CheckDeaths, so the outcome is produced by the same code
 * whether or not it is watched. The records carry the state from step to step: tracing sets their
 * flags, end and path, and the later steps read these. Timed calls refer back to this action,
 * which must therefore outlive its commands.
 */
#include "game/actions/items/CBlowOutAction.h"

#include "dungeon/map/CDungeonMap.h"
#include "dungeon/map/IFloorMapHost.h"
#include "dungeon/map/MapGeometry.h"
#include "game/actions/ActionMakers.h"
#include "game/actions/items/ItemActionSteps.h"
#include "game/attacks/TimedSteps.h"
#include "game/actors/ActorHandle.h"
#include "game/actors/ActorRunContext.h"
#include "game/actors/CActor.h"
#include "game/actors/DeadInfo.h"
#include "game/commands/CCmdDamageAnim.h"
#include "game/commands/CCmdIdleAnim.h"
#include "game/commands/CCmdParabolicMove.h"
#include "game/commands/CCmdPlayEffect.h"
#include "game/commands/GameObjHandle.h"
#include "game/commands/IMessageWindow.h"
#include "game/objects/CEffect.h"
#include "game/objects/CGameObjManager.h"
#include "game/turns/HitSteps.h"
#include "game/actors/ITurnHooks.h"
#include "engine/random/IKavraRandomGenerator.h"
#include "items/CDungeonItemManager.h"
#include "items/IItemImpl.h"

#include <algorithm>
#include <cmath>

using namespace ItemActionSteps;
using namespace TimedSteps;

namespace {

constexpr std::int32_t kBlowOutActionHitEffect = 81, kTurbulenceEffect = 18;
constexpr std::uint32_t kRaceFloatBit = 0x4;
constexpr float kTurbulenceDelay = 0.2f;

// The type tag is what makes the static cast valid; null and other kinds of object give null.
CActor* BlowOutActionAsActor(IGameObj* object)
{
    return object && object->GetGameObjType() == kGameObjActor ? static_cast<CActor*>(object) : nullptr;
}

// The mask keeps the table index within 0 to 7, so direction 8 wraps to 0 and -1 to 7.
GridPoint Step(GridPoint at, std::int32_t direction)
{
    const GridPoint offset = kDirectionOffsets[static_cast<std::size_t>(direction & 7)];
    return {at.x + offset.x, at.y + offset.y};
}

bool Floating(const CActor* actor)
{
    return actor && ((actor->status.raceBits & kRaceFloatBit) || actor->conditions.IsActive(Float));
}

} // namespace

CBlowOutAction::CBlowOutAction(CActor* blower, IGameObj* object, std::int32_t direction, bool force)
    : ActAction(blower), blower_(blower)
{
    AddRecord(object, direction, force);
}

// Each object gets its own direction, taken from the origin to its cell, while the distance used
// for ordering is still measured from the blower.
CBlowOutAction::CBlowOutAction(CActor* blower, GridPoint origin, const std::vector<IGameObj*>& objects, bool force)
    : ActAction(blower), blower_(blower)
{
    for (IGameObj* object : objects)
        if (object)
            AddRecord(object,
                      VectorToDirection(static_cast<float>(object->cell.x - origin.x),
                                        static_cast<float>(object->cell.y - origin.y)),
                      force);
}

void CBlowOutAction::AddRecord(IGameObj* object, std::int32_t direction, bool force)
{
    if (!object)
        return;
    // A bearer of Heavy gets no record at all unless forced. If nobody else is recorded, Prepare
    // returns false without reporting anything as applied.
    if (const CActor* actor = BlowOutActionAsActor(object); actor && !force && actor->CountOrb(kHeavy, 1) > 0)
        return;
    BlowRecord record;
    record.object = object;
    record.direction = direction & 7;
    record.start = object->cell;
    // Used only to order the starts in Schedule. The root is cut to a whole number, so a diagonal
    // neighbour (1.41) counts as 1; without a blower all distances stay 0.
    if (blower_) {
        const float dx = static_cast<float>(object->cell.x - blower_->cell.x);
        const float dy = static_cast<float>(object->cell.y - blower_->cell.y);
        record.distance = static_cast<std::int32_t>(std::sqrt(dx * dx + dy * dy));
    }
    records_.push_back(record);
}

// The blower's context comes first, then that of the first recorded actor that has one. It may be
// null, so callers test it before use.
const ActorRunContext* CBlowOutAction::Run() const
{
    if (blower_ && blower_->run)
        return blower_->run;
    for (const BlowRecord& record : records_)
        if (const CActor* actor = BlowOutActionAsActor(record.object); actor && actor->run)
            return actor->run;
    return nullptr;
}

bool CBlowOutAction::Prepare()
{
    commands.Clear();
    if (records_.empty() || !map)
        return false;
    // Paths must come first, because the collisions are read from the flags and the hit object
    // that tracing leaves in the records.
    ComputePaths();
    ApplyCollisions();
    // The four flags for what happened add up to 15, so any greater value means that at least one
    // of the seen bits is set. A single seen record is enough to play the whole batch as commands.
    const bool shown = std::any_of(records_.begin(), records_.end(), [](const BlowRecord& r) { return r.flags > 15; });
    if (!shown) {
        ApplyAtOnce();
        appliedAtOnce = true;
        return false;
    }
    Schedule();
    BuildCommands();
    return true;
}

// Walks each record from its start until something stops it or maxDistance is reached, noting the
// cells entered. An object next to a wall ends with 0 cells and an empty path; one with open floor
// ahead and the default of 10 ends with 10 cells.
void CBlowOutAction::ComputePaths()
{
    for (BlowRecord& record : records_) {
        GridPoint current = record.start;
        for (std::int32_t i = 0;; ++i) {
            // The distance is tested first, so on the last cell of a full flight neither
            // turbulence nor an obstacle ahead is looked at.
            if (i >= maxDistance || BlockTest(record, current)) {
                record.end = current;
                record.cells = i;
                if (map->IsTileVisible(record.object, record.start))
                    record.flags |= kStartSeen;
                if (map->IsTileVisible(record.object, record.end))
                    record.flags |= kEndSeen;
                if (record.hit && BlowOutActionAsActor(record.hit) && map->IsTileVisible(record.hit, record.hit->cell))
                    record.flags |= kHitSeen;
                if ((record.flags & kCaught) && map->IsTileVisible(record.object, record.landing))
                    record.flags |= kLandingSeen;
                // A wall counts as a collision only with keepWallHit. Clearing the flag after
                // tracing lets the wall stop the flight without hurting the object.
                if (!keepWallHit)
                    record.flags &= static_cast<std::uint8_t>(~kWall);
                break;
            }
            current = Step(current, record.direction);
            record.path.push_back(current);
        }
        CActor* actor = BlowOutActionAsActor(record.object);
        if (!actor)
            continue;
        const CCell* cell = map->GetCell(record.end.x, record.end.y);
        // An actor that did not move gets no MoveOneCell call, so the check whether it can stand
        // on its cell is made here. Those that will move or were caught are classified anew with
        // the turn logic instead.
        if (record.cells == 0 && !(record.flags & kCaught)) {
            if (cell && !actor->CanStandOn(static_cast<std::int32_t>(cell->GetTerrainClass())) && actor->run &&
                actor->run->actions)
                actor->run->actions->warp(actor, actor->cell);
        } else if (actor->run && actor->run->turns) {
            actor->run->turns->ClassifyUnit(actor);
        }
    }
}

// Answers whether the flight ends on the current cell and records why. Turbulence concerns the
// cell the object is on, so a floater can be caught on its start cell; the obstacles concern the
// next one.
bool CBlowOutAction::BlockTest(BlowRecord& record, GridPoint current)
{
    IFloorMapHost& host = map->Host();
    const CCell* here = map->GetCell(current.x, current.y);
    if (turbulenceCheck && here && Floating(BlowOutActionAsActor(record.object))) {
        const IGameObj* landform = here->Occupant(kGameObjLandform);
        if (landform && host.LandformKind(landform) == kTurbulentAir) {
            record.flags |= kCaught;
            // When no room position is found, the object lands where it was caught.
            if (!map->FindRandomRoomPosition(record.landing, record.object, WithoutTreasure))
                record.landing = current;
            return true;
        }
    }
    const GridPoint next = Step(current, record.direction);
    const CCell* cell = map->GetCell(next.x, next.y);
    // The map's edge and hard walls stop everything. With ignorePassability other walls and
    // unsuitable terrain are flown over, but actors and blocking landforms further down still stop
    // the flight.
    if (!cell || cell->Type == eCellType::HardWall ||
        (!ignorePassability && !CanEnter(record.object, current, record.direction))) {
        record.flags |= kWall;
        return true;
    }
    if (IGameObj* actor = cell->Occupant(kGameObjActor); actor && actor != record.object) {
        record.flags |= kHitActor;
        record.hit = actor;
        return true;
    }
    if (IGameObj* landform = cell->Occupant(kGameObjLandform); landform && !host.LetsProjectilesPass(landform)) {
        record.flags |= kHitLandform;
        record.hit = landform;
        return true;
    }
    return false;
}

// The cell entered must be no wall and have terrain the object can stand on. For a diagonal step
// by (1, 1) from (4, 4), the cells (5, 4) and (4, 5) must pass the same test, so nothing slips
// through between two corners.
bool CBlowOutAction::CanEnter(const IGameObj* object, GridPoint from, std::int32_t direction) const
{
    auto passable = [&](GridPoint at) {
        const CCell* cell = map->GetCell(at.x, at.y);
        return cell && !cell->IsWall() && object->CanStandOn(static_cast<std::int32_t>(cell->GetTerrainClass()));
    };
    if (!passable(Step(from, direction)))
        return false;
    if (direction % 2 == 1) { // a diagonal also needs both cells beside it
        const GridPoint offset = kDirectionOffsets[static_cast<std::size_t>(direction)];
        return passable({from.x + offset.x, from.y}) && passable({from.x, from.y + offset.y});
    }
    return true;
}

// Works out the damage of each collision for the blown object and for what it hit, and keeps it in
// the record. The results are passed to ApplyHitResult later, in ApplyResults, so that in a shown
// flight they take effect at the impact.
void CBlowOutAction::ApplyCollisions()
{
    for (BlowRecord& record : records_) {
        if (!(record.flags & kCollided))
            continue;
        DamageRequest request;
        request.source = blower_;
        request.target = record.object;
        request.hitKind = collisionHitKind;
        request.damageKind = 2;
        request.stat = 1;
        request.reaction = 0;
        request.lost = kCollisionDamage;
        record.result = DamageResult{};
        record.result.source = blower_;
        record.result.target = record.object;
        record.result.hit = 1;
        record.result.attackTypeId = collisionTypeId;
        record.object->ReceiveHit(record.result, request);
        if (record.hit) {
            // The same request serves both sides; only the target changes, so both are asked to
            // lose the same amount.
            request.target = record.hit;
            record.hitResult = DamageResult{};
            record.hitResult.source = blower_;
            record.hitResult.target = record.hit;
            record.hitResult.hit = 1;
            record.hitResult.attackTypeId = collisionTypeId;
            record.hit->ReceiveHit(record.hitResult, request);
        }
    }
}

// Objects flying in the same direction start one after another, nearest to the blower first;
// different directions run side by side. If the first flies 4 cells and collides, the next starts
// at 4 * 0.05 + 0.5 = 0.7 seconds. Flights with neither end in view add no flight time.
void CBlowOutAction::Schedule()
{
    // A lone record keeps its default start time of 0.
    if (records_.size() < 2)
        return;
    for (std::int32_t direction = 0; direction < 8; ++direction) {
        std::vector<BlowRecord*> line;
        for (BlowRecord& record : records_)
            if (record.direction == direction)
                line.push_back(&record);
        // The stable sort leaves objects at equal distance in the order they were recorded.
        std::stable_sort(line.begin(), line.end(),
                         [](const BlowRecord* a, const BlowRecord* b) { return a->distance < b->distance; });
        float t = 0;
        for (BlowRecord* record : line) {
            record->startTime = t;
            if (record->flags & (kStartSeen | kEndSeen)) {
                t += static_cast<float>(record->cells) * kSecondsPerCell;
                if (record->flags & kCollided)
                    t += kCollisionPause;
            }
            if ((record->flags & kCaught) && (record->flags & kLandingSeen))
                t += kTurbulenceLanding;
        }
    }
}

// Turns the records into timed commands: the flight itself, one map move per cell, and the impact
// or turbulence at its end. The latest of these end times becomes the moment of the death check.
void CBlowOutAction::BuildCommands()
{
    CGameObjManager* objects = CGameObjManager::GetInstance();
    float last = 0;
    for (BlowRecord& record : records_) {
        const bool flown = record.flags & (kStartSeen | kEndSeen);
        const float s = record.startTime;
        // A flight with neither end in view takes no time, so its end equals its start.
        const float e = flown ? s + static_cast<float>(record.cells) * kSecondsPerCell : s;
        last = std::max(last, e);
        if (BlowOutActionAsActor(record.object))
            commands.AddCommand(new CCmdDamageAnim(record.object, false, s));
        const float height =
            ignorePassability ? 100.0f : static_cast<float>(record.cells / maxDistance) * 350.0f + 100.0f;
        commands.AddCommand(new CCmdParabolicMove(record.object, record.object->position,
                                                  record.object->CellToPosition(record.end), height, s, e));
        const GameObjHandle blown(&map->Host(), record.object);
        // The map follows the flight: with a start at 0 the first cell is entered at 0.05, the
        // second at 0.10. Other code thus finds the object on the map near where it is drawn.
        for (std::size_t i = 0; i < record.path.size() && static_cast<std::int32_t>(i) < record.cells; ++i) {
            const GridPoint to = record.path[i];
            Call(commands, s + static_cast<float>(i + 1) * kSecondsPerCell, [this, blown, to] {
                if (IGameObj* object = blown.Get())
                    MoveOneCell(object, to);
            });
        }
        if (record.flags & kCollided) {
            if ((record.flags & kEndSeen) && objects)
                if (CEffect* effect = HitSteps::CreateCellEffect(*objects, kBlowOutActionHitEffect, record.end, {1.5f, 1.5f}, {50, 30}))
                    commands.AddCommand(new CCmdPlayEffect(objects, effect, nullptr, false, e));
            // The call keeps the record's position in the vector and looks it up when it runs, so
            // the vector must keep its order and size until then.
            const std::size_t index = static_cast<std::size_t>(&record - records_.data());
            Call(commands, e, [this, index] { ApplyResults(records_[index], false); });
            if (BlowOutActionAsActor(record.hit))
                commands.AddCommand(new CCmdDamageAnim(record.hit, false, e));
        }
        if (record.flags & kCaught) {
            if (objects)
                if (CEffect* effect =
                        HitSteps::CreateCellEffect(*objects, kTurbulenceEffect, record.end, {2, 2}, {50, 0}))
                    commands.AddCommand(new CCmdPlayEffect(objects, effect, nullptr, false, e));
            const std::size_t index = static_cast<std::size_t>(&record - records_.data());
            Call(commands, e + kTurbulenceDelay, [this, index] { LandFromTurbulence(records_[index]); });
            last = std::max(last, e + kTurbulenceDelay);
        }
    }
    CheckDeaths(true, last);
}

// The unseen counterpart of BuildCommands, in the same order for each record: moves, impact,
// turbulence. Deaths are checked once every record is done.
void CBlowOutAction::ApplyAtOnce()
{
    for (BlowRecord& record : records_) {
        for (std::size_t i = 0; i < record.path.size() && static_cast<std::int32_t>(i) < record.cells; ++i)
            MoveOneCell(record.object, record.path[i]);
        // Taken from the object's present cell and not from the record's end, since a step may
        // have warped an actor elsewhere.
        record.object->position = record.object->CellToPosition(record.object->cell);
        if (record.flags & kCollided)
            ApplyResults(record, true);
        if (record.flags & kCaught)
            LandFromTurbulence(record);
    }
    CheckDeaths(false, 0);
}

// Moves the object on the map and brings along what depends on its place: an actor's room, and the
// darkness when the player moves. The drawn position is left alone, because in a shown flight the
// parabolic move has charge of it.
void CBlowOutAction::MoveOneCell(IGameObj* object, GridPoint to)
{
    map->MoveObjectToCell(to.x, to.y, object);
    CActor* actor = BlowOutActionAsActor(object);
    if (!actor)
        return;
    actor->UpdateRoom();
    if (actor->GetCategory() == kActorPlayer)
        map->UpdateDarknessForLeader();
    const CCell* cell = map->GetCell(to.x, to.y);
    if (cell && !actor->CanStandOn(static_cast<std::int32_t>(cell->GetTerrainClass())) && actor->run &&
        actor->run->actions)
        actor->run->actions->warp(actor, to); // its own cell is taken: a fitting room cell
}

// Puts the object on the landing cell chosen during tracing and sets its drawn position there, as
// no flight leads to it. The message is quiet when the landing is out of sight.
void CBlowOutAction::LandFromTurbulence(BlowRecord& record)
{
    map->MoveObjectToCell(record.landing.x, record.landing.y, record.object);
    record.object->position = record.object->CellToPosition(record.landing);
    if (CActor* actor = BlowOutActionAsActor(record.object))
        actor->UpdateRoom();
    const ActorRunContext* run = Run();
    if (run && run->messages)
        run->messages->AddMessage(Format("%sは、乱気流にふきとばされた！", record.object->GetName()),
                                  (record.flags & kLandingSeen) ? 0 : HitSteps::kQuietStyle);
}

// Applies the stored results, first to the blown object and then to the actor it hit, and reports
// the damage. Each side's message depends on whether that side was seen, and quiet overrides both.
void CBlowOutAction::ApplyResults(const BlowRecord& record, bool quiet)
{
    const ActorRunContext* run = Run();
    auto tell = [&](const std::string& text, bool seen) {
        if (run && run->messages)
            run->messages->AddMessage(text, quiet || !seen ? HitSteps::kQuietStyle : 0);
    };
    record.object->ApplyHitResult(record.result);
    if (scatterAbilities && record.result.hit && record.result.lost > 0)
        if (CActor* actor = BlowOutActionAsActor(record.object); actor && actor->GetCategory() == kActorPlayer)
            ScatterAbilities(*actor);
    if (record.result.hit && record.result.lost > 0) {
        const bool seen = record.flags & (kStartSeen | kEndSeen);
        // The blower is named only when it is someone other than the sufferer; otherwise the plain
        // damage message is used.
        if (record.result.source && record.result.source != record.object)
            tell(Format("%sはふきとばしで、%sに%dのダメージをあたえた！", record.result.source->GetName(),
                        record.object->GetName(), record.result.lost),
                 seen);
        else
            tell(Format("%sは%dのダメージをうけた", record.object->GetName(), record.result.lost), seen);
    }
    if (CActor* hit = BlowOutActionAsActor(record.hit)) {
        hit->ApplyHitResult(record.hitResult);
        if (record.hitResult.hit && record.hitResult.lost > 0) {
            const bool seen = record.flags & kHitSeen;
            if (record.hitResult.source && record.hitResult.source != static_cast<IGameObj*>(hit))
                tell(Format("%sはふきとばされて、%sに%dのダメージをあたえた！", record.object->GetName(),
                            hit->GetName(), record.hitResult.lost),
                     seen);
            else
                tell(Format("%sは%dのダメージをうけた", hit->GetName(), record.hitResult.lost), seen);
        }
    }
}

// Knocks some abilities out of the player's weapon, shield and amulet and drops them as orbs.
// Nothing is taken unless the item registry and the actions are at hand, so no ability is removed
// without a way to drop it.
void CBlowOutAction::ScatterAbilities(CActor& player)
{
    const ActorRunContext* run = Run();
    CDungeonItemManager* registry = ItemRegistry();
    if (!registry || !run || !run->actions)
        return;
    struct Held {
        IItemImpl* item;
        std::int32_t index;
    };
    // One flat list over all three items gives every ability the same standing in the draw. A
    // weapon with two and a shield with one give three entries: weapon 0, weapon 1, shield 0.
    std::vector<Held> held;
    for (IItemImpl* item : {player.GetWeapon(), player.GetShield(), player.GetAmulet()})
        if (item)
            for (std::size_t i = 0; i < item->GetAbilities().size(); ++i)
                held.push_back({item, static_cast<std::int32_t>(i)});
    if (held.empty())
        return;
    std::vector<std::int32_t> order(held.size());
    for (std::size_t i = 0; i < order.size(); ++i)
        order[i] = static_cast<std::int32_t>(i);
    map->ShuffleIndices(order);
    const std::int32_t wanted = run->random ? run->random->NextIntRange(2, 3) : 2;
    // Keeps the front of the shuffled order, and all of it when fewer abilities are held than
    // wanted.
    order.resize(std::min(order.size(), static_cast<std::size_t>(wanted)));
    std::vector<std::int16_t> taken;
    // The choices are gathered per item and handed over in one call, because the indices refer to
    // the item's list as it was before anything was removed.
    for (IItemImpl* item : {player.GetWeapon(), player.GetShield(), player.GetAmulet()}) {
        std::vector<std::int32_t> indices;
        for (const std::int32_t chosen : order)
            if (held[static_cast<std::size_t>(chosen)].item == item)
                indices.push_back(held[static_cast<std::size_t>(chosen)].index);
        if (item && !indices.empty())
            item->TakeAbilitiesAt(taken, indices);
    }
    for (const std::int16_t ability : taken)
        if (IItemImpl* orb = registry->CreateItem(Orb, ability))
            run->actions->dropItem(player.cell, orb, 0.0f);
}

// Reports every blown or hit actor whose hit points are used up, with the blower as killer. It has
// to follow all damage, so it runs at the end of either way.
void CBlowOutAction::CheckDeaths(bool shown, float time)
{
    const ActorRunContext* run = Run();
    std::vector<CActor*> seen;
    for (const BlowRecord& record : records_)
        for (IGameObj* object : {record.object, record.hit})
            if (CActor* actor = BlowOutActionAsActor(object); actor && std::find(seen.begin(), seen.end(), actor) == seen.end())
                seen.push_back(actor);
    // Copied so that the check depends on values of its own and not on this action.
    const std::int32_t hitKind = collisionHitKind, typeId = collisionTypeId;
    auto check = [run, shown, time, hitKind, typeId](CActor* actor, CActor* blower) {
        if (actor->status.hp > 0) {
            if (!shown)
                actor->PlayMotion(actor->GetFacing());
            return;
        }
        if (run && run->turns) {
            DeadInfo death;
            death.victim = actor;
            death.killer = blower;
            death.time = time;
            death.visible = shown ? 1 : 0;
            death.causeKind = hitKind;
            death.causeId = typeId;
            run->turns->AddDeadInfo(death);
        }
    };
    for (CActor* actor : seen) {
        if (shown) {
            // Hit points are read when the call runs, after the scheduled impacts, and the handles
            // cover actors that are gone by then.
            Call(commands, time, [check, victim = ActorHandle(actor), blower = ActorHandle(blower_)] {
                if (CActor* found = victim.Get())
                    check(found, blower.Get());
            });
            commands.AddCommand(new CCmdIdleAnim(actor, time, true));
        } else {
            check(actor, blower_);
        }
    }
}
