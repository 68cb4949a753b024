/*
 * Sends seven glowing orbs round Reimu and then strikes. QueueFantasticSealingEffect creates the
 * effects at once and queues one small call per step of the flight, each placing the whole set of
 * orbs from a radius and an angle worked out beforehand. It returns the length of the flight, the
 * same constant that GetEffectDelay reports, and Use relies on that to end the partner's turn
 * after the hits. PlayEffect is just the card's way into this free function.
 */
#include "items/cards/FantasticSealing.h"

#include "dungeon/map/CDungeonMap.h"
#include "engine/graphics/IKavraSpriteDraw.h"
#include "game/commands/DeferredCall.h"
#include "game/actors/CActor.h"
#include "game/attacks/DamageFormulas.h"
#include "game/commands/CCmdCallFunction.h"
#include "game/commands/CCmdPlayOneShotEffect.h"
#include "game/commands/CCommandController.h"
#include "game/commands/GameObjHandle.h"
#include "game/objects/CEffect.h"
#include "game/objects/CGameObjManager.h"
#include "game/turns/HitSteps.h"
#include "items/cards/CardSteps.h"

#include <array>
#include <cmath>
#include <vector>

using namespace CardSteps;

namespace {

constexpr std::int32_t kOrbEffect = 170, kCircleEffect = 171, kOrbSe = 159;
constexpr std::int32_t kOrbs = 7;
constexpr std::int32_t kSteps = 128;
constexpr float kStepsPerSecond = 64.0f;
// Reimu waits this long after the orbs' hits before she idles and the camera returns.
constexpr float kAfterHits = 0.3f;

// The orbs' colours (blue, green, red, as effects are tinted): a rainbow of seven.
constexpr std::uint8_t kOrbTints[kOrbs][3] = {{80, 80, 255},  {60, 170, 255}, {80, 240, 255}, {90, 255, 110},
                                              {255, 220, 90}, {255, 120, 70}, {255, 90, 200}};

// The circle's radius: keyframes (seconds after the start, units), eased quadratically in each span.
struct RadiusKey {
    float time, radius;
};
// Times must rise strictly, since RadiusAt divides by the length of each span.
constexpr RadiusKey kRadiusKeys[] = {{0.0f, 0.0f}, {0.6666667f, 150.0f}, {1.3333333f, 60.0f}, {2.0f, 700.0f}};

float RadiusAt(float seconds)
{
    for (std::size_t i = 1; i < std::size(kRadiusKeys); ++i) {
        const RadiusKey& from = kRadiusKeys[i - 1];
        const RadiusKey& to = kRadiusKeys[i];
        if (seconds <= to.time) {
            // Squaring the fraction makes each span start slowly and end fast. At 1.0 s the second
            // span is half done, so the radius is 150 - 90 * 0.25 = 127.5.
            const float f = (seconds - from.time) / (to.time - from.time);
            return from.radius + (to.radius - from.radius) * f * f;
        }
    }
    return kRadiusKeys[std::size(kRadiusKeys) - 1].radius;
}

/// The orbs' spin (degrees) at a step: a smoothstep to two turns, then ten degrees a step.
float SpinAt(std::int32_t step)
{
    // The smoothstep slows down towards its end, so it is left at step 110, where the spin goes on
    // at a constant rate.
    if (step <= 109) {
        const float f = static_cast<float>(step) / static_cast<float>(kSteps);
        return 720.0f * f * f * (3.0f - 2.0f * f);
    }
    // 681.2897 is the value the smoothstep itself would have at step 110, so the angle does not
    // jump: step 109 gives about 677.1 and step 127 gives 851.29. It has to be worked out again if
    // kSteps, the two turns or the changeover step change.
    return static_cast<float>(step - 110) * 10.0f + 681.2897f;
}

// Creates the effect at the caster's current cell with equal scale on both axes. A failed creation
// comes back as null, which callers must test.
CEffect* CasterEffect(CActor& caster, std::int32_t id, FloatPoint centre, float scale, std::int32_t blend)
{
    CEffect* effect = HitSteps::CreateCellEffect(caster.Manager(), id, caster.cell, {scale, scale}, centre);
    if (effect)
        effect->blendMode = blend;
    return effect;
}

} // namespace

float QueueFantasticSealingEffect(CActor& caster, CCommandController& commands, float t)
{
    constexpr FloatPoint kOrbCentre{50, 30};
    if (CEffect* circle = CasterEffect(caster, kCircleEffect, {50, 5}, 8.0f, Kavra::Graphics::kKaBlendScreen)) {
        circle->SetPriority(kPriorityAboveSorted);
        commands.AddCommand(new CCmdPlayOneShotEffect(circle, t));
    }
    CDungeonMap* map = MapOf(caster);
    IFloorMapHost* host = map ? &map->Host() : nullptr;
    // Each orb, then its wider and fainter glow.
    std::vector<GameObjHandle> orbs;
    // Fills the list in pairs: index 2k is orb k and 2k + 1 its glow. The queued steps depend on
    // this order.
    for (std::int32_t k = 0; k < kOrbs; ++k)
        for (const bool glow : {false, true}) {
            CEffect* orb = CasterEffect(caster, kOrbEffect, kOrbCentre, glow ? 3.0f : 2.0f, Kavra::Graphics::kKaBlendAdditive);
            if (!orb) {
                // An empty handle keeps the place in the list, so the orbs after it still get
                // their own angles.
                orbs.emplace_back();
                continue;
            }
            std::copy_n(kOrbTints[k], 3, orb->tint);
            if (glow)
                orb->alpha = 128;
            orbs.emplace_back(host, orb);
            commands.AddCommand(new CCmdPlayOneShotEffect(orb, t));
        }
    Sound(commands, caster, kOrbSe, t);
    // Fixed when the flight is queued: the orbs circle this point and do not follow the caster if
    // she moves.
    const FloatPoint around{static_cast<float>(caster.cell.x) * CDungeonMap::kCellSize + kOrbCentre.x,
                            static_cast<float>(caster.cell.y) * CDungeonMap::kCellSize + kOrbCentre.y};
    for (std::int32_t i = 0; i < kSteps; ++i) {
        const float seconds = static_cast<float>(i) / kStepsPerSecond;
        const float radius = RadiusAt(seconds);
        const float spin = SpinAt(i);
        // Everything is captured by value, because the call runs after this function has returned.
        // The handles are looked up again at each step, and an orb that no longer exists is passed
        // over.
        commands.AddCommand(new CCmdCallFunction(new DeferredCall([orbs, around, radius, spin] {
            for (std::size_t n = 0; n < orbs.size(); ++n) {
                IGameObj* orb = orbs[n].Get();
                if (!orb)
                    continue;
                // The integer division gives an orb and its glow the same angle. Indices 4 and 5
                // are both orb 2, about 102.9 degrees ahead of orb 0.
                const float degrees = static_cast<float>(n / 2) * 360.0f / kOrbs + spin;
                const float radians = degrees * 3.14159265f / 180.0f;
                orb->SetPosition(around.x + radius * std::cos(radians), around.y + radius * std::sin(radians));
            }
        }), t + seconds));
    }
    // Longer than the last queued step by about 0.15 s, during which no further move is queued.
    // The radius has reached about 670 by then, not the full 700 of the last key.
    return FantasticSealing::kSealingLength;
}

FantasticSealing::FantasticSealing() : CFriendCardImpl(kFriendReimu) {}

std::int32_t FantasticSealing::CalcPower(CActor& striker, CActor&)
{
    std::int32_t r = Roll(striker, 30, 50);
    if (PartnerHasCardOrb())
        r *= 2;
    // Uses the striker's attack power, not the base attack. With a power of 40 and a roll of 40
    // the sum is 50, or 90 with the orb, since only the roll is doubled; the booster then makes
    // that 135.
    const std::int32_t h = Damage::Round(0.25f * static_cast<float>(striker.GetAttackPower()));
    const std::int32_t power = r + h;
    return PartnerHasSpellBooster() ? Damage::Round(static_cast<float>(power) * 1.5f) : power;
}

float FantasticSealing::PlayEffect(CCommandController& commands, CActor& striker, float time)
{
    return QueueFantasticSealingEffect(striker, commands, time);
}

void FantasticSealing::Use(CCommandController* commands, CActor* user, IItemImpl*, float t0)
{
    if (!commands || !user)
        return;
    CActor* reimu = BeginPartnerUse(*commands, *user, t0);
    if (!reimu)
        return;
    Strike(*commands, *reimu, t0);
    // Adds up the hit delay, the flight and the pause after the hits, so a change in the flight's
    // length moves the end of the turn with it.
    EndPartnerUse(*commands, t0 + GetHitDelay() + GetEffectDelay() + kAfterHits);
}

