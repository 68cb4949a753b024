/*
 * Picks random cells around a centre and queues a volley of shots that climb from the thrower and
 * drop on them. A caller gathers cells with CollectCellsInDiamond, passes them to PickRandomCells
 * and hands the strikes to QueueRainDropEffects, which writes the landing time back for occupied
 * cells. Nothing here deals damage: the caller builds its hits on the strikes and the returned end
 * time. The map supplies the randomness, for the shuffle as well as for shot size and flash angle.
 */
#include "items/cards/RainStrike.h"

#include "dungeon/map/CCell.h"
#include "dungeon/map/CDungeonMap.h"
#include "engine/graphics/IKavraSpriteDraw.h"
#include "engine/random/IKavraRandomGenerator.h"
#include "game/actors/CActor.h"
#include "game/commands/CCmdAnim.h"
#include "game/commands/CCmdPlayEffect.h"
#include "game/commands/CCmdPlayOneShotEffect.h"
#include "game/commands/CCmdSetVisibility.h"
#include "game/commands/CCommandController.h"
#include "game/objects/CEffect.h"
#include "game/objects/CGameObjManager.h"
#include "game/turns/HitSteps.h"
#include "items/cards/CardSteps.h"

#include <cstdlib>
#include <numeric>

namespace Rain {
namespace {

constexpr std::int32_t kImpact = 231, kShot = 232, kFlash = 233; // Keroburn, Keroring, Keroslash
constexpr std::int32_t kThrowSe = 179, kLandSe = 180;
constexpr float kThrowSeAt = 0.0333333f;
constexpr float kLandSeAt[] = {1.4333333f, 1.5f, 1.7666667f, 1.8333333f, kLength};
// With twenty strikes the last shot starts at 19 / 30 = 0.633 s and lands 1.4 s later at 2.033 s,
// just inside kLength; a larger gap or kMaxStrikes would outrun the end time.
constexpr float kShotGap = 1.0f / 30.0f;
constexpr float kRise = 0.7f, kFall = 1.4f;
// The shot leaves above the thrower's head and climbs out of sight before it falls.
constexpr FloatPoint kShotStart{-42.5f, -143.5f};
constexpr float kClimb = 450.0f;
constexpr float kMaxTurn = 6.108652f; // 350 degrees

/// One shot: up from the thrower, then down onto the cell's point.
void QueueShot(CCommandController& commands, CActor& thrower, FloatPoint source, const CCell& cell, float scale,
               float start)
{
    const FloatPoint from{source.x + kShotStart.x, source.y + kShotStart.y};
    const FloatPoint to{static_cast<float>(cell.X) * CDungeonMap::kCellSize + 50.0f,
                        static_cast<float>(cell.Y) * CDungeonMap::kCellSize + 40.0f};
    CEffect* shot = CardSteps::MakeEffect(thrower, kShot, from, scale, true);
    if (!shot)
        return;
    shot->SetAnchor(0.5f, 0.5f);
    shot->blendMode = Kavra::Graphics::kKaBlendScreen;
    CCmdAnim* path = CardSteps::KeyedFrom(shot, from, scale, start);
    path->AddKey(CardSteps::AnimKey(CCmdAnim::Y, CCmdAnim::Linear, -kClimb, 0, kRise));
    path->AddKey(CardSteps::AnimKey(CCmdAnim::X, CCmdAnim::Linear, to.x - from.x, kRise, kFall));
    // Each key holds a distance, not a position: after the climb the shot is at from.y - 450, so
    // the fall must cover to.y - from.y + 450. With from.y 100 and to.y 300 that is 650.
    path->AddKey(CardSteps::AnimKey(CCmdAnim::Y, CCmdAnim::Linear, to.y - (from.y - kClimb), kRise, kFall));
    commands.AddCommand(new CCmdSetVisibility(shot, true, start));
    commands.AddCommand(new CCmdPlayEffect(&thrower.Manager(), shot, nullptr, false, start, start + kFall));
    commands.AddCommand(path);
}

void QueueCellEffect(CCommandController& commands, CActor& thrower, std::int32_t id, const CCell& cell,
                     FloatPoint scale, FloatPoint centre, FloatPoint anchor, float rotation, float time)
{
    CEffect* effect = HitSteps::CreateCellEffect(thrower.Manager(), id, {cell.X, cell.Y}, scale, centre);
    if (!effect)
        return;
    effect->SetAnchor(anchor.x, anchor.y);
    effect->SetPriority(kPriorityTop);
    effect->blendMode = Kavra::Graphics::kKaBlendScreen;
    effect->rotation = rotation;
    commands.AddCommand(new CCmdPlayOneShotEffect(effect, time));
}

} // namespace

// Scans the square of side 2r + 1 and keeps the diamond inside it: r = 3 gives up to 25 cells of
// 49. Positions where GetCell returns null are skipped.
void CollectCellsInDiamond(std::vector<CCell*>& out, const CDungeonMap& map, GridPoint centre, std::int32_t r)
{
    for (std::int32_t dy = -r; dy <= r; ++dy)
        for (std::int32_t dx = -r; dx <= r; ++dx)
            if (std::abs(dx) + std::abs(dy) <= r)
                if (CCell* cell = map.GetCell(centre.x + dx, centre.y + dy))
                    out.push_back(cell);
}

// Shuffles the whole list before the cut at twenty, so the picks do not favour the top rows. The
// caller's cells are left in the shuffled order, and the cap counts this call's picks, not what
// out already holds.
void PickRandomCells(std::vector<RainStrike>& out, std::vector<CCell*>& cells, const CDungeonMap& map)
{
    std::vector<std::int32_t> order(cells.size());
    std::iota(order.begin(), order.end(), 0);
    map.ShuffleIndices(order);
    std::vector<CCell*> shuffled;
    shuffled.reserve(cells.size());
    for (const std::int32_t index : order)
        shuffled.push_back(cells[static_cast<std::size_t>(index)]);
    cells = std::move(shuffled);
    for (std::size_t i = 0; i < cells.size() && i < kMaxStrikes; ++i)
        out.push_back({cells[i], 0.0f});
}

float QueueRainDropEffects(CCommandController& commands, CActor& thrower, FloatPoint source,
                           std::vector<RainStrike>& strikes, float t)
{
    CardSteps::Sound(commands, thrower, kThrowSe, t + kThrowSeAt);
    for (const float at : kLandSeAt)
        CardSteps::Sound(commands, thrower, kLandSe, t + at);
    const CDungeonMap* map = CardSteps::MapOf(thrower);
    if (!map)
        return t + kLength;
    Kavra::Random::IKavraRandomGenerator& random = map->Random();
    for (std::size_t k = 0; k < strikes.size(); ++k) {
        RainStrike& strike = strikes[k];
        if (!strike.cell)
            continue;
        // The start follows the index k, so a strike without a cell leaves a gap in the rhythm
        // instead of moving later shots forward.
        const float e = t + static_cast<float>(k) * kShotGap;
        QueueShot(commands, thrower, source, *strike.cell, random.NextFloatRange(0.5f, 1.7f), e);
        QueueCellEffect(commands, thrower, kImpact, *strike.cell, {4.5f, 4.5f}, {50, 40}, {0.5f, 0.90625f}, 0,
                        e + kFall);
        // Occupancy is read now, while queueing, not when the shot lands; an empty cell keeps its
        // hitTime and gets only the impact.
        if (strike.cell->Occupant(kGameObjActor)) {
            QueueCellEffect(commands, thrower, kFlash, *strike.cell, {2, 2}, {50, 30}, {0.5f, 0.5f},
                            random.NextFloatRange(0, kMaxTurn), e + kFall);
            strike.hitTime = e + kFall;
        }
    }
    return t + kLength;
}

} // namespace Rain
