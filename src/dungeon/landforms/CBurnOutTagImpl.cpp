/*
 * Spreads fire over a pattern of thirteen cells centred on the actor that stepped in. OnEnter
 * queues the tag's removal, then passes each cell from BurnCells, with its delay, to
 * CBurnOutTag::BurnCell, using the tag item held by the base class. Sound and message follow the
 * whole pattern.
 */
#include "dungeon/landforms/CBurnOutTagImpl.h"

#include "dungeon/landforms/CLandform.h"
#include "dungeon/landforms/LandformSteps.h"
#include "game/attacks/TimedSteps.h"
#include "dungeon/map/CDungeonMap.h"
#include "game/actors/CActor.h"
#include "items/kinds/CTagImpl.h"
#include "items/kinds/CBurnOutTag.h"

#include <array>

namespace {
constexpr std::int32_t kBurnOutTagFireSound = 23;

struct Ring {
    GridPoint offset;
    float delay;
};
// Offsets are added to the centre: with the centre at (5, 5), the entry (0, -2) burns (5, 3) after
// 0.2.
constexpr std::array<Ring, 13> kRings{{
    {{0, 0}, 0.0f},
    {{0, -1}, 0.1f}, {{1, -1}, 0.1f}, {{1, 0}, 0.1f}, {{1, 1}, 0.1f},
    {{0, 1}, 0.1f}, {{-1, 1}, 0.1f}, {{-1, 0}, 0.1f}, {{-1, -1}, 0.1f},
    {{0, -2}, 0.2f}, {{0, 2}, 0.2f}, {{2, 0}, 0.2f}, {{-2, 0}, 0.2f},
}};
} // namespace

std::vector<CBurnOutTagImpl::BurnCell> CBurnOutTagImpl::BurnCells(GridPoint centre) const
{
    std::vector<BurnCell> cells;
    CDungeonMap* map = owner_->GetMap();
    for (const Ring& ring : kRings) {
        const GridPoint at{centre.x + ring.offset.x, centre.y + ring.offset.y};
        // Cells off the map are dropped here, and a null map gives an empty list. OnEnter relies
        // on both when it uses map inside its loop without a test.
        if (!map || !map->GetCell(at.x, at.y))
            continue;
        cells.push_back({at, LandformSteps::IsVisible(*owner_, at) ? ring.delay : 0.0f});
    }
    return cells;
}

bool CBurnOutTagImpl::OnEnter(CCommandController& commands, IGameObj* arriving)
{
    CActor* actor = LandformSteps::AsActor(arriving);
    if (!actor || (actor->status.category != kActorNonPlayer && actor->status.category != kActorEnemy))
        return false;
    LandformSteps::RemovesItself(commands, *owner_);
    bool seen = false;
    CDungeonMap* map = owner_->GetMap();
    auto* tag = dynamic_cast<CTagImpl*>(GetTagItem());
    for (const BurnCell& burn : BurnCells(actor->cell)) {
        if (tag)
            CBurnOutTag::BurnCell(tag, commands, LandformSteps::Leader(*owner_), map->GetCell(burn.cell.x, burn.cell.y),
                                  burn.delay);
        // One visible cell is enough, and the sound then plays once for the whole blaze.
        seen = seen || LandformSteps::IsVisible(*owner_, burn.cell);
    }
    if (seen)
        LandformSteps::Se(commands, kBurnOutTagFireSound);
    LandformSteps::Log(commands, TimedSteps::Format("%sは、炎につつまれた！", actor->GetName()));
    return true;
}
