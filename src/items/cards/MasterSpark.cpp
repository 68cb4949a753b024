/*
 * Fires a laser along Riduzi's facing that strikes actors, digs walls, destroys floor items and
 * charges her HP. Use gathers the targets and works out the hits first, then queues their visible
 * results at one moment, the end of the beam scene. Width and HP cost come from virtual methods,
 * so a derived card can change them and the targets, digging, power and payment follow. Targets
 * and digging share LineCells, which keeps both on the same line.
 */
#include "items/cards/MasterSpark.h"

#include "dungeon/map/CDungeonMap.h"
#include "engine/graphics/IKavraSpriteDraw.h"
#include "game/commands/DeferredCall.h"
#include "game/actors/CActor.h"
#include "game/actors/DamageRequest.h"
#include "game/actors/DamageResult.h"
#include "game/attacks/DamageFormulas.h"
#include "game/commands/CCmdCallFunction.h"
#include "game/commands/CCommandController.h"
#include "game/objects/CEffect.h"
#include "game/objects/CGameObjManager.h"
#include "game/turns/HitSteps.h"
#include "items/CItem.h"
#include "items/cards/CardSteps.h"

#include <cmath>
#include <numbers>

using namespace CardSteps;

namespace {

constexpr std::int32_t kNormalFloor = 0;
constexpr std::int32_t kNorth = 0, kNorthEast = 1, kNorthWest = 7;
constexpr FloatPoint kCellCentre{50, 25};
// How far toward the facing the beam's root sits from the cell's centre.
constexpr float kRootReach = 50;

GridPoint Step(GridPoint at, std::int32_t direction)
{
    // The mask wraps the direction into 0 to 7, so callers may pass a sum or difference of
    // directions.
    const GridPoint offset = kDirectionOffsets[static_cast<std::size_t>(direction & 7)];
    return {at.x + offset.x, at.y + offset.y};
}

// The line of the beam: from the cell in front of the actor in the direction to the grid's edge.
std::vector<GridPoint> LineCells(const CDungeonMap& map, GridPoint from, std::int32_t direction)
{
    std::vector<GridPoint> cells;
    // The starting cell is never listed. An actor facing the edge from a border cell gets an empty
    // list, which callers must allow for.
    for (GridPoint at = Step(from, direction); map.IsInside(at.x, at.y); at = Step(at, direction))
        cells.push_back(at);
    return cells;
}

} // namespace

// Rounded down: 52 HP cost 10, and 4 HP or less cost nothing. CalcPower and Use both call this, so
// an override changes the power and the price together.
std::int32_t MasterSpark::GetHpCost(const CActor& riduzi) const
{
    return static_cast<std::int32_t>(std::floor(static_cast<float>(riduzi.status.hp) * 0.2f));
}

// The booster adds to the orb's factor and does not multiply it: both together give 2.5, not 3.
float MasterSpark::OrbFactor() const
{
    return (PartnerHasCardOrb() ? 2.0f : 1.0f) + (PartnerHasSpellBooster() ? 0.5f : 0.0f);
}

std::int32_t MasterSpark::CalcPower(CActor& striker, CActor&)
{
    // The cost is added before the factor, so orb and booster raise it too. At 52 HP a roll of 14
    // gives 14 + 10 = 24, or 60 with both.
    return Damage::Round(static_cast<float>(Roll(striker, 10, 20) + GetHpCost(striker)) * OrbFactor());
}

void MasterSpark::Use(CCommandController* commands, CActor* user, IItemImpl*, float t0)
{
    if (!commands || !user)
        return;
    // Null means the partner could not act; nothing of the beam has been queued by then, and no HP
    // is charged.
    CActor* riduzi = BeginPartnerUse(*commands, *user, t0, kCardMotion, true);
    if (!riduzi)
        return;
    std::vector<CActor*> actors;
    std::vector<IGameObj*> items;
    CollectBeamTargets(actors, items, *riduzi);
    std::vector<DamageResult> results;
    // Comes before the payment below because CalcPower reads her current HP through GetHpCost;
    // charging first could lower both the power and the cost.
    ApplyHits(results, *riduzi, actors);
    const float hit = t0 + PlayEffect(*commands, *riduzi, t0);
    QueueTotalLog(*commands, results, hit);

    // The cost, a share of her HP as it is now: always below it, so it never kills her.
    DamageRequest cost;
    // Riduzi is both source and target, so the payment passes through the ordinary hit handling as
    // a hit on herself. It is marked as landed without a roll and shown at the same time as the
    // beam's hits.
    cost.source = riduzi;
    cost.target = riduzi;
    cost.hitKind = kCardHitKind;
    cost.damageKind = 2;
    cost.stat = 1;
    cost.lost = GetHpCost(*riduzi);
    DamageResult paid;
    paid.attackTypeId = static_cast<std::int16_t>(AttackTypeId());
    paid.hit = 1;
    riduzi->ReceiveHit(paid, cost);
    HitSteps::AddApplyStep(*commands, *riduzi, paid, hit);

    // Cells to dig are fixed now from her present cell and facing, and dug at the hit time.
    QueueBeamDigging(*commands, *riduzi, hit);
    for (IGameObj* item : items)
        QueueItemRemoval(*commands, item, hit);
    EndPartnerUse(*commands, hit + GetHitDelay() + 0.3f);
}

void MasterSpark::CollectBeamTargets(std::vector<CActor*>& actors, std::vector<IGameObj*>& items,
                                     const CActor& riduzi) const
{
    const CDungeonMap* map = MapOf(riduzi);
    if (!map)
        return;
    const std::int32_t facing = riduzi.GetFacing();
    // Beside a straight line lie the two perpendiculars; beside a diagonal, the two directions
    // that fill the staircase (north-east: west and south).
    const std::int32_t turn = (facing & 1) | 2;
    const std::int32_t sides[] = {(facing - turn) & 7, (facing + turn) & 7};
    // Side cells on each side: none at width 1, one at width 2. Facing north, width 2 takes the
    // cells to the west and east of each line cell.
    const std::int32_t reach = GetBeamWidth() - 1;
    // No cell is listed twice, even on a diagonal: the side cells of one line cell never overlap
    // those of the next. An occupant of one cell is therefore collected once.
    for (const GridPoint& line : LineCells(*map, riduzi.cell, facing)) {
        std::vector<GridPoint> cells{line};
        for (const std::int32_t side : sides) {
            GridPoint at = line;
            for (std::int32_t i = 0; i < reach; ++i) {
                at = Step(at, side);
                // Ends this side alone; the other side starts again from the line cell.
                if (!map->IsInside(at.x, at.y))
                    break;
                cells.push_back(at);
            }
        }
        // Any actor counts, friend or foe, except Riduzi herself. A separate pass for items
        // follows, so a cell holding both gives one entry to each list.
        for (const GridPoint& at : cells)
            if (auto* actor = dynamic_cast<CActor*>(map->GetCell(at.x, at.y)->Occupant(kGameObjActor));
                actor && actor != &riduzi)
                actors.push_back(actor);
        for (const GridPoint& at : cells)
            if (IGameObj* item = map->GetCell(at.x, at.y)->Occupant(kGameObjItem))
                items.push_back(item);
    }
}

void MasterSpark::QueueBeamDigging(CCommandController& commands, const CActor& riduzi, float time) const
{
    CDungeonMap* map = MapOf(riduzi);
    if (!map || FloorTypeOf(riduzi) != kNormalFloor)
        return;
    const std::int32_t facing = riduzi.GetFacing();
    // A diagonal passes one more than a straight line of the same width: width 1 gives 0 straight
    // and 1 diagonally, width 2 gives 1 and 2.
    const std::int32_t across = (facing & 1) ? GetBeamWidth() : GetBeamWidth() - 1;
    std::vector<GridPoint> cells = LineCells(*map, riduzi.cell, facing);
    if (cells.empty())
        return;
    cells.pop_back(); // the last cell, at the grid's edge, has no next cell: it stays
    // Everything is captured by value, so the step needs neither this card nor Riduzi, and her
    // turning meanwhile does not bend the tunnel. The cells themselves are looked up when it runs.
    commands.AddCommand(new CCmdCallFunction(new DeferredCall([map, cells, across, facing] {
        for (const GridPoint& at : cells)
            map->DigAcross(map->GetCell(at.x, at.y), across, facing);
    }), time));
}

void MasterSpark::QueueItemRemoval(CCommandController& commands, IGameObj* item, float time) const
{
    const auto* floorItem = dynamic_cast<const CItem*>(item);
    // This card may itself lie on the floor within the beam; it must outlive its own use. The cast
    // brings `this` to the same base type as GetItem() for the comparison.
    if (!item || (floorItem && floorItem->GetItem() == static_cast<const IItemImpl*>(this)))
        return;
    // Looked up by its id when the step runs: an item destroyed meanwhile is skipped.
    ObjectStep(commands, item, time, [](IGameObj& listed) {
        CGameObjManager* objects = CGameObjManager::GetInstance();
        if (CDungeonMap* map = objects ? objects->GetMap() : nullptr)
            map->DestroyItem(&listed);
    });
}

// Returns null when no effect could be created. The facing must already be 0 to 7, as it indexes
// the table unmasked here.
CEffect* MasterSpark::BeamEffect(CActor& riduzi, std::int32_t id, FloatPoint scale, FloatPoint anchor, bool screen)
{
    const std::int32_t facing = riduzi.GetFacing();
    const GridPoint toward = kDirectionOffsets[static_cast<std::size_t>(facing)];
    // Shifts the root from the cell's centre toward the facing: an offset of {1, 0} turns {50, 25}
    // into {100, 25}.
    const FloatPoint centre{kCellCentre.x + kRootReach * static_cast<float>(toward.x),
                            kCellCentre.y + kRootReach * static_cast<float>(toward.y)};
    CEffect* effect = HitSteps::CreateCellEffect(riduzi.Manager(), id, riduzi.cell, scale, centre);
    if (!effect)
        return nullptr;
    effect->SetAnchor(anchor.x, anchor.y);
    // Drawn pointing west unturned; behind the actors when it points up the screen.
    effect->rotation = static_cast<float>(facing + 2) * std::numbers::pi_v<float> / 4.0f;
    const bool upward = facing == kNorth || facing == kNorthEast || facing == kNorthWest;
    effect->SetPriority(upward ? kPrioritySorted : kPriorityAboveSorted);
    if (screen)
        effect->blendMode = Kavra::Graphics::kKaBlendScreen;
    return effect;
}

void MasterSpark::QueueBeam(CCommandController& commands, CActor& riduzi, float time, float width, float head)
{
    // Anchored at its right edge, so the picture stretches away from Riduzi once turned. The
    // CardSteps prefix is needed because the class's own PlayEffect hides the free function.
    CardSteps::PlayEffect(commands, BeamEffect(riduzi, 118, {5, width}, {1.0f, 0.5f}, false), time);
    CardSteps::PlayEffect(commands, BeamEffect(riduzi, 119, {head, head}, {0.5f, 0.5f}, true), time);
    Sound(commands, riduzi, 109, time);
}

float MasterSpark::PlayEffect(CCommandController& commands, CActor& striker, float time)
{
    QueueBeam(commands, striker, time, 1.2f, 3.5f);
    return kSceneLength;
}
