/*
 * Builds the miasma scene as timed commands on the caller's list: the burst, its damage and the
 * player's reaction. The functions return at once, and their steps carry times derived from the
 * start time they are given. Positions, HP and motion lengths are read while the steps are built,
 * not when they play. MiasmaBurst hands back its end time, from which a caller can time what
 * follows, and MiasmaBurstHit answers survival before its damage has been applied.
 */
#include "game/turns/MiasmaBurst.h"

#include "app/SoundManager.h"
#include "dungeon/map/CDungeonMap.h"
#include "dungeon/map/IMapCameraView.h"
#include "game/actors/CActor.h"
#include "game/actors/DeadInfo.h"
#include "game/actors/DeathHandle.h"
#include "game/attacks/TimedSteps.h"
#include "game/commands/CCmdDamageAnim.h"
#include "game/commands/CCmdIdleAnim.h"
#include "game/commands/CCmdLogMessage.h"
#include "game/commands/CCmdPlayAnim.h"
#include "game/commands/CCmdPlayOneShotEffect.h"
#include "game/commands/CCmdPlaySE.h"
#include "game/commands/CCmdPlayVoice.h"
#include "game/commands/CCmdSetVisibility.h"
#include "game/commands/CCmdWait.h"
#include "game/commands/CCommandController.h"
#include "game/objects/CEffect.h"
#include "game/objects/CGameObjManager.h"
#include "game/objects/EffectRecord.h"
#include "game/objects/SendStopDash.h"
#include "game/turns/HitSteps.h"
#include "game/turns/IScreenEffect.h"
#include "game/actors/ITurnHooks.h"

#include <array>
#include <functional>
#include <utility>

namespace {

using TimedSteps::At;

constexpr std::array<std::int32_t, 4> kBurstVoices{3472, 3461, 3473, 3462};
constexpr float kRelease = 0.5f;     // the source's motion 25, the sound and the line
constexpr float kHold = 1.25f;       // its motion 26
constexpr std::int32_t kReleaseRow = 25, kHoldRow = 26;
constexpr std::int32_t kReleaseSound = 145, kCurseSound = 21;
constexpr std::array<std::int32_t, 3> kClouds{323, 324, 325};
constexpr float kCloudRise = 85, kCloudScale = 5;
constexpr std::int32_t kCurseEffect = 30;
constexpr float kCurseRise = 65, kCurseScale = 1.8f, kCurseLength = 1.22f;
const char* const kReleaseLine = "瘴気があふれ出る！";

constexpr std::int32_t kHpStat = 1;

// The player's reaction to each story event.
struct Reaction {
    std::int32_t voice;
    std::int32_t firstRow, secondRow;
    float rateAfter;
};
// Indexed by the story event. The rows are the first and second motion, and the last value is the
// playback rate the player is left with: a third, a quarter, then a fifth of normal.
constexpr std::array<Reaction, 3> kReactions{{{1864, 58, 59, 1.0f / 3}, {2015, 60, 61, 0.25f}, {2495, 62, 63, 0.2f}}};
constexpr std::int32_t kReactionSound = 157, kFlashSound = 123;
constexpr std::int32_t kFlashEffect = 326;
constexpr float kFlashScale = 7.2f;
constexpr float kEffectChange = 1.4f, kSlowed = 3.2f, kQuietMusic = 1.1f, kSettle = 0.8f;
constexpr float kScreenCentreX = 640, kScreenCentreY = 360;

SoundManager* Sound(const CActor& actor) { return actor.run ? actor.run->sound : nullptr; }

/// A one-shot effect at a pixel position, hidden until the time.
void PlayAt(CCommandController& commands, CGameObjManager& objects, std::int32_t effectId, FloatPoint at, float scale,
            eGameObjPriority priority, float time)
{
    // The effect exists from now on, so it is hidden here and shown by a step at the same time as
    // it starts playing. Without that it would stand on the floor while earlier steps run. A
    // record that does not exist adds no steps.
    CEffect* effect = objects.CreateEffect(effectId);
    if (!effect)
        return;
    effect->SetPriority(priority);
    effect->SetScale(scale, scale);
    effect->SetPosition(at.x, at.y);
    effect->SetVisible(false);
    commands.AddCommand(new CCmdSetVisibility(effect, true, time));
    commands.AddCommand(new CCmdPlayOneShotEffect(effect, time));
}

} // namespace

float MiasmaBurst(CCommandController& commands, CActor& source, float a, std::int32_t variant)
{
    CGameObjManager& objects = source.Manager();
    CDungeonMap* map = objects.GetMap();
    CActor* leader = map ? dynamic_cast<CActor*>(map->Leader) : nullptr;
    // A negative variant becomes a huge number in the cast, so it fails the size test like one
    // above 3 does; both use the last voice.
    const std::size_t voice = static_cast<std::size_t>(variant) < kBurstVoices.size() ? static_cast<std::size_t>(variant) : 3;
    if (leader)
        commands.AddCommand(new CCmdIdleAnim(leader, a));
    // The leader is stopped and the camera turned to the source when the step plays. Both actors
    // arrive as arguments that may be null, hence the tests.
    At(commands, map, a, leader, &source, [map, &objects](IGameObj* stopped, IGameObj* focus) {
        if (stopped)
            SendStopDash(objects, *stopped);
        if (map && focus)
            map->FollowActor(focus);
    });
    commands.AddCommand(new CCmdPlayVoice(Sound(source), kBurstVoices[voice], a));

    // From here b is the running start time of the next stage. The hold motion below is timed from
    // a instead, at a + 1.25, so it overlaps the first cloud's start at a + 0.5.
    float b = a + kRelease;
    commands.AddCommand(new CCmdPlayAnim(&source, kReleaseRow, false, b));
    commands.AddCommand(new CCmdPlaySE(Sound(source), kReleaseSound, b));
    commands.AddCommand(new CCmdLogMessage(source.run ? source.run->messages : nullptr, kReleaseLine, b));
    commands.AddCommand(new CCmdPlayAnim(&source, kHoldRow, false, a + kHold));
    const FloatPoint above{source.position.x, source.position.y - kCloudRise};
    // Each cloud starts when the one before has played out, so b ends as the finish of the third.
    // Were their lengths 1, 2 and 1 s, they would start at a + 0.5, a + 1.5 and a + 3.5, and b
    // would end at a + 4.5. All three stay where the source stands now, even if it moves before
    // they play.
    for (std::int32_t cloud : kClouds) {
        PlayAt(commands, objects, cloud, above, kCloudScale, kPriorityTop, b);
        b += EffectRecord::PlaySeconds(cloud);
    }

    commands.AddCommand(new CCmdIdleAnim(&source, b));
    // The camera goes back to the leader just before the curse falls on it.
    At(commands, map, b, leader, nullptr, [map](IGameObj* focus, IGameObj*) {
        if (map && focus)
            map->FollowActor(focus);
    });
    if (leader) {
        PlayAt(commands, objects, kCurseEffect, {leader->position.x, leader->position.y - kCurseRise}, kCurseScale,
               kPrioritySorted, b);
        commands.AddCommand(new CCmdPlaySE(Sound(source), kCurseSound, b));
        commands.AddCommand(new CCmdDamageAnim(leader, false, b));
    }
    // The curse's length is added even without a leader, so the timing does not depend on one
    // being found.
    return b + kCurseLength;
}

bool MiasmaBurstHit(CCommandController& commands, CActor& source, CActor& victim, float time, std::int32_t amount)
{
    // Built as it stands: the victim's own hit handling is not asked.
    DamageResult result;
    result.source = &source;
    result.target = &victim;
    result.hit = 1;
    result.visible = 1;
    result.attackTypeId = static_cast<std::int16_t>(kMiasmaTypeId);
    result.lost = amount;
    result.request.source = &source;
    result.request.target = &victim;
    result.request.hitKind = 1;
    result.request.damageKind = 2;
    result.request.stat = kHpStat;
    result.request.lost = amount;
    // Judged against the HP of this moment: with 30 HP an amount of 29 survives and 30 does not.
    // HP changes that are queued but not yet applied are not counted.
    const bool survives = amount < victim.status.hp;
    HitSteps::AddApplyStep(commands, victim, result, time);
    if (survives)
        return true;
    // The damage step was added first for the same time, and the death step follows it. The death
    // names the source as killer and the miasma as cause.
    DeadInfo death;
    death.victim = &victim;
    death.killer = &source;
    death.time = time;
    death.visible = 1;
    death.causeKind = 1;
    death.causeId = kMiasmaTypeId;
    death.certain = 1;
    ITurnHooks* turns = victim.run ? victim.run->turns : nullptr;
    // The death is kept through a handle and looked up again when the step plays; if the handle no
    // longer yields it, or there are no turn hooks, no death is reported.
    At(commands, nullptr, time, nullptr, nullptr, [turns, held = DeathHandle(death)](IGameObj*, IGameObj*) {
        if (const std::optional<DeadInfo> found = held.Get(); found && turns)
            turns->AddDeadInfo(*found);
    });
    return false;
}

void QueueVoiceReaction(CCommandController& commands, CActor& player, float a, std::int32_t event,
                        IScreenEffect* effect)
{
    if (event < 0 || event >= static_cast<std::int32_t>(kReactions.size()))
        return;
    const Reaction& reaction = kReactions[static_cast<std::size_t>(event)];
    SoundManager* sound = Sound(player);
    commands.AddCommand(new CCmdPlayVoice(sound, reaction.voice, a));
    commands.AddCommand(new CCmdPlaySE(sound, kReactionSound, a));
    commands.AddCommand(new CCmdPlayAnim(&player, reaction.firstRow, false, a));
    if (event == 2)
        At(commands, nullptr, a + kQuietMusic, nullptr, nullptr, [sound](IGameObj*, IGameObj*) {
            if (sound)
                sound->PlayBGM(0, 0);
        });

    // The second motion starts as the first ends, and the flash, the screen change and the slowing
    // are all timed from this point. A first motion of 2 s puts them at a + 2, a + 3.4 and a +
    // 5.2.
    const float w = a + player.GetMotionDuration(reaction.firstRow);
    commands.AddCommand(new CCmdPlayAnim(&player, reaction.secondRow, false, w));
    CGameObjManager& objects = player.Manager();
    const IMapCameraView* camera = objects.GetMap() ? objects.GetMap()->GetCameraView() : nullptr;
    const FloatPoint view = camera ? camera->GetOrigin() : FloatPoint{};
    // Effects are placed in floor pixels, so the view's origin is added to the screen's centre. An
    // origin of (200, 100) gives (840, 460). It is read now, so a camera that moves later leaves
    // the flash behind.
    PlayAt(commands, objects, kFlashEffect, {view.x + kScreenCentreX, view.y + kScreenCentreY}, kFlashScale,
           kPriorityTop, w);
    commands.AddCommand(new CCmdPlaySE(sound, kFlashSound, w));
    // Event 0 starts effect kind 1, event 1 starts kind 0, and event 2 stops the effect
    // altogether.
    At(commands, nullptr, w + kEffectChange, nullptr, nullptr, [effect, event](IGameObj*, IGameObj*) {
        if (!effect)
            return;
        if (event == 2)
            effect->Stop();
        else
            effect->Start(event == 0 ? 1 : 0);
    });
    // The settling wait does not hold the list: the player stands again, slowed for good, at
    // w + 3.2 s, counted like every step here from the start of the burst.
    commands.AddCommand(new CCmdWait(false, kSettle));
    commands.AddCommand(new CCmdIdleAnim(&player, w + kSlowed));
    At(commands, objects.GetMap(), w + kSlowed, &player, nullptr, [rate = reaction.rateAfter](IGameObj* slowed, IGameObj*) {
        if (slowed)
            slowed->SetPlaybackRateEx(rate);
    });
}
