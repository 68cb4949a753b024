/*
 * Blows up blocks of cells in stages that are tied together by the order of the marked list.
 * MarkCells writes each block as a centre followed by its existing neighbours, Execute records a
 * result per listed occupant and recovers the centres from that same order, and Present shows the
 * blasts and then deals the recorded hits. The list must not be sorted, filtered or made unique
 * between MarkCells and Execute, or other cells would be taken for centres. Execute has to run
 * before Present, which reads only the stored centres and results.
 */
#include "bosses/DropBomb.h"

#include "bosses/GuardSteps.h"
#include "characters/CharacterKit.h"
#include "dungeon/map/CCell.h"
#include "dungeon/map/CDungeonMap.h"
#include "engine/random/IKavraRandomGenerator.h"
#include "game/actors/CActor.h"
#include "game/actors/IActorItemHost.h"
#include "game/attacks/DamageFormulas.h"
#include "game/attacks/TimedSteps.h"
#include "game/commands/CCmdDamageAnim.h"
#include "game/commands/CCmdLogMessage.h"
#include "game/commands/CCmdPlayOneShotEffect.h"
#include "game/commands/CCmdPlaySE.h"
#include "game/commands/CCmdSystemVoice.h"
#include "game/commands/CCommandController.h"
#include "game/objects/CEffect.h"
#include "game/turns/HitSteps.h"

#include <algorithm>

namespace {

constexpr GuardSteps::SpriteRow kExplosion{49, {50, 50}, {0.5f, 0.6f}, {4, 4}, 0, false, 1, 2};
constexpr std::int32_t kFewest = 10, kMost = 50, kBlock = 9;
constexpr std::int32_t kBombSe = 18;
constexpr float kFirstBomb = 0.5f, kBombGap = 0.1f, kBlastTime = 1.0f;
constexpr float kDropBombCell = 100.0f;
const char* const kBombLine = "%sは、絨毯爆撃を行った！";
const char* const kDropBombBlownLine = "%sは、爆発した！";
constexpr std::uint8_t kDropBombQuiet = HitSteps::kQuietStyle;

// Asks for a thaw of every item the actor carries without testing which are frozen; without a run
// or an item host nothing happens.
void ThawAll(CActor& actor)
{
    IActorItemHost* items = actor.run ? actor.run->items : nullptr;
    if (!items)
        return;
    for (IItemImpl* item : items->InventoryItems(actor))
        items->ThawItem(item);
}

} // namespace

DropBomb::DropBomb(CDungeonMap* map_) : CannonAttack(map_, 4) {}

bool DropBomb::MarkCells(std::vector<CCell*>& cells, CActor& owner, std::int32_t, std::int32_t)
{
    cells.clear();
    const std::vector<CCell*> room = FirstRoomCells();
    Kavra::Random::IKavraRandomGenerator* random = owner.run ? owner.run->random : nullptr;
    if (room.empty() || !random)
        return false;
    std::vector<std::int32_t> order(room.size());
    for (std::size_t i = 0; i < order.size(); ++i)
        order[i] = static_cast<std::int32_t>(i);
    // Shuffling indices and taking the first n keeps any cell from being a centre twice. Blocks
    // may still overlap, so one cell can be listed several times.
    map->ShuffleIndices(order);
    // The roll is capped by the room: with 30 cells, a roll of 42 gives 30 centres.
    const std::int32_t n = std::min(random->NextIntRange(kFewest, kMost), static_cast<std::int32_t>(room.size()));
    for (std::int32_t i = 0; i < n; ++i) {
        CCell* centre = room[static_cast<std::size_t>(order[static_cast<std::size_t>(i)])];
        cells.push_back(centre);
        // Neighbours are not checked against the room, so a centre on its edge also marks cells
        // just outside it.
        for (CCell* around : centre->Neighbours)
            if (around)
                cells.push_back(around);
    }
    return !cells.empty();
}

bool DropBomb::Execute()
{
    CollectTargets();
    for (IGameObj* object : extraTargets) {
        CActor& victim = *CharacterKit::AsActor(object);
        std::int32_t amount = 0;
        // An Invincible victim is not skipped but gets a result of 0, which keeps one result for
        // each entry of extraTargets.
        if (!victim.conditions.IsActive(Invincible)) {
            DamageContext ctx;
            ctx.InitForSkill(attacker, &victim, this);
            amount = Damage::CalcDeathDamage(ctx);
        }
        results.push_back(MakeResult(victim, amount));
    }
    // The centres are copied out as coordinates, so presenting does not depend on the marked list
    // any more.
    StoreBombCentres();
    return true;
}

void DropBomb::StoreBombCentres()
{
    centres.clear();
    if (!markedCells)
        return;
    // The marks list whole blocks: a centre, then its neighbours that exist (all nine inside
    // the floor), so every ninth entry is a centre.
    for (std::size_t i = 0; i < markedCells->size();) {
        const CCell* centre = (*markedCells)[i];
        // Without a centre the size of its block is unknown, so the walk cannot find the next one
        // and ends.
        if (!centre)
            break;
        centres.push_back({centre->X, centre->Y});
        // Counts the entries this block took up: a centre with five existing neighbours fills six,
        // so the next centre is six places on.
        std::size_t size = 1;
        for (const CCell* around : centre->Neighbours)
            size += around ? 1 : 0;
        i += size;
    }
}

bool DropBomb::IsBombInView(GridPoint centre) const
{
    // The bounds run from the block's first pixel to the end of its last cell: centre (12, 7)
    // covers x 1100 to 1400 and y 600 to 900.
    return GuardSteps::MeetsView(map, static_cast<float>(centre.x - 1) * kDropBombCell, static_cast<float>(centre.y - 1) * kDropBombCell,
                                 static_cast<float>(centre.x + 2) * kDropBombCell, static_cast<float>(centre.y + 2) * kDropBombCell);
}

void DropBomb::DestroyItemsAround(CDungeonMap* map, GridPoint centre)
{
    CCell* cell = map ? map->GetCell(centre.x, centre.y) : nullptr;
    if (!cell)
        return;
    std::vector<CCell*> block{cell};
    for (CCell* around : cell->Neighbours)
        if (around)
            block.push_back(around);
    for (CCell* each : block)
        if (IGameObj* item = each->Occupant(kGameObjItem))
            map->DestroyItem(item);
}

void DropBomb::Present()
{
    if (!attacker || !commands)
        return;
    AddIdleAndInterrupts();
    // The inner call runs first, and the time it returns places the hits after the last blast.
    PresentHits(PresentBombs(0));
}

float DropBomb::PresentBombs(float start)
{
    CActor& boss = *attacker;
    SoundManager* sound = boss.run ? boss.run->sound : nullptr;
    AddCannonLine(kBombLine, start, start);
    // Only centres in view move this time on. From a start of 0, three visible blasts go off at
    // 0.5, 0.6 and 0.7 s, their items go by 1.7 s and the hits follow at 1.8 s; with none in view
    // the hits come at 1.5 s.
    float t = start + kFirstBomb;
    for (const GridPoint centre : centres) {
        if (!IsBombInView(centre)) {
            // Done while the list is still being built, since there is no blast to wait for.
            DestroyItemsAround(map, centre);
            continue;
        }
        const FloatPoint corner{static_cast<float>(centre.x) * kDropBombCell, static_cast<float>(centre.y) * kDropBombCell};
        if (CEffect* blast = GuardSteps::MakeSprite(boss, kExplosion, corner)) {
            blast->SetCell(centre.x, centre.y);
            commands->AddCommand(new CCmdPlayOneShotEffect(blast, t));
        }
        commands->AddCommand(new CCmdPlaySE(sound, kBombSe, t));
        GuardSteps::AddCall(*this, attacker, t + kBlastTime,
                            [floor = map, centre](IGameObj*) { DestroyItemsAround(floor, centre); });
        t += kBombGap;
    }
    return t + kBlastTime;
}

void DropBomb::PresentHits(float start)
{
    SoundManager* sound = attacker->run ? attacker->run->sound : nullptr;
    for (const DamageResult& result : results) {
        CActor& victim = *CharacterKit::AsActor(result.target);
        const std::string text = CharacterKit::Line(kDropBombBlownLine, &victim);
        if (!result.visible) {
            // Applied at once rather than queued, so the HP read just below is already what the
            // hit left.
            victim.ApplyHitResult(result);
            TimedSteps::LogNow(attacker, text, kDropBombQuiet);
            if (victim.status.hp > 0)
                ThawAll(victim);
            else
                CharacterKit::QueueDeathIfDown(victim, attacker, GetTypeId(), 0.0f, hitKind, false);
            continue;
        }
        // A result of 0 shows no hurt motion, voice or line, yet its result step and the closing
        // step are still queued.
        if (result.lost >= 1) {
            commands->AddCommand(new CCmdDamageAnim(&victim, false, start));
            commands->AddCommand(new CCmdSystemVoice(&victim, 1, start, false, false, sound));
            AddLogMessage(text, start, 0);
        }
        AddResultStep(&victim, result, start);
        // The loss is only queued at this point, so survival is worked out ahead: with 80 HP a
        // loss of 79 gets the thaw and a loss of 80 does not.
        if (result.lost < victim.status.hp)
            GuardSteps::AddCall(*this, &victim, start, [](IGameObj* object) {
                if (CActor* survivor = CharacterKit::AsActor(object))
                    ThawAll(*survivor);
            });
        // Queued after the result step because it tells survivor from victim by the HP that step
        // leaves.
        AddHitDoneStep(&victim, true, start);
    }
}
