/*
 * Blows the actors on a straight line away from the attacker, hurts those that crash and shakes
 * items loose. Execute only works out the direction, the far end, the length and the landing
 * cells; Present then acts on them, either through timed steps or all at once. Both ways use
 * PlaceVictims, which settles each victim and calls CrashVictim, and DropItems, which sends the
 * items to the end cell. The victims are kept farthest first, and the pile-up and the crashes
 * depend on that order.
 */
#include "characters/summoners/WindStorm.h"

#include "characters/CharacterKit.h"
#include "characters/RankTable.h"
#include "dungeon/map/CCell.h"
#include "dungeon/map/CDungeonMap.h"
#include "dungeon/map/IFloorMapHost.h"
#include "dungeon/map/MapGeometry.h"
#include "engine/random/IKavraRandomGenerator.h"
#include "game/actions/ActionMakers.h"
#include "game/actions/items/AddItemDropSteps.h"
#include "game/actors/CActor.h"
#include "game/actors/DamageRequest.h"
#include "game/actors/DamageResult.h"
#include "game/actors/IActorItemHost.h"
#include "game/attacks/CSkillAttack.h"
#include "game/attacks/ObjectCall.h"
#include "game/attacks/TimedSteps.h"
#include "game/commands/CCmdAttackAnim.h"
#include "game/commands/CCmdCallFunction.h"
#include "game/commands/CCmdDamageAnim.h"
#include "game/commands/CCmdIdleAnim.h"
#include "game/commands/CCmdLogMessage.h"
#include "game/commands/CCmdMoveLocation.h"
#include "game/commands/CCmdParabolicMove.h"
#include "game/commands/CCmdPlayEffect.h"
#include "game/commands/CCmdPlayOneShotEffect.h"
#include "game/commands/CCmdPlaySE.h"
#include "game/commands/CCommandController.h"
#include "game/commands/GameObjHandle.h"
#include "game/objects/CEffect.h"
#include "game/objects/CGameObjManager.h"
#include "game/actors/ITurnHooks.h"
#include "game/turns/HitSteps.h"
#include "items/CItem.h"
#include "items/kinds/CSukimaImpl.h"

#include <algorithm>
#include <cstdlib>
#include <limits>
#include <numbers>

namespace {

constexpr std::int32_t kWindStormHeavy = 52;
constexpr std::int32_t kWindStormShieldSlot = 1;
constexpr std::int32_t kItemCategoryMask = 1023; // categories 0-9
constexpr std::int32_t kSukimaCategory = 7;
constexpr std::int32_t kShieldCategory = 1;
constexpr std::int32_t kSukimaShieldKind = 1;
constexpr std::int32_t kBreakPercent = 10;
constexpr std::int32_t kFanEffect = 71;
constexpr std::int32_t kTornadoEffect = 319;
constexpr std::int32_t kCrumbleEffect = 90;
constexpr std::int32_t kStormSound = 73;
constexpr std::int32_t kCrumbleSound = 50;
constexpr std::int32_t kFanMotion = 8;
constexpr std::int32_t kShortReach = 11; // cells beyond Aya a short storm covers
constexpr float kWindStormCell = 100.0f;
constexpr float kLift = 80.0f;
constexpr float kGust = 0.033333335f;
constexpr float kGustEnd = 0.80000007f;
constexpr float kAyaIdle = 0.43333337f;
constexpr float kWindStormFlightStart = 0.13333334f;
constexpr float kFlightPerCell = 0.1f;
constexpr float kWindStormSettle = 0.2f;
constexpr float kBreakDelay = 0.15f;
const char* const kStormLine = "%sは天狗のうちわで暴風を吹き荒らした！";
const char* const kWindStormBlownLine = "%sは暴風で吹き飛ばされた！";
const char* const kCrashLine = "%sは%dのダメージをうけた";

// The first three entries limit the storm to 11 cells; for the other two it runs until something
// stops it.
const RankTable<bool> kShortStorm = RankTable<bool>::FiveRanks(true, true, true, false, false);
// At the last entry a Heavy shield no longer holds its bearer in place.
const RankTable<bool> kHeavyHolds = RankTable<bool>::FiveRanks(true, true, true, true, false);
// A roll from 1 to 100 must come out below the entry, so the two zeros rule out a drop and the 0
// counts below are never used.
const RankTable<std::int32_t> kDropChance = RankTable<std::int32_t>::FiveRanks(0, 0, 25, 50, 75);
const RankTable<std::int32_t> kFewestDropped = RankTable<std::int32_t>::FiveRanks(0, 0, 1, 1, 2);
const RankTable<std::int32_t> kMostDropped = RankTable<std::int32_t>::FiveRanks(0, 0, 3, 4, 5);
constexpr std::int32_t kWindStormRank05 = 4;

// The tornado's turn for each direction N, NE, E, SE, S, SW, W, NW.
constexpr float kPi = std::numbers::pi_v<float>;
// Each direction adds an eighth of a turn to the one before, starting at a quarter turn: N is
// pi/2, SW is 7pi/4, and W wraps to 0.
constexpr float kTornadoTurn[8] = {kPi / 2, 3 * kPi / 4, kPi, 5 * kPi / 4, 3 * kPi / 2, 7 * kPi / 4, 0, kPi / 4};

// A diagonal step counts as one, so along any of the eight directions this is the number of cells:
// from (2, 1) to (5, 4) it gives 3.
std::int32_t Distance(GridPoint a, GridPoint b)
{
    return std::max(std::abs(a.x - b.x), std::abs(a.y - b.y));
}

GridPoint Offset(std::int32_t direction)
{
    return kDirectionOffsets[static_cast<std::size_t>(direction & 7)];
}

bool WindStormIsParty(const CActor& actor)
{
    return actor.status.category == kActorPlayer || actor.status.category == kActorFriend;
}

// The diagonal bit alone does not count as being able to stand: an entry holding just that bit
// gives false.
bool MayStand(const CActor& actor, const CCell& cell)
{
    const auto entry = static_cast<std::uint32_t>(actor.passability[static_cast<std::size_t>(cell.GetTerrainClass())]);
    return (entry & ~kPassDiagonalBit) != 0;
}

} // namespace

WindStorm::WindStorm(CDungeonMap* map_) : CAttackMethod(map_)
{
    hitKind = 1;
    rangeType = 1;
    reach = 5;
}

bool WindStorm::HeavyShield(const CActor& actor)
{
    return actor.CountOrb(kWindStormHeavy, kWindStormShieldSlot) > 0;
}

bool WindStorm::HeavyEquipment(const CActor& actor)
{
    return actor.CountOrb(kWindStormHeavy) > 0;
}

bool WindStorm::CanUseOn(CActor* user, IGameObj* object) const
{
    if (!user || !object || !map || map->GetRoomIndexAt(user->cell.x, user->cell.y) < 0)
        return false;
    return Distance(user->cell, object->cell) <= reach;
}

bool WindStorm::Execute()
{
    // Cleared before the checks, so a failed call leaves no victims of an earlier storm behind.
    blown.clear();
    if (!attacker || !target || !map)
        return false;
    FaceTarget(attacker, target, true);
    FaceTarget(target, attacker);
    direction = VectorToDirection(static_cast<float>(target->cell.x - attacker->cell.x),
                                  static_cast<float>(target->cell.y - attacker->cell.y));
    const GridPoint step = Offset(direction);

    // Out from Aya until a wall or a landform that stops shots.
    const std::int32_t most = kShortStorm.Of(*attacker) ? kShortReach : std::numeric_limits<std::int32_t>::max();
    end = attacker->cell;
    for (std::int32_t steps = 0; steps < most; ++steps) {
        // The next cell is tested before end moves on, so end stays on the last open cell; blocked
        // at once, it is the attacker's own cell, length is 0 and the walk back finds nobody.
        const CCell* cell = map->GetCell(end.x + step.x, end.y + step.y);
        if (!cell || cell->IsWall())
            break;
        if (const IGameObj* landform = cell->Occupant(kGameObjLandform); landform && !map->Host().LetsProjectilesPass(landform))
            break;
        end = {cell->X, cell->Y};
    }
    length = Distance(attacker->cell, end);

    // Back toward her: the actors pile up against the far end; a held one stops the pile.
    const bool heavyHolds = kHeavyHolds.Of(*attacker);
    // The farthest cell still free for the next actor found. Say the attacker is at x 0, the end
    // at 5 and actors at 2 and 4: the one at 4 lands on 5, the one at 2 on 4. Were the one at 4
    // held, landing would become 4 and then 3, and the one at 2 would land on 3.
    GridPoint landing = end;
    for (GridPoint at = end; !(at == attacker->cell); at = {at.x - step.x, at.y - step.y}) {
        const CCell* cell = map->GetCell(at.x, at.y);
        CActor* actor = cell ? CharacterKit::AsActor(cell->Occupant(kGameObjActor)) : nullptr;
        if (!actor)
            continue;
        if (heavyHolds && HeavyShield(*actor))
            landing = at;
        else
            blown.push_back({actor, landing});
        landing = {landing.x - step.x, landing.y - step.y};
    }
    return true;
}

void WindStorm::Present()
{
    const bool targetShown = target && map && map->IsTileVisible(target, target->cell);
    if ((visibleToPlayer || targetShown) && commands)
        PresentAnimated();
    else
        ApplyUnseen();
}

void WindStorm::ApplyUnseen()
{
    // No flight is stepped here, so a party member reveals the surroundings of where it ends up,
    // not of the cells it passes.
    PlaceVictims();
    DropItems(0);
}

void WindStorm::PresentAnimated()
{
    if (!attacker || !commands || !map)
        return;
    IMessageWindow* log = attacker->run ? attacker->run->messages : nullptr;
    CSkillAttack::AppendHitEffect(attacker, attacker, commands, kFanEffect, 0);
    AddLogMessage(TimedSteps::Format(kStormLine, attacker->GetName() ? attacker->GetName() : ""), 0, 0);
    if (target) {
        commands->AddCommand(new CCmdIdleAnim(target, 0));
        AddInterruptStep(target, 0);
    }
    attacker->SetFacing(direction);
    commands->AddCommand(new CCmdAttackAnim(attacker, false, 0, kFanMotion));
    commands->AddCommand(new CCmdPlaySE(attacker->run ? attacker->run->sound : nullptr, kStormSound, kGust));

    const GridPoint step = Offset(direction);
    if (CEffect* tornado = attacker->Manager().CreateEffect(kTornadoEffect)) {
        tornado->SetScale(3, 3);
        tornado->rotation = kTornadoTurn[direction & 7];
        // Short storms play faster: length 2 gives 1 + 0.4 * 3 = 2.2, while 5 and more give 1.
        tornado->playRate = length < 6 ? 1 + 0.4f * static_cast<float>(5 - length) : 1.0f;
        const FloatPoint from{attacker->position.x + step.x * kWindStormCell / 2, attacker->position.y + step.y * kWindStormCell / 2 - kLift};
        // The picture goes one cell past the end but at most 6 cells out: length 2 gives 3, length
        // 9 gives 6.
        const float reachCells = static_cast<float>(std::min(length, 5) + 1);
        const FloatPoint to{attacker->position.x + step.x * kWindStormCell * reachCells,
                            attacker->position.y + step.y * kWindStormCell * reachCells - kLift};
        tornado->SetPosition(from.x, from.y);
        commands->AddCommand(new CCmdPlayOneShotEffect(tornado, kGust));
        commands->AddCommand(new CCmdMoveLocation(tornado, from, to, kGust, kGustEnd));
    }
    commands->AddCommand(new CCmdIdleAnim(attacker, kAyaIdle));

    IFloorMapHost* host = &map->Host();
    // Begins at the flight's start, so with nobody blown the settling time still makes sense:
    // 0.133 + 0.2 = 0.333.
    float latest = kWindStormFlightStart;
    for (const Blown& entry : blown) {
        IGameObj* object = entry.object;
        // An actor already on its landing cell gives 0: no steps are added for it, but it stays in
        // the list and can still crash.
        const std::int32_t cells = Distance(object->cell, entry.landing);
        const float landed = kFlightPerCell * static_cast<float>(cells) + kWindStormFlightStart;
        latest = std::max(latest, landed);
        const FloatPoint arrival{static_cast<float>(entry.landing.x) * kWindStormCell + object->centre.x,
                                 static_cast<float>(entry.landing.y) * kWindStormCell + object->centre.y};
        commands->AddCommand(new CCmdParabolicMove(object, object->position, arrival, kLift, kWindStormFlightStart, landed));
        const GridPoint from = object->cell;
        // Each cell is entered as the flight toward it begins: for three cells at 0.133, 0.233 and
        // 0.333, the last of them being the landing cell, 0.1 before the landing at 0.433.
        for (std::int32_t k = 0; k < cells; ++k) {
            const GridPoint passed{from.x + step.x * (k + 1), from.y + step.y * (k + 1)};
            commands->AddCommand(new CCmdCallFunction(
                new ObjectCall(GameObjHandle(host, object), GameObjHandle(host, attacker),
                               [this, passed](IGameObj* flying, IGameObj* aya) {
                                   if (flying && aya)
                                       StepVictim(flying, passed);
                               }),
                kFlightPerCell * static_cast<float>(k) + kWindStormFlightStart));
        }
        if (CActor* actor = CharacterKit::AsActor(object)) {
            FaceTarget(actor, attacker);
            commands->AddCommand(new CCmdDamageAnim(actor, false, kWindStormFlightStart));
            commands->AddCommand(new CCmdIdleAnim(actor, landed + kWindStormFlightStart));
            commands->AddCommand(new CCmdLogMessage(log, CharacterKit::Line(kWindStormBlownLine, actor), landed));
        }
    }
    // Waits for the longest flight plus 0.2, because a crash looks at the cell beyond the landing,
    // where another victim must already have arrived.
    const float settled = latest + kWindStormSettle;
    commands->AddCommand(new CCmdCallFunction(new ObjectCall(GameObjHandle(host, attacker), {},
                                                             [this](IGameObj* aya, IGameObj*) {
                                                                 if (aya)
                                                                     PlaceVictims();
                                                             }),
                                              settled));
    // Called now, while the list is being built: the rolls and choices are made here, and just the
    // time handed on is later. With a longest flight of three cells it is 0.433 + 0.2 + 0.2 =
    // 0.833.
    DropItems(settled + kWindStormSettle);
}

void WindStorm::StepVictim(IGameObj* object, GridPoint cell)
{
    if (!map || !object)
        return;
    map->MoveObjectToCell(cell.x, cell.y, object);
    CActor* actor = CharacterKit::AsActor(object);
    if (!actor)
        return;
    actor->UpdateRoom();
    if (actor == map->Leader)
        map->UpdateDarknessForLeader();
    const CCell* standing = map->GetCell(cell.x, cell.y);
    // A flight may cross terrain the actor cannot stand on; nothing is revealed from there.
    if (WindStormIsParty(*actor) && standing && MayStand(*actor, *standing))
        map->RevealAround(cell, nullptr, actor);
}

void WindStorm::PlaceVictims()
{
    if (!map)
        return;
    // Going farthest first matters: with actors at 3 and 4 and the end at 5, the one at 4 has to
    // leave for 5 before the one at 3 takes its cell, and it must be there when the other's crash
    // is judged.
    for (const Blown& entry : blown) {
        CActor* actor = CharacterKit::AsActor(entry.object);
        const CCell* landing = map->GetCell(entry.landing.x, entry.landing.y);
        if (!actor || !landing)
            continue;
        if (MayStand(*actor, *landing)) {
            map->MoveObjectToCell(entry.landing.x, entry.landing.y, actor);
            actor->position = actor->CellToPosition(entry.landing);
        } else {
            GridPoint elsewhere;
            if (map->FindRandomRoomPosition(elsewhere, actor, 0) && actor->run && actor->run->actions)
                actor->run->actions->warp(actor, elsewhere);
        }
        if (actor == map->Leader)
            map->UpdateDarknessForLeader();
        actor->UpdateRoom();
        if (WindStormIsParty(*actor))
            map->RevealAround(actor->cell, nullptr, actor);
        // Judged from the stored landing cell, not from where the actor now stands, so one that
        // was warped can be hurt too.
        CrashVictim(entry);
    }
}

void WindStorm::CrashVictim(const Blown& entry)
{
    CActor* victim = CharacterKit::AsActor(entry.object);
    const GridPoint step = Offset(direction);
    const CCell* beyond = map ? map->GetCell(entry.landing.x + step.x, entry.landing.y + step.y) : nullptr;
    if (!victim || !beyond)
        return;
    const IGameObj* other = beyond->Occupant(kGameObjActor);
    // A storm that ended at its 11 cells or at a landform can leave an open, empty cell beyond,
    // and then the first victim goes unhurt; one piled up behind it has that victim beyond it and
    // is hurt. The victim itself, should it stand there after a warp, does not count.
    if (!(other && other != victim) && !beyond->IsWall())
        return;
    DamageRequest request;
    request.source = attacker;
    request.target = victim;
    request.hitKind = 1;
    request.damageKind = 2;
    request.stat = 1;
    request.lost = kCrashDamage;
    request.conditionKind = -1;
    request.turns = 0;
    DamageResult result;
    result.hit = 1;
    result.attackTypeId = static_cast<std::int16_t>(GetTypeId());
    victim->ReceiveHit(result, request);
    victim->ApplyHitResult(result);
    // A death is handed to the turn handling with the storm as its cause, and the damage line is
    // left out.
    if (victim->status.hp <= 0) {
        if (victim->run && victim->run->turns)
            victim->run->turns->AddDeadInfo(CharacterKit::SpecialDeath(victim, attacker, GetTypeId(), 1));
        return;
    }
    TimedSteps::LogNow(victim, TimedSteps::Format(kCrashLine, victim->GetName() ? victim->GetName() : "", result.lost));
}

void WindStorm::DropItems(float time)
{
    Kavra::Random::IKavraRandomGenerator* random = attacker && attacker->run ? attacker->run->random : nullptr;
    if (!attacker || !map || !random)
        return;
    const bool shown = visibleToPlayer && commands;
    // Out of sight the attack's list is never played: the gaps break on a list of their own,
    // played out at once.
    CCommandController atOnce;
    CCommandController* breaks = shown ? commands : &atOnce;
    const bool rank05 = attacker->status.rank == kWindStormRank05;
    const CCell* endCell = map->GetCell(end.x, end.y);
    for (const Blown& entry : blown) {
        CActor* actor = CharacterKit::AsActor(entry.object);
        if (!actor)
            continue;
        // Comes before the roll, so an actor skipped here can neither lose items nor end the
        // shaking for those after it.
        if (!rank05 && HeavyEquipment(*actor))
            continue;
        if (random->NextIntRange(1, 100) >= kDropChance.Of(*attacker))
            break; // the first failed roll ends the shaking for the whole line
        std::vector<IItemImpl*> carried;
        actor->CollectItemsByCategory(carried, kItemCategoryMask);
        std::vector<std::int32_t> order(carried.size());
        for (std::size_t i = 0; i < order.size(); ++i)
            order[i] = static_cast<std::int32_t>(i);
        // Indices are shuffled and taken from the back, so no entry comes up twice; with 2 items
        // and a count of 4 the loop ends after 2.
        map->ShuffleIndices(order);
        const std::int32_t count = random->NextIntRange(kFewestDropped.Of(*attacker), kMostDropped.Of(*attacker));
        IActorItemHost* items = actor->run ? actor->run->items : nullptr;
        for (std::int32_t n = 0; n < count && !order.empty(); ++n) {
            IItemImpl* item = carried[static_cast<std::size_t>(order.back())];
            order.pop_back();
            // Without an item host the category is -1, which matches neither breakable kind: the
            // item is just dropped.
            const std::int32_t category = items ? items->Category(item) : -1;
            // A gap shield may crumble on the way out, and a container may break where it lands.
            if (endCell && category == kShieldCategory && items->Kind(item) == kSukimaShieldKind &&
                random->Next() % 100 < kBreakPercent) {
                if (shown && map->IsTileVisible(actor, end)) {
                    if (CEffect* crumble = HitSteps::CreateCellEffect(actor->Manager(), kCrumbleEffect, end, {1, 1}, {50, 30}))
                        commands->AddCommand(new CCmdPlayOneShotEffect(crumble, time));
                    commands->AddCommand(new CCmdPlaySE(actor->run ? actor->run->sound : nullptr, kCrumbleSound, time));
                }
                // Destroyed instead of dropped, and it still uses up one of the count.
                items->DestroyItem(item, true);
                continue;
            }
            if (actor->run && actor->run->actions)
                actor->run->actions->dropItem(end, item, time);
            // The roll comes last in the test, so it is drawn for containers alone; other items
            // use no random number here.
            if (endCell && category == kSukimaCategory && random->Next() % 100 < kBreakPercent) {
                auto* sukima = dynamic_cast<CSukimaImpl*>(item);
                if (sukima && sukima->GetKind() != CSukimaImpl::ExchangeSukima)
                    sukima->OnThrown(breaks, actor, const_cast<CCell*>(endCell), time + kBreakDelay);
                // A container the drop laid down at the end spills what it holds around it.
                if (CItem* lying = CItem::LyingIn(item); lying && breaks)
                    AddItemDropSteps(*breaks, actor->run, *map, lying, end, time + kBreakDelay);
            }
        }
    }
    // The private list ends with this method, so its steps have to run before the return.
    if (!shown)
        TimedSteps::PlayOutNow(atOnce);
}
