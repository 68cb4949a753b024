/*
 * Execute works out the hit on each living party member and keeps the outcomes in results_, beside
 * the targets in extraTargets; Present then shows and applies them, so it has to run after
 * Execute. Without a command controller the outcomes take effect at once through ApplyAtOnce. With
 * one, the move becomes steps on one timeline in seconds: cast, burst, sparkles, the freezing of
 * the floor, the damage, then the deaths. Both ways end in the static helpers FreezeFloor and
 * AfterHit, which get the boss and the targets as arguments and need no live move object.
 */
#include "bosses/PerfectFreeze.h"

#include "bosses/BossCirno.h"
#include "characters/CharacterKit.h"
#include "bosses/GuardSteps.h"
#include "dungeon/map/CCell.h"
#include "dungeon/map/CDungeonMap.h"
#include "game/actors/CActor.h"
#include "game/actors/IActorItemHost.h"
#include "game/actors/IItemContents.h"
#include "game/attacks/DamageContext.h"
#include "game/attacks/DamageFormulas.h"
#include "game/attacks/ObjectCall.h"
#include "game/attacks/TimedSteps.h"
#include "game/commands/CCmdCallFunction.h"
#include "game/commands/CCmdDamageAnim.h"
#include "game/commands/CCmdIdleAnim.h"
#include "game/commands/CCmdPlayAnim.h"
#include "game/commands/CCmdPlayEffect.h"
#include "game/commands/CCmdPlayOneShotEffect.h"
#include "game/commands/CCmdPlaySE.h"
#include "game/commands/CCmdScaling.h"
#include "game/commands/CCmdSetVisibility.h"
#include "game/commands/CCmdSystemVoice.h"
#include "game/commands/CCommandController.h"
#include "game/objects/CEffect.h"
#include "game/objects/CGameObjManager.h"
#include "game/turns/HitSteps.h"
#include "game/actors/ITurnHooks.h"
#include "items/ItemTypes.h"

#include <cmath>
#include <numbers>

namespace {

constexpr std::int32_t kPerfectFreezeFlashEffect = 262;
constexpr std::int32_t kPerfectFreezeBurstEffect = 263;
constexpr std::int32_t kAfterEffect = 264;
constexpr std::int32_t kSparkleEffect = 265;
constexpr std::int32_t kPerfectFreezeHitEffect = 184;
constexpr std::int32_t kFreezeSe = 141;
constexpr std::int32_t kPerfectFreezeHitSe = 143;
constexpr std::int32_t kCastVoice = 2;
constexpr std::int32_t kIcicle = 44; // eLandformType
constexpr std::int32_t kPerfectFreezeScreenBlend = 3;
constexpr float kShare = 0.75f;
constexpr float kPerfectFreezeRise = 75.0f;
constexpr float kPerfectFreezeTargetRise = 85.0f;
constexpr float kPerfectFreezeScale = 8.0f;
// Start times count from the beginning of the presentation, while sparkle frames count from this
// moment. At 30 frames a second kFreezeTime lies 50 frames after the burst (0.6 + 1.6667) and
// kPerfectFreezeOutcome 120 frames after it (0.6 + 4.0).
constexpr float kBurst = 0.6f;
constexpr float kPerfectFreezeHoldRow = 0.75f;
constexpr float kFreezeTime = 2.266667f;
constexpr float kAfterglow = 2.7333334f;
constexpr float kPerfectFreezeOutcome = 4.6f;
constexpr float kClosing = 5.1333334f;
// A sparkle grows for this long and shrinks for as long again, two frames each way.
constexpr float kSparkleHalf = 0.06666667f;
constexpr float kFramesPerSecond = 30.0f;
const char* const kPerfectFreezeDamageLine = "%sは%dのダメージをうけた";
const char* const kFloorLine = "フロア内すべての水路と薬が凍った！";

// The sparkles of the burst: frame (at 30 a second), offset from the boss, scale in percent
// and angle in degrees.
struct Sparkle {
    std::int32_t frame;
    float x, y;
    std::int32_t scale;
    float angle;
};
// The last sparkle starts at 111 / 30 + 0.6 = 4.3 s and is gone by about 4.43 s, ahead of the
// outcome at 4.6 s. A frame above 116 would run into the damage.
constexpr Sparkle kSparkles[] = {
    {47, -342, -183, 122, 0},  {49, 200, 11, 122, 15},   {50, -328, 109, 122, 20}, {51, 252, -225, 122, 30},
    {70, -342, -183, 50, 0},   {79, 200, 11, 50, 15},    {83, -328, 109, 200, 20}, {87, 252, -225, 50, 30},
    {90, -302, -149, 100, 24}, {93, 254, -41, 50, 47},   {95, -498, -23, 50, 47},  {98, -370, -11, 50, 72},
    {100, -310, -157, 50, 72}, {102, 442, -45, 200, 95}, {103, 262, 37, 50, 96},   {106, -174, -39, 50, 132},
    {111, 294, -195, 50, 97},
};

using CharacterKit::AsActor;

/// The listed objects behind the ids, skipping those that left the floor.
std::vector<IGameObj*> PerfectFreezeFind(IFloorMapHost* host, const std::vector<std::int32_t>& ids)
{
    // Timed steps keep ids and look the objects up when they run, because a pointer taken while
    // queueing could be stale by then. A null host gives an empty list.
    std::vector<IGameObj*> found;
    for (std::int32_t id : ids)
        if (IGameObj* object = host ? host->FindObject(id) : nullptr)
            found.push_back(object);
    return found;
}

} // namespace

PerfectFreeze::PerfectFreeze(CDungeonMap* map) : CAttackMethod(map)
{
    hitKind = 1;
    damageKind = 2;
    rangeType = 5;
    // The cast wraps 255 to -1 in a signed byte, the same bits as an unsigned 255.
    reach = static_cast<std::int8_t>(255);
    choiceWeight = static_cast<std::int8_t>(255);
}

std::vector<IGameObj*> PerfectFreeze::CollectTargets() const
{
    std::vector<IGameObj*> found;
    if (!attacker)
        return found;
    // Without a map the loop runs over an empty list, so the caller sees no targets rather than a
    // null dereference.
    for (IGameObj* object : attacker->Manager().GetMap() ? attacker->Manager().GetMap()->Host().Actors()
                                                           : std::vector<IGameObj*>{}) {
        CActor* actor = AsActor(object);
        if (actor && actor != attacker && actor->status.hp > 0 &&
            (actor->status.category == kActorPlayer || actor->status.category == kActorFriend))
            found.push_back(actor);
    }
    return found;
}

bool PerfectFreeze::Execute()
{
    // Targets are gathered afresh and the old outcomes dropped before the early return, so a
    // failed call leaves nothing from an earlier cast for Present to show.
    extraTargets = CollectTargets();
    results_.clear();
    amounts_.clear();
    if (!attacker || extraTargets.empty())
        return false;
    for (IGameObj* object : extraTargets) {
        // No null check is needed, since CollectTargets lists just the objects that AsActor
        // accepted.
        CActor* victim = AsActor(object);
        // Adding 0.5 before truncating rounds to the nearest whole number: a maximum of 25 HP
        // gives 18.75 + 0.5 = 19.25, so 19, and 30 HP gives 22.5 + 0.5 = 23.
        const float share = static_cast<float>(victim->status.GetMaxHp()) * kShare + 0.5f;
        const std::int32_t fixed = static_cast<std::int32_t>(std::trunc(share));
        amounts_.push_back(fixed);
        DamageContext ctx;
        ctx.InitForSkill(attacker, victim, this);
        DamageRequest request = HitRequest(attacker, victim);
        // An invincible victim still goes through the whole hit, with a loss of 0, and so keeps
        // its place in results_. The entry in amounts_ stays at the unreduced share.
        request.lost = victim->conditions.IsActive(Invincible) ? 0 : Damage::CalcFixedDamage(ctx, static_cast<float>(fixed));
        DamageResult result;
        result.hit = 1;
        result.attackTypeId = kTypeId;
        result.visible = 1;
        // The target and the loss read later from the result are not set here, so the result may
        // be stored only after the victim has received the hit.
        victim->ReceiveHit(result, request);
        results_.push_back(result);
    }
    return true;
}

void PerfectFreeze::ApplyAtOnce()
{
    // The order matches the timed version: floor first, then losses, then AfterHit. AfterHit reads
    // the current HP, so running it before ApplyResult would make fallen victims stand up.
    FreezeFloor(attacker, extraTargets);
    for (const DamageResult& result : results_) {
        ApplyResult(result.target, result);
        TimedSteps::LogNow(attacker, GuardSteps::NameAndNumber(kPerfectFreezeDamageLine, result.target, result.lost));
    }
    TimedSteps::LogNow(attacker, kFloorLine);
    AfterHit(attacker, extraTargets);
}

void PerfectFreeze::Present()
{
    if (!attacker)
        return;
    if (!commands) {
        ApplyAtOnce();
        return;
    }
    CGameObjManager& objects = attacker->Manager();
    // May be null when there is no map; the steps below then find no targets through
    // PerfectFreezeFind.
    IFloorMapHost* host = map ? &map->Host() : nullptr;
    SoundManager* sound = BossCirno::SoundOf(attacker);
    BossCirno::SetCastRows(*attacker);
    for (IGameObj* object : extraTargets) {
        commands->AddCommand(new CCmdIdleAnim(object, 0));
        AddInterruptStep(object, 0);
    }
    commands->AddCommand(new CCmdCallFunction(BossCirno::FocusCameraOn(map, attacker), 0));
    commands->AddCommand(new CCmdSystemVoice(attacker, kCastVoice, 0, false, false, sound));
    commands->AddCommand(new CCmdPlayAnim(attacker, kMotionSecondStrike, false, 0));

    // Y grows downward, so subtracting the rise puts the centre above the boss.
    const FloatPoint centre{attacker->position.x, attacker->position.y - kPerfectFreezeRise};
    // Creates an effect in the boss's cell, drawn with top priority, and returns null if none
    // could be made. The position is written last, so the exact point asked for is the one that
    // stays.
    auto make = [&](std::int32_t effectId, FloatPoint at, float scale) {
        CEffect* effect = objects.CreateEffect(effectId);
        if (effect) {
            effect->SetScale(scale, scale);
            effect->SetPriority(kPriorityTop);
            effect->SetCellFrom(*attacker);
            effect->position = at;
        }
        return effect;
    };
    CEffect* burst = make(kPerfectFreezeBurstEffect, centre, kPerfectFreezeScale);
    CEffect* after = make(kAfterEffect, centre, kPerfectFreezeScale);
    // Created now but due at kAfterglow, so it stays hidden until its own visibility step.
    if (after)
        after->SetVisible(false);
    CEffect* flash = make(kPerfectFreezeFlashEffect, centre, kPerfectFreezeScale);
    if (flash)
        flash->blendMode = kPerfectFreezeScreenBlend;
    commands->AddCommand(new CCmdPlaySE(sound, kFreezeSe, kBurst));
    commands->AddCommand(new CCmdPlayOneShotEffect(burst, kBurst));
    commands->AddCommand(new CCmdPlayOneShotEffect(flash, kBurst));
    commands->AddCommand(new CCmdPlayAnim(attacker, kMotionSecondStrike + 1, false, kPerfectFreezeHoldRow));
    for (const Sparkle& s : kSparkles) {
        CEffect* sparkle = make(kSparkleEffect, {centre.x + s.x, centre.y + s.y}, 0.0f);
        if (!sparkle)
            continue;
        // All sparkles are created up front; hiding them and starting at scale 0 keeps them off
        // the screen until their frame comes.
        sparkle->SetVisible(false);
        sparkle->rotation = s.angle * std::numbers::pi_v<float> / 180.0f;
        // Frame 47 gives 47 / 30 + 0.6, about 2.17 s; that sparkle is full size at 2.23 s and gone
        // at 2.3 s. Its table scale of 122 becomes 1.22.
        const float start = static_cast<float>(s.frame) / kFramesPerSecond + kBurst;
        const float size = static_cast<float>(s.scale) / 100.0f;
        commands->AddCommand(new CCmdSetVisibility(sparkle, true, start));
        commands->AddCommand(new CCmdPlayEffect(&objects, sparkle, nullptr, false, start, start + 2 * kSparkleHalf));
        commands->AddCommand(new CCmdScaling(sparkle, {0, 0}, {size, size}, start, start + kSparkleHalf));
        // Shrinking begins exactly when growing ends and reaches zero as the play step ends, so
        // the sparkle does not vanish at full size.
        commands->AddCommand(
            new CCmdScaling(sparkle, {size, size}, {0, 0}, start + kSparkleHalf, start + 2 * kSparkleHalf));
    }

    std::vector<std::int32_t> ids;
    for (IGameObj* object : extraTargets) {
        commands->AddCommand(new CCmdDamageAnim(object, false, kFreezeTime));
        ids.push_back(object->GetId());
    }
    // The closure holds the host and the ids but not this move, which is possible because
    // FreezeFloor is static. The boss is reached through a handle in the same way.
    commands->AddCommand(new CCmdCallFunction(
        new ObjectCall(GameObjHandle(host, attacker), {},
                       [host, ids](IGameObj* boss, IGameObj*) { FreezeFloor(AsActor(boss), PerfectFreezeFind(host, ids)); }),
        kFreezeTime));
    if (after) {
        commands->AddCommand(new CCmdSetVisibility(after, true, kAfterglow));
        commands->AddCommand(new CCmdPlayOneShotEffect(after, kAfterglow));
    }

    commands->AddCommand(new CCmdIdleAnim(attacker, kPerfectFreezeOutcome));
    if (map && map->Leader)
        commands->AddCommand(new CCmdCallFunction(BossCirno::FocusCameraOn(map, map->Leader), kPerfectFreezeOutcome));
    // Every victim's effect, voice, loss and log line share one moment, so the whole party is
    // struck together.
    for (const DamageResult& result : results_) {
        CActor* victim = AsActor(result.target);
        if (!victim)
            continue;
        if (CEffect* hit = HitSteps::CreateCellEffect(objects, kPerfectFreezeHitEffect, victim->cell, {1.8f, 1.8f}, {50, 50})) {
            // Replaces the place given by the cell with a point above the victim's actual
            // position.
            hit->position = {victim->position.x, victim->position.y - kPerfectFreezeTargetRise};
            commands->AddCommand(new CCmdPlayOneShotEffect(hit, kPerfectFreezeOutcome));
        }
        commands->AddCommand(new CCmdSystemVoice(victim, 1, kPerfectFreezeOutcome, false, false, BossCirno::SoundOf(victim)));
        commands->AddCommand(new CCmdPlaySE(sound, kPerfectFreezeHitSe, kPerfectFreezeOutcome));
        AddResultStep(victim, result, kPerfectFreezeOutcome);
        AddLogMessage(GuardSteps::NameAndNumber(kPerfectFreezeDamageLine, victim, result.lost), kPerfectFreezeOutcome, 0);
    }
    AddLogMessage(kFloorLine, kClosing, 0);
    // Runs about half a second after the result steps, because AfterHit tells survivors from
    // fallen by the HP those steps leave behind.
    commands->AddCommand(new CCmdCallFunction(
        new ObjectCall(GameObjHandle(host, attacker), {},
                       [host, ids](IGameObj* boss, IGameObj*) { AfterHit(AsActor(boss), PerfectFreezeFind(host, ids)); }),
        kClosing));
}

void PerfectFreeze::FreezeItem(IActorItemHost& items, IItemImpl* item)
{
    // A floor object may have no item behind it, so null is accepted and ignored.
    if (!item)
        return;
    const std::int32_t category = items.Category(item);
    if (category == Drug) {
        items.FreezeItem(item);
        return;
    }
    if (category != Sukima)
        return;
    // One level only: a container inside is passed over with what it holds.
    auto* contents = dynamic_cast<IItemContents*>(&items);
    // An item host that does not offer IItemContents yields an empty list, which leaves the
    // container's contents as they are.
    for (IItemImpl* inside : contents ? contents->ContentsOf(item) : std::vector<IItemImpl*>{})
        if (items.Category(inside) == Drug)
            items.FreezeItem(inside);
}

void PerfectFreeze::FreezeFloor(CActor* boss, const std::vector<IGameObj*>& targets)
{
    // Needs both the item host of the boss's run and the map; if either is absent nothing is
    // frozen, not even the water.
    IActorItemHost* items = boss && boss->run ? boss->run->items : nullptr;
    CDungeonMap* map = boss ? boss->Manager().GetMap() : nullptr;
    if (!items || !map)
        return;
    for (IGameObj* object : targets) {
        CActor* actor = AsActor(object);
        // The target list matters for bags alone, and a partner's inventory is left untouched.
        // Floor items and water are handled whoever was hit.
        if (actor && actor->status.category == kActorPlayer)
            for (IItemImpl* item : items->InventoryItems(*actor))
                FreezeItem(*items, item);
    }
    IFloorMapHost& host = map->Host();
    for (IGameObj* floorItem : host.FloorItems())
        FreezeItem(*items, items->FloorItemOf(floorItem));
    for (std::int32_t y = 0; y < map->GetHeight(); ++y)
        for (std::int32_t x = 0; x < map->GetWidth(); ++x) {
            const CCell* cell = map->GetCell(x, y);
            // A water cell that already holds a landform is passed over, so an icicle does not
            // displace it.
            if (!cell || cell->Type != eCellType::Water || cell->Occupant(kGameObjLandform))
                continue;
            IGameObj* icicle = host.CreateLandform(kIcicle);
            if (!icicle)
                continue;
            // The move must come first, since the drawing position is computed from the icicle's
            // own cell.
            map->MoveObjectToCell(x, y, icicle);
            icicle->position = icicle->CellToPosition(icicle->cell);
            icicle->SetVisible(true);
        }
}

void PerfectFreeze::AfterHit(CActor* boss, const std::vector<IGameObj*>& targets)
{
    for (IGameObj* object : targets) {
        CActor* victim = AsActor(object);
        if (!victim)
            continue;
        // The facing doubles as the number of the standing motion. A victim at 0 HP gets no motion
        // and goes to the death queue, credited to the boss and this move.
        if (victim->status.hp > 0)
            victim->PlayMotion(victim->GetFacing());
        else
            CharacterKit::QueueDeathIfDown(*victim, boss, kTypeId);
    }
    if (boss)
        boss->PlayMotion(boss->GetFacing());
}
