/*
 * Drops a timed rain of pillars around Kanako and strikes the enemies near her. Use obtains her
 * through BeginPartnerUse, then queues the camera shake, the rain and the strike separately, each
 * at its own offset from the same start. The rain is driven by constant tables of frames and
 * offsets and has no part in choosing targets, which GatherTargets does from the map.
 */
#include "items/cards/ExpandedOnbashira.h"

#include "dungeon/map/CDungeonMap.h"
#include "game/actors/CActor.h"
#include "game/commands/CCmdMoveLocation.h"
#include "game/commands/CCmdShakeCamera.h"
#include "game/commands/CCommandController.h"
#include "game/objects/CEffect.h"
#include "game/attacks/DamageFormulas.h"
#include "items/cards/CardSteps.h"

using namespace CardSteps;

namespace {

constexpr float kFrame = 1.0f / 30.0f;

// One pillar: shown from frame first - 1 to frame last (1/30 s from the rain's start) while it
// falls from (x0, y0) to (x1, y1), offsets from Kanako's drawn position.
struct Pillar {
    // Frames count from 1. A pillar with first 1 and last 5 is shown from 0 to 5/30 s.
    std::int16_t first, last;
    float x0, y0, x1, y1;
};
// Goes row by row with the burst table below, so a pillar that is moved or retimed needs the same
// change there.
constexpr Pillar kPillars[] = {
    {1, 5, 52, -231.2f, 52, 50.5f},      {1, 5, -427, -337.2f, -427, -55.5f},  {2, 6, 310, -520.2f, 310, -238.5f},
    {3, 7, -180, -610.2f, -180, -328.5f}, {4, 8, 455, -300.2f, 455, -18.5f},   {5, 9, -599, -365.2f, -599, -83.5f},
    {6, 10, -350, -150.2f, -350, 131.5f}, {7, 11, 120, -680, 120, -398.3f},    {8, 12, 560, -480.2f, 560, -198.5f},
    {9, 13, -259, 283, -270, 217.5f},     {10, 14, -40, -20.2f, -40, 261.5f},  {11, 15, -520, -250.2f, -520, 31.5f},
    {11, 15, 380, -120.2f, 380, 161.5f},  {12, 16, -150, -420.2f, -150, -138.5f}, {13, 17, 250, -5.2f, 250, 276.5f},
    {14, 18, -470, -540.2f, -470, -258.5f}, {14, 18, 20, -560.2f, 20, -278.5f}, {15, 19, -300, -180.2f, -300, 101.5f},
    {15, 19, 174, -363.2f, 174, -81.5f},
};
// One impact where a pillar lands: {frame, x, y} from the rain's start and Kanako's position.
struct Burst {
    std::int16_t frame;
    float x, y;
};
constexpr Burst kExpandedOnbashiraBursts[] = {
    {5, 63, 116},      {5, -416, 10},     {6, 321, -173},    {7, -169, -263},  {8, 466, 47},
    {9, -588, -18},    {10, -339, 197},   {11, 131, -332.8f}, {12, 571, -133},  {13, -259, 283},
    {14, -29, 327},    {15, -509, 97},    {15, 391, 227},    {16, -139, -73},  {17, 261, 342},
    {18, -459, -193},  {18, 31, -213},    {19, -289, 167},   {19, 185, -16},
};
// The first sound falls on the first landing, frame 5, and the others follow every second frame up
// to frame 17. They are not tied to single pillars.
constexpr float kSoundTimes[] = {0.1666667f, 0.2333333f, 0.3f, 0.3666667f, 0.4333333f, 0.5f, 0.5666667f};

} // namespace

std::int32_t ExpandedOnbashira::CalcPower(CActor& striker, CActor&)
{
    // The two bonuses add up instead of multiplying, so both together give 2.5 and not 3. A roll
    // of 50 with base attack 40 makes 60, and 150 with both.
    float factor = PartnerHasCardOrb() ? 2.0f : 1.0f;
    if (PartnerHasSpellBooster())
        factor += 0.5f;
    const float base = static_cast<float>(Roll(striker, 40, 60)) + 0.25f * static_cast<float>(striker.status.baseAttack);
    // Rounded once at the end, so the quarter of the attack keeps its fraction until then.
    return Damage::Round(base * factor);
}

void ExpandedOnbashira::GatherTargets(std::vector<CActor*>& out, CActor& striker)
{
    const CDungeonMap* map = MapOf(striker);
    if (!map)
        return;
    std::vector<IGameObj*> nearby;
    map->CollectNearbyActors(nearby, &striker);
    // The cast drops whatever is not an actor, and the category test then leaves neutral
    // characters and allies out.
    for (IGameObj* object : nearby)
        if (auto* actor = dynamic_cast<CActor*>(object); actor && actor->status.category == kActorEnemy)
            out.push_back(actor);
}

void ExpandedOnbashira::Use(CCommandController* commands, CActor* user, IItemImpl*, float t0)
{
    if (!commands || !user)
        return;
    CActor* kanako = BeginPartnerUse(*commands, *user, t0);
    if (!kanako)
        return;
    commands->AddCommand(new CCmdShakeCamera(kanako->run ? kanako->run->camera : nullptr, 80, 1.566f, 12, t0 + 0.3333333f));
    // The last impact, at frame 19 of the rain, comes 0.9 s after t0.
    QueueOnbashiraRain(*commands, *kanako, t0 + 0.2666667f);
    DirectStrike(*commands, *kanako, t0, 1.3f, "しかし、だれもいなかった。");
}

void ExpandedOnbashira::QueueOnbashiraRain(CCommandController& commands, CActor& kanako, float time)
{
    for (const float at : kSoundTimes)
        Sound(commands, kanako, 107, time + at);
    // Taken once when the rain is queued, so pillars fall around this spot even if Kanako moves
    // later. The move command gets absolute positions, while MakeUserEffect is given the bare
    // offsets.
    const FloatPoint origin = kanako.position;
    auto offset = [&origin](float x, float y) { return FloatPoint{origin.x + x, origin.y + y}; };
    for (const Pillar& pillar : kPillars) {
        CEffect* effect = MakeUserEffect(kanako, 210, {pillar.x0, pillar.y0}, 1, true);
        // Only this pillar is lost; its burst is made separately below and still plays.
        if (!effect)
            continue;
        effect->SetAnchor(0.5f, 0.5f);
        effect->SetPriority(kPriorityAboveSorted);
        const float from = time + static_cast<float>(pillar.first - 1) * kFrame;
        const float to = time + static_cast<float>(pillar.last) * kFrame;
        commands.AddCommand(new CCmdMoveLocation(effect, offset(pillar.x0, pillar.y0), offset(pillar.x1, pillar.y1),
                                                 from, to));
        PlayBetween(commands, kanako, effect, from, to);
    }
    for (const Burst& burst : kExpandedOnbashiraBursts) {
        CEffect* effect = MakeUserEffect(kanako, 275, {burst.x, burst.y}, 1.5f, true);
        if (!effect)
            continue;
        effect->SetAnchor(0.5f, 0.84375f);
        effect->SetPriority(kPriorityAboveSorted);
        // Qualified because the card classes have a PlayEffect member of their own, which an
        // unqualified call would find first.
        CardSteps::PlayEffect(commands, effect, time + static_cast<float>(burst.frame) * kFrame);
    }
}
