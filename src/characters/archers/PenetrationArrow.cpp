/*
 * Shoots an arrow that goes cell by cell from the archer to the map's edge and strikes at every
 * living actor on that line. Present first gathers the victims and the path, then either applies
 * the hits at once or queues the shot and gives each victim its own arrival time. The hits go
 * through ApplyHit and PresentHit, whose returned damage is summed for the closing average.
 */
#include "characters/archers/PenetrationArrow.h"

#include "characters/CharacterKit.h"
#include "dungeon/map/CCell.h"
#include "dungeon/map/CDungeonMap.h"
#include "dungeon/map/MapGeometry.h"
#include "game/actors/CActor.h"
#include "game/attacks/TimedSteps.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

namespace {

constexpr const char* kPenetrationArrowAverageLine = "平均%dのダメージをあたえた。";

std::string AverageLine(std::int32_t average)
{
    char text[128];
    std::snprintf(text, sizeof text, kPenetrationArrowAverageLine, average);
    return text;
}

} // namespace

void PenetrationArrow::Present()
{
    if (!attacker || !map)
        return;
    FaceTarget(attacker, target, true);
    extraTargets.clear();
    Flight flight;
    const std::size_t facing = static_cast<std::size_t>(attacker->GetFacing());
    const CCell* cell = map->GetCell(attacker->cell.x, attacker->cell.y);
    // The walk starts one cell ahead, so the archer is not listed, and nothing but a missing
    // neighbour ends it. `cell` trails one step behind `next`, because Remember takes both.
    for (const CCell* next = cell ? cell->Neighbours[facing] : nullptr; next; cell = next, next = next->Neighbours[facing]) {
        if (CActor* actor = CharacterKit::AsActor(next->Occupant(kGameObjActor)); actor && actor->status.hp > 0)
            extraTargets.push_back(actor);
        Remember(flight, next, cell, Shown(next));
    }
    const std::string line = CharacterKit::Line("%sは矢をはなった。", attacker);
    const bool several = extraTargets.size() >= 2;
    std::int32_t sum = 0;
    if (!visibleToPlayer) {
        ApplyShotNow(line);
        for (IGameObj* victim : extraTargets)
            sum += ApplyHit(CharacterKit::AsActor(victim), several);
        // Everyone on the line counts in the average, even a victim that returned 0: 12, 0 and 9
        // give 21 / 3 = 7.
        if (several && sum >= 1)
            TimedSteps::LogNow(attacker, AverageLine(sum / static_cast<std::int32_t>(extraTargets.size())));
        return;
    }
    AddShotSteps(flight, line, kPriorityAboveSorted); // the arrow effect keeps its own end
    // Each victim is reached from the moment the arrow leaves the bow, by its own distance.
    const float t = ShotTime();
    // The arrow leaves from the corner of the first shown stretch (the archer when none is).
    const FloatPoint origin = flight.entry ? FloatPoint{static_cast<float>(flight.entry->X) * 100,
                                                        static_cast<float>(flight.entry->Y) * 100}
                                           : attacker->position;
    float latest = t;
    for (IGameObj* victim : extraTargets) {
        const float arrival =
            t + std::hypot(victim->position.x - origin.x, victim->position.y - origin.y) * kSecondsPerUnit;
        sum += PresentHit(CharacterKit::AsActor(victim), arrival, several);
        // The average is logged when the farthest victim is reached.
        latest = std::max(latest, arrival);
    }
    if (several && sum >= 1)
        AddLogMessage(AverageLine(sum / static_cast<std::int32_t>(extraTargets.size())), latest, 0);
}

bool PenetrationArrow::IsVisibleToPlayer() const
{
    if (!attacker || !map)
        return false;
    // Taken from the target's offset, the direction is right even if FaceTarget has not turned the
    // archer yet.
    const std::size_t direction = static_cast<std::size_t>(
        target ? VectorToDirection(static_cast<float>(target->cell.x - attacker->cell.x),
                                   static_cast<float>(target->cell.y - attacker->cell.y))
               : attacker->GetFacing());
    // Unlike the walk in Present, this one includes the archer's own cell.
    for (const CCell* cell = map->GetCell(attacker->cell.x, attacker->cell.y); cell; cell = cell->Neighbours[direction])
        if (Shown(cell))
            return true;
    return false;
}
