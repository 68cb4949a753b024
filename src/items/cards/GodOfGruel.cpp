/*
 * Has a partner, Kanako, serve a pot of food that restores the leader and the partners she can
 * reach to full HP. Use finds her, turns the camera to her, queues the pot's scene, and picks who
 * is healed. Heal works out each result at declaration but queues its application for the scene's
 * end, when the log lines also appear and the camera returns to the leader. If she cannot be
 * found, the card does nothing more than say so.
 */
#include "items/cards/GodOfGruel.h"

#include "dungeon/map/CDungeonMap.h"
#include "engine/graphics/IKavraSpriteDraw.h"
#include "game/actors/CActor.h"
#include "game/actors/DamageRequest.h"
#include "game/actors/DamageResult.h"
#include "game/commands/CCmdIdleAnim.h"
#include "game/commands/CCmdMoveLocation.h"
#include "game/commands/CCmdPlayAnim.h"
#include "game/commands/CCmdPlayOneShotEffect.h"
#include "game/commands/CCmdScaling.h"
#include "game/commands/CCmdSetAlpha.h"
#include "game/commands/CCommandController.h"
#include "game/objects/CEffect.h"
#include "game/turns/HitSteps.h"
#include "items/cards/CardSteps.h"

using namespace CardSteps;

namespace {

constexpr float kGodOfGruelEnd = 3.1333333f, kHealEffectAt = 1.3666667f;
constexpr float kPotFall = 0.2f, kPotLands = 0.4333333f, kPotSettled = 0.7f, kLidGone = 1.2333333f;
constexpr float kSteamStarts[] = {0.8666667f, 1.3666667f, 1.7333333f};
constexpr float kSteamLength = 0.9f;
constexpr float kPotDrop = 351.9f;

// The pot's small bounces after it lands: {time, height above its place}.
constexpr struct {
    // Each neighbouring pair of rows is one move, and negative heights are up. The first row must
    // match the moment the fall ends, and the last the moment the filled pot takes over.
    float time, height;
} kBounces[] = {{kPotLands, 0}, {0.5333333f, -28}, {0.6f, 0}, {0.65f, -9}, {kPotSettled, 0}};

} // namespace

void GodOfGruel::Use(CCommandController* commands, CActor* user, IItemImpl*, float t0)
{
    if (!commands || !user)
        return;
    QueueUserIdle(*commands, user, t0);
    CActor* kanako = FindPartner();
    if (!kanako) {
        Nothing(*commands, *user, t0);
        return;
    }
    // The map is looked up when the step runs, so the camera is moved only if she is on a floor by
    // then.
    UserStep(*commands, *kanako, t0, [](CActor& self) {
        if (CDungeonMap* map = MapOf(self))
            map->FollowActor(&self);
    });
    commands->AddCommand(new CCmdPlayAnim(kanako, kCardMotion, false, t0));
    QueuePot(*commands, *kanako, t0);
    const float end = t0 + kGodOfGruelEnd;
    commands->AddCommand(new CCmdIdleAnim(kanako, end));

    if (const CDungeonMap* map = MapOf(*kanako)) {
        // With the orb the sight test is dropped, and the heal reaches the whole party wherever it
        // stands on the floor.
        const bool orb = PartnerHasCardOrb();
        auto inSight = [map, kanako](const CActor& actor) {
            return map->IsInSightRange(kanako->cell, actor.cell, kanako->status.sightRange);
        };
        // The leader is healed whatever its HP; partners only while alive.
        if (auto* leader = dynamic_cast<CActor*>(map->Leader); leader && (orb || inSight(*leader)))
            Heal(*commands, *user, *leader, t0, end, true);
        for (IGameObj* slot : map->Partners) {
            auto* partner = dynamic_cast<CActor*>(slot);
            // Kanako is matched by pointer, so she is healed without a sight test on her own cell.
            // For the others, the tile's visibility decides only whether the healing effect is
            // drawn.
            if (partner && partner->status.hp != 0 && (orb || partner == kanako || inSight(*partner)))
                Heal(*commands, *user, *partner, t0, end,
                     partner == kanako || map->IsTileVisible(partner, partner->cell));
        }
    }
    QueueCameraToLeader(*commands, *kanako, end);
}

void GodOfGruel::QueuePot(CCommandController& commands, CActor& kanako, float t0)
{
    Sound(commands, kanako, 174, t0 + kPotLands);
    Sound(commands, kanako, 175, t0 + 1.0666667f);
    Sound(commands, kanako, 176, t0 + 1.7666667f);
    // The position is copied now, so the whole scene stays where she stood at declaration.
    const FloatPoint at = kanako.position;
    auto offset = [&at](float x, float y) { return FloatPoint{at.x + x, at.y + y}; };

    if (CEffect* shadow = MakeUserEffect(kanako, 268, {0, 73.3f}, 0.8f, true)) {
        commands.AddCommand(new CCmdScaling(shadow, {0.8f, 0.8f}, {1, 1}, t0, t0 + kGodOfGruelEnd));
        PlayBetween(commands, kanako, shadow, t0, t0 + kGodOfGruelEnd);
    }
    if (CEffect* pot = MakeUserEffect(kanako, 245, {0, -kPotDrop}, 1, true)) {
        commands.AddCommand(new CCmdMoveLocation(pot, offset(0, -kPotDrop), at, t0 + kPotFall, t0 + kPotLands));
        // Starts at 1 because each move needs the row before it: five rows make four moves, the
        // first rising 28 units between 0.4333 and 0.5333 s.
        for (std::size_t i = 1; i < std::size(kBounces); ++i)
            commands.AddCommand(new CCmdMoveLocation(pot, offset(0, kBounces[i - 1].height),
                                                     offset(0, kBounces[i].height), t0 + kBounces[i - 1].time,
                                                     t0 + kBounces[i].time));
        // The falling pot ends at kPotSettled, the very time the filled one and the lid appear in
        // its place, so the swap leaves no gap.
        PlayBetween(commands, kanako, pot, t0 + kPotFall, t0 + kPotSettled);
    }
    if (CEffect* filled = MakeUserEffect(kanako, 269, {}, 1, true)) {
        commands.AddCommand(new CCmdSetAlpha(filled, 255, 0, t0 + 2.6333333f, t0 + kGodOfGruelEnd));
        PlayBetween(commands, kanako, filled, t0 + kPotSettled, t0 + kGodOfGruelEnd);
    }
    if (CEffect* lid = MakeUserEffect(kanako, 267, {}, 1, true)) {
        commands.AddCommand(new CCmdMoveLocation(lid, at, offset(70, -220), t0 + kPotSettled, t0 + kLidGone));
        commands.AddCommand(new CCmdSetAlpha(lid, 255, 0, t0 + kPotSettled, t0 + kLidGone));
        PlayBetween(commands, kanako, lid, t0 + kPotSettled, t0 + kLidGone);
    }
    // The puffs overlap, the first lasting until about 1.77 s and the second starting at 1.37 s,
    // so each needs an effect of its own.
    for (const float start : kSteamStarts)
        if (CEffect* steam = MakeUserEffect(kanako, 270, {0, -40}, 1, true)) {
            commands.AddCommand(new CCmdMoveLocation(steam, offset(0, -40), offset(0, -140), t0 + start,
                                                     t0 + start + kSteamLength));
            commands.AddCommand(new CCmdSetAlpha(steam, 255, 0, t0 + start, t0 + start + kSteamLength));
            PlayBetween(commands, kanako, steam, t0 + start, t0 + start + kSteamLength);
        }
    CardSteps::PlayEffect(commands, MakeUserEffect(kanako, 247, {0, 4.3f}, 2.5f, true), t0 + kSteamStarts[0]);
}

void GodOfGruel::Heal(CCommandController& commands, CActor& user, CActor& actor, float t0, float end, bool shown)
{
    DamageRequest request;
    request.source = &user;
    request.target = &actor;
    request.hitKind = kCardHitKind;
    request.damageKind = 2;
    request.stat = 1;
    // Exactly the missing HP, measured at declaration: 35 of 80 gives 45, and full HP gives 0.
    request.gained = actor.status.GetMaxHp() - actor.status.hp;
    DamageResult result;
    result.attackTypeId = static_cast<std::int16_t>(AttackTypeId());
    result.hit = 1;
    // Has to come before the apply step is queued, as it completes the result that step will use.
    actor.ReceiveHit(result, request);
    HitSteps::AddApplyStep(commands, actor, result, end);
    Log(commands, actor, Format("%sは、体力が全回復した！", actor.GetName()), end);
    // Only the visual effect depends on this; the heal and its log line are already queued.
    if (!shown)
        return;
    if (CEffect* cure = HitSteps::CreateCellEffect(actor.Manager(), 246, actor.cell, {1.5f, 1.5f}, {50, 20})) {
        cure->blendMode = Kavra::Graphics::kKaBlendScreen;
        commands.AddCommand(new CCmdPlayOneShotEffect(cure, t0 + kHealEffectAt));
    }
}
