/*
 * Drops a rain of stars around the striker and settles the damage of the attack. PlayEffect queues
 * the pictures, shakes and sounds and returns how long they last; the cells it rolls stay local to
 * it and play no part in who is hit. CalcPower makes a fresh roll on each call, and ApplyHits
 * passes the targets on unchanged but may swap the striker.
 */
#include "items/cards/GuestStarOfMidday.h"

#include "dungeon/map/CDungeonMap.h"
#include "engine/graphics/IKavraSpriteDraw.h"
#include "game/actors/CActor.h"
#include "game/commands/CCmdPlayOneShotEffect.h"
#include "game/commands/CCmdShakeCamera.h"
#include "game/commands/CCommandController.h"
#include "game/objects/CEffect.h"
#include "game/turns/HitSteps.h"
#include "items/cards/CardSteps.h"

using namespace CardSteps;

namespace {

struct StarRange {
    std::int32_t x0, y0, x1, y1;
};
// Cell offsets from the striker where the stars fall, used three times over.
constexpr StarRange kStarRanges[] = {{-5, -2, -3, 0}, {3, 0, 5, 2}, {2, -3, 4, -1}, {-1, 0, 1, 2}, {-6, 0, -4, 2}, {-2, -1, 0, 1}};
constexpr std::int32_t kRounds = 3;

void StarEffect(CCommandController& commands, CActor& striker, std::int32_t id, GridPoint cell, FloatPoint scale,
                FloatPoint anchor, FloatPoint centre, float time)
{
    CEffect* effect = HitSteps::CreateCellEffect(striker.Manager(), id, cell, scale, centre);
    if (!effect)
        return;
    effect->SetAnchor(anchor.x, anchor.y);
    effect->SetPriority(kPriorityAboveSorted);
    effect->blendMode = Kavra::Graphics::kKaBlendScreen;
    commands.AddCommand(new CCmdPlayOneShotEffect(effect, time));
}

} // namespace

std::int32_t GuestStarOfMidday::CalcPower(CActor& striker, CActor&) { return Roll(striker, 30, 50); }

void GuestStarOfMidday::ApplyHits(std::vector<DamageResult>& out, CActor& striker, const std::vector<CActor*>& targets)
{
    const CDungeonMap* map = MapOf(striker);
    // Without a map or a leader, or with a leader that is not a CActor, this is null and the
    // original striker keeps the hits.
    auto* leader = map ? dynamic_cast<CActor*>(map->Leader) : nullptr;
    CAttackCardImpl::ApplyHits(out, leader ? *leader : striker, targets);
}

float GuestStarOfMidday::PlayEffect(CCommandController& commands, CActor& striker, float t)
{
    float time = t;
    for (std::int32_t round = 0; round < kRounds; ++round)
        for (const StarRange& range : kStarRanges) {
            // The braces fix the order of the rolls, x before y. The range {3, 0, 5, 2} gives a
            // cell 3 to 5 away in x and 0 to 2 in y.
            const GridPoint cell{striker.cell.x + Roll(striker, range.x0, range.x1),
                                 striker.cell.y + Roll(striker, range.y0, range.y1)};
            StarEffect(commands, striker, 230, cell, {1, 6}, {0.5f, 1.0f}, {50, 75}, time);
            time += 0.022223f;
            StarEffect(commands, striker, 236, cell, {2, 2}, {0.5f, 0.85f}, {50, 50}, time);
            StarEffect(commands, striker, 229, cell, {4, 4}, {0.5f, 0.5f}, {50, 50}, time);
            commands.AddCommand(new CCmdShakeCamera(striker.run ? striker.run->camera : nullptr, 20, 0.4f,
                                                    Roll(striker, 4, 5), time));
            Sound(commands, striker, 18, t);
            // A gap of 0.02 to 0.06 s on top of the fixed 0.022223 s: eighteen stars take about
            // 0.76 to 1.48 s, the length returned.
            time += static_cast<float>(Roll(striker, 2, 6)) * 0.01f;
        }
    return time - t;
}
