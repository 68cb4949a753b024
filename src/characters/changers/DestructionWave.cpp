/*
 * Resolves an area attack centred on the attacker. Nothing is decided in Execute, so damage, shop
 * debt and junk are all worked out while Present runs: first the actors, then the floor items,
 * both chosen by InRange. The visibleToPlayer flag splits the work: when set, changes are queued
 * as timed steps, otherwise items change at once. HitActors and BreakItems report back through
 * flags whether something was shown, and Present turns those into single closing sounds.
 * IsWaveItem and InRange are static because Flandre asks the same questions before she chooses the
 * wave.
 */
#include "characters/changers/DestructionWave.h"

#include "characters/CharacterKit.h"
#include "characters/moves/FloorChangeSteps.h"
#include "game/attacks/TimedSteps.h"
#include "dungeon/map/CCell.h"
#include "dungeon/map/CDungeonMap.h"
#include "dungeon/map/IFloorMapHost.h"
#include "game/actors/CActor.h"
#include "game/attacks/CSkillAttack.h"
#include "game/commands/CCmdPlayEffect.h"
#include "game/commands/CCommandController.h"
#include "game/objects/CEffect.h"
#include "game/objects/CGameObjManager.h"
#include "items/CDungeonItemManager.h"
#include "items/CItem.h"
#include "items/IItemImpl.h"
#include "items/ItemTypes.h"

namespace {

using namespace FloorChangeSteps;
using namespace TimedSteps;

constexpr std::int32_t kDestructionWaveChargeEffect = 71; // hatsudoR
constexpr std::int32_t kDestructionWaveWaveEffect = 175;
constexpr std::int32_t kDestructionWaveBurstEffect = 24;
// Must match the motion row that Flandre::BuildAttacks fills for the wave.
constexpr std::int32_t kDestructionWaveWaveRow = 25;
constexpr std::int32_t kDestructionWaveWaveSe = 125, kDestructionWaveHitSe = 107, kDestructionWaveStruckSe = 18, kJunkSe = 126;
constexpr float kItemDelay = 0.5f;
// Serves both to create junk and to recognise it, so the two uses cannot drift apart.
constexpr std::int32_t kJunkKind = 0;
const char* const kDestructionWaveWaveLine = "%sの破壊の波動で周囲が満たされる！！";
const char* const kJunkLine = "%sはガラクタになってしまった！";

/// The junk takes the place of the item the floor object still holds.
void TurnToJunk(IGameObj* object)
{
    // Looks the item up when it runs, which for a shown wave is later than the moment it was
    // queued. With no floor item or registry nothing changes.
    CItem* floorItem = FloorItem(object);
    CDungeonItemManager* registry = ItemRegistry();
    if (!floorItem || !registry)
        return;
    // If no junk can be created, the floor object keeps its old item.
    if (IItemImpl* junk = registry->CreateItem(Other, kJunkKind))
        floorItem->SetItem(junk);
}

} // namespace

DestructionWave::DestructionWave(CDungeonMap* map_) : CAttackMethod(map_)
{
    rangeType = 4;
    choiceWeight = 100;
    hitKind = 1;
}

// Junk has to be refused here: Flandre uses the wave whenever this accepts an item in range, so
// accepting junk would make her repeat it over her own leftovers. Null is refused too.
bool DestructionWave::IsWaveItem(const IItemImpl* item)
{
    if (!item)
        return false;
    const std::int32_t category = item->GetCategory();
    // Only kind 0 of the Other category is junk; the remaining kinds of that category still break.
    if (category == Other && item->GetKind() == kJunkKind)
        return false;
    return category != Trap && category != Power && category != Stair;
}

bool DestructionWave::InRange(const CDungeonMap& map, const IGameObj& owner, const IGameObj& object)
{
    return map.IsInSightRange(owner.cell, object.cell, kRange);
}

// Tests the leader first, then the actor and item on each of the eight cells around the leader.
// With the leader at (5,5) and out of range, an actor at (6,5) that is in range is enough. Items
// count here even if they are junk already.
bool DestructionWave::IsVisibleToPlayer() const
{
    const IGameObj* leader = map ? map->Leader : nullptr;
    if (!attacker || !leader)
        return false;
    if (InRange(*map, *attacker, *leader))
        return true;
    for (const GridPoint& offset : kDirectionOffsets) {
        const CCell* cell = map->GetCell(leader->cell.x + offset.x, leader->cell.y + offset.y);
        if (!cell)
            continue;
        for (std::int32_t kind : {kGameObjActor, kGameObjItem})
            if (const IGameObj* object = cell->Occupant(kind); object && InRange(*map, *attacker, *object))
                return true;
    }
    return false;
}

void DestructionWave::AddBurst(IGameObj& object, float time)
{
    CEffect* burst = CellEffect(*attacker, kDestructionWaveBurstEffect, object.cell, 50, 30, 3.0f);
    if (!burst || !commands)
        return;
    burst->SetAnchor(0.5f, 0.777f);
    commands->AddCommand(new CCmdPlayEffect(&attacker->Manager(), burst, nullptr, false, time));
}

// Skips the attacker and actors without HP, but makes no test of sides, which is how allies get
// hit.
void DestructionWave::HitActors(float t, bool& anyShown)
{
    for (IGameObj* object : map->Host().Actors()) {
        CActor* victim = CharacterKit::AsActor(object);
        if (!victim || victim == attacker || victim->status.hp <= 0 || !InRange(*map, *attacker, *victim))
            continue;
        const DamageResult result = CertainHit(*this, *victim);
        // Read before the hit is presented, so the burst depends on the victim's cell as it was
        // when struck.
        const bool cellShown = map->IsTileVisible(victim, victim->cell);
        PresentHit(*this, visibleToPlayer, *victim, result, t, 0.8f, kDestructionWaveHitSe);
        if (visibleToPlayer && cellShown) {
            AddBurst(*victim, t);
            anyShown = true;
        }
    }
}

void DestructionWave::BreakItems(float t, bool& anyShown, bool& anyItemShown)
{
    const bool leaderInShop = InShopRoom(map, map->Leader);
    for (IGameObj* object : map->Host().FloorItems()) {
        IItemImpl* item = ItemOf(object);
        if (!IsWaveItem(item) || !InRange(*map, *attacker, *object))
            continue;
        // The price is taken while the floor object still holds the goods, and the debt is booked
        // immediately even when the change to junk is queued for later. Goods are billed only if
        // the leader is in a shop room, they are unpaid and their price is not zero.
        if (leaderInShop && item->IsUnpaid() && map->HasShop() && item->GetBuyPrice() != 0) {
            map->Host().AddShopDebt(item->GetBuyPrice());
            map->Host().CheckThief();
        }
        // Built before the swap so that the line names the original item and not the junk.
        const std::string text = CharacterKit::Line(kJunkLine, object);
        if (!visibleToPlayer) {
            TurnToJunk(object);
            TimedSteps::LogNow(attacker, text);
            continue;
        }
        // The item stays intact until this step runs, half a second after the wave strikes. The
        // log line below uses the same time.
        At(*this, t + kItemDelay, object, nullptr, [](IGameObj* floorItem, IGameObj*) { TurnToJunk(floorItem); });
        AddLogMessage(text, t + kItemDelay, 0);
        // An item on a hidden cell still breaks and is logged; it only goes without burst, smoke
        // and sound.
        if (!map->IsTileVisible(object, object->cell))
            continue;
        AddBurst(*object, t);
        Smoke(*this, object->cell, 3.0f, t + kItemDelay);
        anyShown = anyItemShown = true;
    }
}

void DestructionWave::Present()
{
    if (!attacker || !map)
        return;
    CActor& flandre = *attacker;
    Log(*this, visibleToPlayer, CharacterKit::Line(kDestructionWaveWaveLine, &flandre), 0.0f);
    float t = 0.0f;
    // If she herself is not shown, the charge is skipped and t stays 0, so the hits on visible
    // cells start at once instead of waiting for an unseen charge.
    if (visibleToPlayer && commands && map->IsTileVisible(&flandre, flandre.cell)) {
        CSkillAttack::AppendHitEffect(&flandre, &flandre, commands, kDestructionWaveChargeEffect, 0.0f);
        t = kChargeTime;
        PlayMotion(*this, flandre, kDestructionWaveWaveRow, t);
        if (CEffect* wave = CellEffect(flandre, kDestructionWaveWaveEffect, flandre.cell, 50, -20, 4.0f))
            commands->AddCommand(new CCmdPlayEffect(&flandre.Manager(), wave, nullptr, false, 0.02f));
        Sound(*this, kDestructionWaveWaveSe, t);
    }
    bool anyShown = false, anyItemShown = false;
    HitActors(t, anyShown);
    BreakItems(t, anyShown, anyItemShown);
    if (!visibleToPlayer)
        return;
    // Played once however many targets were struck. A shown item sets this flag as well, so a wave
    // that only breaks items is also heard.
    if (anyShown)
        Sound(*this, kDestructionWaveStruckSe, t);
    if (anyItemShown)
        Sound(*this, kJunkSe, t + kItemDelay);
}
