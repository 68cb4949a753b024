/*
 * Drops meteors around the declarer while Kanako strikes randomly chosen enemies of the whole
 * floor. Use queues the scene and hands the damage to DirectStrike with Kanako as the striker.
 * GatherTargets may name an enemy several times, which is why QueueHitLog applies each result at
 * once and delays just its display. The meteors are pure picture: where they land has no bearing
 * on who is hit.
 */
#include "items/cards/MeteoricOnbashira.h"

#include "engine/graphics/IKavraSpriteDraw.h"
#include "game/actors/CActor.h"
#include "game/actors/DamageResult.h"
#include "game/attacks/DamageFormulas.h"
#include "game/actors/ActorRunContext.h"
#include "game/commands/CCmdFade.h"
#include "game/commands/CCmdIdleAnim.h"
#include "game/commands/CCmdMoveLocation.h"
#include "game/commands/CCmdShakeCamera.h"
#include "game/commands/CCommandController.h"
#include "game/objects/CEffect.h"
#include "game/objects/CGameObjManager.h"
#include "game/turns/HitSteps.h"
#include "game/turns/IScreenEffect.h"
#include "items/cards/CardSteps.h"

#include <utility>

using namespace CardSteps;

namespace {

constexpr float kTilt = 0.6981317f;
// Each meteor stays visible 0.0333 s after its fall ends, so it does not vanish before touching
// down.
constexpr float kMeteoricOnbashiraFall = 0.4f, kShown = 0.4333333f;
constexpr FloatPoint kFrom{556.8f, -642.9f}, kTo{-27.6f, 36.9f};

// The meteors around the declarer: {start after t0, offset}.
constexpr struct {
    float at;
    FloatPoint offset;
} kMeteors[] = {{0.2666667f, {-27.6f, 36.9f}}, {0.1333333f, {362.4f, -130.1f}}, {0, {-463.6f, -103.1f}}};

// The bursts where a meteor lands: {frame (1/30 s), offset from its base, blend mode}.
constexpr struct {
    std::int16_t frame;
    FloatPoint offset;
    std::int32_t blend;
} kMeteoricOnbashiraBursts[] = {
    {12, {-16.7f, 17.9f}, Kavra::Graphics::kKaBlendScreen},    {13, {135.4f, 99.4f}, Kavra::Graphics::kKaBlendAdditive},
    {14, {-155.8f, -92.9f}, Kavra::Graphics::kKaBlendAdditive}, {15, {170.2f, -133.1f}, Kavra::Graphics::kKaBlendAdditive},
    {16, {-195.8f, 134.2f}, Kavra::Graphics::kKaBlendAdditive},
};

// The screen flashes red as the meteors land: {start after t0, mode, duration}; the red
// covers the floor quickly, then clears slowly.
constexpr std::uint32_t kFlashRed = 0xFFFF0000;
constexpr std::int32_t kFlashCurve = 3;
constexpr struct {
    float at;
    CCmdFade::Mode mode;
    float duration;
} kFlashes[] = {{0.4f, CCmdFade::FadeTo, 0.1f}, {0.9333333f, CCmdFade::FadeFrom, 0.366f}};

FloatPoint Plus(FloatPoint a, FloatPoint b) { return {a.x + b.x, a.y + b.y}; }

} // namespace

std::int32_t MeteoricOnbashira::CalcPower(CActor& striker, CActor&)
{
    // Half the base attack joins the roll before the booster's factor: base attack 20 and a roll
    // of 70 give 80, or 120 with the booster.
    const std::int32_t half = Damage::Round(0.5f * static_cast<float>(striker.status.baseAttack));
    const float factor = PartnerHasSpellBooster() ? 1.5f : 1.0f;
    return Damage::Round(static_cast<float>(Roll(striker, 60, 80) + half) * factor);
}

void MeteoricOnbashira::GatherTargets(std::vector<CActor*>& out, CActor& striker)
{
    std::vector<CActor*> pool;
    for (IGameObj* object = striker.Manager().First(kGameObjActor); object; object = CGameObjManager::Next(object))
        if (auto* actor = static_cast<CActor*>(object); actor->status.category == kActorEnemy)
            pool.push_back(actor);
    // Needed before the picks: with an empty pool the upper bound of the roll would be -1 and
    // there would be no entry to index.
    if (pool.empty())
        return;
    const std::int32_t picks = PartnerHasCardOrb() ? 6 : 3;
    // Drawn with replacement: one enemy can be picked more than once, and a lone enemy takes all 3
    // or 6 hits.
    for (std::int32_t i = 0; i < picks; ++i)
        out.push_back(pool[static_cast<std::size_t>(Roll(striker, 0, static_cast<std::int32_t>(pool.size()) - 1))]);
}

void MeteoricOnbashira::QueueHitLog(CCommandController& commands, const DamageResult& result, float time)
{
    auto* target = dynamic_cast<CActor*>(result.target);
    CActor* source = result.source;
    if (!target || !source)
        return;
    // Applied now, so that a second hit on the same enemy starts from what the first left.
    target->ApplyHitResult(result);
    HitSteps::AddDamageReactionSteps(commands, *target, time);
    // Reads the HP left by this very hit. An enemy with 90 HP struck twice for 45 goes idle after
    // the first and gets the death report on the second.
    if (target->status.hp == 0)
        QueueDeathReport(commands, *target, result, time);
    else
        commands.AddCommand(new CCmdIdleAnim(target, time + 0.3f));
    Log(commands, *source, Format("%sは%sに%dのダメージをあたえた。", source->GetName(), target->GetName(), result.lost),
        time, result.quietLog ? HitSteps::kQuietStyle : 0);
}

void MeteoricOnbashira::Use(CCommandController* commands, CActor* user, IItemImpl*, float t0)
{
    if (!commands || !user)
        return;
    // Null ends the card before any meteor, flash or hit is queued.
    CActor* kanako = BeginPartnerUse(*commands, *user, t0);
    if (!kanako)
        return;
    commands->AddCommand(new CCmdShakeCamera(kanako->run ? kanako->run->camera : nullptr, 80, 1.3f, 12, t0 + 0.4f));
    // The meteors are placed around the declarer, not Kanako. They land at t0 + 0.4, 0.5333 and
    // 0.6667, so the shake and the red flash begin with the first landing.
    for (const auto& meteor : kMeteors)
        QueueMeteor(*commands, *user, t0 + meteor.at, meteor.offset);
    if (IScreenEffect* screen = kanako->run ? kanako->run->screenEffect : nullptr)
        for (const auto& flash : kFlashes)
            commands->AddCommand(new CCmdFade(screen->Flash(), t0 + flash.at, flash.duration, flash.mode, kFlashCurve,
                                              false, kFlashRed));
    DirectStrike(*commands, *kanako, t0, 1.3f, "しかし、だれもいなかった。");
}

void MeteoricOnbashira::QueueMeteor(CCommandController& commands, CActor& actor, float time, FloatPoint offset)
{
    // Fixed when queued: if the actor moves before the meteor falls, the meteor does not follow.
    const FloatPoint base = Plus(actor.position, offset);
    Sound(commands, actor, 23, time);
    Sound(commands, actor, 18, time + kMeteoricOnbashiraFall);
    Sound(commands, actor, 18, time + 0.6f);
    // Two pictures share one path and one set of times, so they fly as a single meteor; if one
    // cannot be made, the other still falls.
    for (const auto& [id, scale] : {std::pair{239, 1.0f}, std::pair{238, 1.5f}}) {
        CEffect* effect = MakeEffect(actor, id, Plus(base, kFrom), scale, true);
        if (!effect)
            continue;
        effect->rotation = kTilt;
        effect->SetAnchor(0.5f, 0.9375f);
        effect->SetPriority(kPriorityAboveSorted);
        commands.AddCommand(new CCmdMoveLocation(effect, Plus(base, kFrom), Plus(base, kTo), time, time + kMeteoricOnbashiraFall));
        PlayBetween(commands, actor, effect, time, time + kShown);
    }
    for (const auto& burst : kMeteoricOnbashiraBursts) {
        CEffect* effect = MakeEffect(actor, 240, Plus(base, burst.offset), 4, true);
        if (!effect)
            continue;
        effect->SetAnchor(0.5f, 0.5f);
        effect->SetPriority(kPriorityAboveSorted);
        effect->blendMode = burst.blend;
        // Frames count from the start of the fall: frame 12 is 0.4 s, the landing itself, and
        // frame 16 about 0.533 s.
        CardSteps::PlayEffect(commands, effect, time + static_cast<float>(burst.frame) / 30.0f);
    }
}
