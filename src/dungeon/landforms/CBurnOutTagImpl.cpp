#include "dungeon/landforms/CBurnOutTagImpl.h"

#include "dungeon/landforms/CLandform.h"
#include "dungeon/landforms/LandformSteps.h"
#include "dungeon/map/CDungeonMap.h"
#include "game/actors/CActor.h"

#include <array>

namespace {
constexpr std::int32_t kFireSound = 23;

struct Ring {
    GridPoint offset;
    float delay;
};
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
    for (const BurnCell& burn : BurnCells(actor->cell)) {
        // Each cell is set ablaze (or its fire rekindled) by the tag item at burn.delay, in the
        // leader's name, once the tag items have their rules.
        seen = seen || LandformSteps::IsVisible(*owner_, burn.cell);
    }
    if (seen)
        LandformSteps::Se(commands, kFireSound);
    LandformSteps::Log(commands, LandformSteps::Format("%sは、炎につつまれた！", actor->GetName()));
    return true;
}
