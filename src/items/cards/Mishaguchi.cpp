/*
 * Plays a curse scene on the view around Suwako, then strikes down a short list of ordinary
 * enemies when it ends. Use queues the scene, resets the member list and its limit, and calls
 * Strike; the target list is filled through GatherTargets and InsertNearEnemy, and Use reads it
 * back afterwards to write one line per victim. No damage is dealt: QueueHitLog turns each result
 * into a death record for the turn loop. Times are seconds added to t0, so the sounds, pictures
 * and strike stay in step only while their offsets agree.
 */
#include "items/cards/Mishaguchi.h"

#include "dungeon/map/CDungeonMap.h"
#include "engine/graphics/IKavraSpriteDraw.h"
#include "engine/random/IKavraRandomGenerator.h"
#include "game/actors/CActor.h"
#include "game/actors/DamageResult.h"
#include "game/actors/DeadInfo.h"
#include "game/commands/CCmdAnim.h"
#include "game/commands/CCmdPlayEffect.h"
#include "game/commands/CCmdSetAlpha.h"
#include "game/commands/CCmdSetVisibility.h"
#include "game/commands/CCommandController.h"
#include "game/objects/CEffect.h"
#include "game/objects/CGameObjManager.h"
#include "game/actors/ITurnHooks.h"
#include "items/cards/CardSteps.h"

#include <algorithm>
#include <utility>

using namespace CardSteps;

namespace {

constexpr std::int32_t kTint = 276, kBackground = 312, kSnake = 313, kSmoke = 314, kEye = 315, kSlash = 233;
constexpr std::int32_t kCallSe = 186, kSlashSe = 187;
// Offsets from t0, placed within the stretch in which the random slashes of QueueScene start.
constexpr float kSlashSeAt[] = {3.2f, 3.3666667f, 3.6333333f, 3.8333333f};
// The strike, the victims' lines and the end of the partner's use share this moment; the second
// veil of QueueScene starts at the same offset, so change both together.
constexpr float kMishaguchiEnd = 4.1666667f;
constexpr std::int32_t kCurseKind = 6;
const char* const kCursed = "%sは、たたられた！";
const char* const kNobody = "しかし、だれもいなかった。";
constexpr FloatPoint kViewCentre{640, 360};

/// An effect shown over the view from `from` to `to`, moved, scaled and turned by keys: it
/// glides by `glide` and grows to `grow` times its scale over `keysEnd` seconds.
void Moving(CCommandController& commands, CActor& suwako, std::int32_t id, FloatPoint at, float scale,
            FloatPoint glide, float grow, float turn, float from, float to, float keysEnd)
{
    CEffect* effect = MakeEffect(suwako, id, at, scale, true);
    if (!effect)
        return;
    effect->blendMode = Kavra::Graphics::kKaBlendScreen;
    // The key times count from the effect's start, not from t0: an eye is shown for 0.2333333
    // seconds and its keys last just as long.
    CCmdAnim* keys = KeyedFrom(effect, at, scale, from);
    keys->AddKey(AnimKey(CCmdAnim::X, CCmdAnim::EaseOut, glide.x, 0, keysEnd));
    keys->AddKey(AnimKey(CCmdAnim::Y, CCmdAnim::EaseOut, glide.y, 0, keysEnd));
    // Scale keys carry the change, not the final value. An eye of scale 2 with grow 10 gets 2 * 9
    // = 18 and ends at 20; a snake with grow 1 gets 0 and keeps its size.
    keys->AddKey(AnimKey(CCmdAnim::ScaleX, CCmdAnim::EaseIn, scale * (grow - 1), 0, keysEnd));
    keys->AddKey(AnimKey(CCmdAnim::ScaleY, CCmdAnim::EaseIn, scale * (grow - 1), 0, keysEnd));
    keys->AddKey(AnimKey(CCmdAnim::Rotation, CCmdAnim::Linear, turn, 0, keysEnd));
    commands.AddCommand(new CCmdSetVisibility(effect, true, from));
    commands.AddCommand(new CCmdPlayEffect(&suwako.Manager(), effect, nullptr, false, from, to));
    commands.AddCommand(keys);
}

/// The red veil over the whole view, faded in and out.
void Tint(CCommandController& commands, CActor& suwako, FloatPoint centre, float from, float to)
{
    CEffect* tint = MakeEffect(suwako, kTint, centre, 1, true);
    if (!tint)
        return;
    tint->SetScale(20.02f, 11.27f);
    // Starts fully transparent, so that the veil doesn't flash at full strength before the first
    // fade sets in.
    tint->alpha = 0;
    // A third of the showing time at most, so the fade in is over before the fade out starts. The
    // first veil lasts 4.2333333 seconds and fades for 0.5; the closing one lasts 0.5 and fades
    // for about 0.167.
    const float fade = std::min(0.5f, (to - from) / 3);
    commands.AddCommand(new CCmdSetVisibility(tint, true, from));
    commands.AddCommand(new CCmdPlayEffect(&suwako.Manager(), tint, nullptr, false, from, to));
    commands.AddCommand(new CCmdSetAlpha(tint, 0, 160, from, from + fade));
    commands.AddCommand(new CCmdSetAlpha(tint, 160, 0, to - fade, to));
}

} // namespace

void Mishaguchi::Use(CCommandController* commands, CActor* user, IItemImpl*, float t0)
{
    if (!commands || !user)
        return;
    // A null partner ends the use here, before the scene, the strike or any line is queued.
    CActor* suwako = BeginPartnerUse(*commands, *user, t0);
    if (!suwako)
        return;
    QueueScene(*commands, *suwako, t0);
    const float end = t0 + kMishaguchiEnd;
    // Must be set before Strike, because InsertNearEnemy compares the list's length with it.
    maxTargets = PartnerHasCardOrb() ? 6 : 3;
    // The list is a member and keeps the victims of an earlier use. Left in place, they would take
    // up room in the list, be struck again through stale pointers and hide the line for an empty
    // floor.
    nearEnemies.clear();
    Strike(*commands, *user, end);
    // Strike has filled the list by now. Exactly one of the two outcomes is logged: the nobody
    // line, or one line for each listed enemy.
    if (nearEnemies.empty())
        Log(*commands, *user, kNobody, end);
    for (const NearEnemy& enemy : nearEnemies)
        Log(*commands, *user, Format(kCursed, enemy.actor->GetName()), end);
    EndPartnerUse(*commands, end);
}

void Mishaguchi::QueueScene(CCommandController& commands, CActor& suwako, float t0)
{
    // The scene is laid out on the view centred on Suwako, where the camera is about to be.
    const FloatPoint origin = ViewOriginAround(suwako, &suwako.cell);
    const FloatPoint centre = AtView(origin, kViewCentre);
    Sound(commands, suwako, kCallSe, t0 + 0.0333333f);
    for (const float at : kSlashSeAt)
        Sound(commands, suwako, kSlashSe, t0 + at);
    Tint(commands, suwako, centre, t0, t0 + 4.2333333f);
    CardSteps::PlayEffect(commands, MakeEffect(suwako, kBackground, centre, 8.01f, true), t0 + 1.0f);
    CardSteps::PlayEffect(commands, MakeEffect(suwako, kSmoke, AtView(origin, {640, 520}), 6, true), t0 + 0.5666667f);
    // Two snakes glide in from either side; then two red eyes open, growing and turning.
    Moving(commands, suwako, kSnake, AtView(origin, {-200, 380}), 6, {560, 0}, 1, 0, t0 + 1.0f, t0 + 3.1333333f, 1.2f);
    // Mirror of the first snake: they stop at x 360 (-200 + 560) and 920 (1480 - 560), each 280
    // from the view's centre at 640, and rest there until the eyes are done.
    Moving(commands, suwako, kSnake, AtView(origin, {1480, 380}), 6, {-560, 0}, 1, 0, t0 + 1.0f, t0 + 3.1333333f, 1.2f);
    for (const float x : {560.0f, 720.0f})
        Moving(commands, suwako, kEye, AtView(origin, {x, 300}), 2, {0, 0}, 10, -0.19f, t0 + 2.9f, t0 + 3.1333333f,
               0.2333333f);
    const CDungeonMap* map = MapOf(suwako);
    // The random generator belongs to the map, so without a map the slashes are left out and the
    // rest of the scene still plays.
    if (map) {
        Kavra::Random::IKavraRandomGenerator& random = map->Random();
        const std::int32_t slashes = random.NextIntRange(15, 25);
        for (std::int32_t i = 0; i < slashes; ++i) {
            // Each slash takes five draws in a fixed order: x, y, turn, scale and start time. None
            // depends on whether the effect could be made, so the generator advances by the same
            // amount either way; reordering them changes what a given random sequence produces.
            const FloatPoint at = AtView(origin, {random.NextFloatRange(35, 1245), random.NextFloatRange(35, 685)});
            const float turn = random.NextFloatRange(0, 6.108652f);
            CEffect* slash = MakeEffect(suwako, kSlash, at, random.NextFloatRange(5, 5.5f), true);
            if (slash)
                slash->rotation = turn;
            CardSteps::PlayEffect(commands, slash, t0 + random.NextFloatRange(3.1333333f, 3.8666667f));
        }
    }
    Tint(commands, suwako, centre, t0 + 4.1666667f, t0 + 4.6666667f);
}

void Mishaguchi::GatherTargets(std::vector<CActor*>& out, CActor& striker)
{
    // Distances are measured from the partner, not from the striker, so without her there is
    // nothing to rank and no target is returned.
    const CActor* suwako = GetPartner();
    if (!suwako)
        return;
    for (IGameObj* object = striker.Manager().First(kGameObjActor); object; object = CGameObjManager::Next(object)) {
        auto* enemy = static_cast<CActor*>(object);
        if (enemy->status.category != kActorEnemy || (enemy->status.raceBits & RaceBit(RaceExtraBoss)))
            continue;
        const float dx = static_cast<float>(enemy->cell.x - suwako->cell.x);
        const float dy = static_cast<float>(enemy->cell.y - suwako->cell.y);
        // The squared distance is enough because it is only compared: 3 cells across and 4 down
        // give 25, with no root taken.
        InsertNearEnemy(enemy, dx * dx + dy * dy);
    }
    // Copied only after the whole walk, since a later enemy may still replace one listed earlier.
    for (const NearEnemy& enemy : nearEnemies)
        out.push_back(enemy.actor);
}

void Mishaguchi::InsertNearEnemy(CActor* actor, float distanceSq)
{
    if (static_cast<std::int32_t>(nearEnemies.size()) < maxTargets) {
        nearEnemies.push_back({actor, distanceSq});
        return;
    }
    // A full list of 9, 4, 25 that meets 6 becomes 6, 4, 25, as the search stops at the first
    // larger value. An equal distance replaces nothing, so the earlier enemy stays.
    for (NearEnemy& listed : nearEnemies)
        if (listed.distanceSq > distanceSq) {
            listed = {actor, distanceSq};
            return;
        }
}

void Mishaguchi::QueueTotalLog(CCommandController& commands, std::vector<DamageResult>& results, float time)
{
    for (DamageResult& result : results) {
        result.quietLog = 0;
        QueueHitLog(commands, result, time);
        // The death record is made for hidden results too; only the spark depends on visibility.
        if (result.visible)
            if (auto* target = dynamic_cast<CActor*>(result.target))
                QueueTargetEffect(commands, *target, time);
    }
}

void Mishaguchi::QueueHitLog(CCommandController&, const DamageResult& result, float time)
{
    // Without a target actor that belongs to a run with a turn loop, nobody can take the record,
    // and no death is noted.
    auto* target = dynamic_cast<CActor*>(result.target);
    if (!target || !target->run || !target->run->turns)
        return;
    DeadInfo death;
    death.victim = target;
    death.killer = result.source;
    // The result's own delay is added to the time of the strike, so the death falls when this hit
    // lands.
    death.time = result.time + time;
    death.visible = result.visible;
    death.causeKind = kCurseKind;
    death.causeId = result.attackTypeId;
    death.givesExperience = 1;
    death.certain = 0;
    target->run->turns->AddDeadInfo(death);
}
