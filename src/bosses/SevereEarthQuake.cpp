/*
 * Damage that fades with distance is fixed in Execute, one entry in results_ for each actor
 * struck, and PresentAnimated later lays out the sword throw, the quake and the outcome from those
 * entries. Execute therefore has to come first. HP is still unchanged while the timeline is being
 * built, so deaths are foreseen from the stored loss. Most moments hang on the length of the
 * boss's throw motion.
 */
#include "bosses/SevereEarthQuake.h"

#include "bosses/BossTenshiSteps.h"
#include "characters/CharacterKit.h"
#include "dungeon/map/CDungeonMap.h"
#include "dungeon/map/MapGeometry.h"
#include "game/actors/CActor.h"
#include "game/attacks/DamageContext.h"
#include "game/attacks/DamageFormulas.h"
#include "game/commands/CCmdIdleAnim.h"
#include "game/commands/CCmdMoveLocation.h"
#include "game/commands/CCmdPlayAnim.h"
#include "game/commands/CCmdPlayEffect.h"
#include "game/commands/CCmdPlayOneShotEffect.h"
#include "game/commands/CCmdPlaySE.h"
#include "game/commands/CCmdShakeCamera.h"
#include "game/commands/CCommandController.h"
#include "game/objects/CEffect.h"
#include "game/objects/CGameObjManager.h"

#include <algorithm>

namespace {

constexpr std::int32_t kSevereEarthQuakeAnywhere = 5;
constexpr std::int32_t kSevereEarthQuakeCastEffect = 71; // hatsudoR
constexpr std::int32_t kSwordEffect = 220, kGiantSwordEffect = 221, kSevereEarthQuakeQuakeEffect = 215;
constexpr std::int32_t kSevereEarthQuakeThrowSe = 146, kSwordSe = 8, kSevereEarthQuakeQuakeSe = 150;
constexpr std::int32_t kThrowVoice = 593;
constexpr std::int32_t kSevereEarthQuakeThrowRow = 25, kReturnRow = 26;
constexpr float kExtraBossShare = 0.3f;
constexpr float kSevereEarthQuakePose = 0.26666668f;
constexpr float kSwordUp = 0.816667f, kSwordTop = 1.083333f;
constexpr float kSwordRise = 422.6f;
// Offsets for the cell effects, in pixels; a negative y lies higher on the screen.
constexpr FloatPoint kSwordCentre{68.7f, -124.1f};
constexpr FloatPoint kGiantCentre{50, -150};
constexpr float kGiantScale = 1.8f;
constexpr FloatPoint kQuakeCentre{50, 0};
constexpr float kQuakeScale = 5.625f;
constexpr float kSevereEarthQuakeShakeStrength = 80, kSevereEarthQuakeShakeLength = 1.8666667f;
constexpr std::int32_t kShakeCycles = 16;
constexpr std::int32_t kSevereEarthQuakeAboveSorted = 2;
constexpr std::int32_t kSpecialCause = 1;

} // namespace

SevereEarthQuake::SevereEarthQuake(CDungeonMap* map_) : BossTenshiPlayedMove(map_)
{
    rangeType = kSevereEarthQuakeAnywhere;
    choiceWeight = 10;
    power = 50;
}

std::int32_t SevereEarthQuake::Amount(CActor& victim, std::int32_t distance)
{
    // Returns before any formula, so neither affinity nor orbs can turn invincibility into damage.
    if (victim.conditions.IsActive(Invincible))
        return 0;
    DamageContext ctx;
    ctx.InitForSkill(attacker, &victim, this);
    // With power 50 the base is 50 at distance 1, 42 at distance 5 and 0 at distance 26.
    const float base = power - 2.0f * static_cast<float>(distance) + 2.0f;
    std::int32_t amount = Damage::Round(Damage::TypeAffinityRate(ctx) * base * Damage::DefenceOrbRate(ctx));
    // The share is taken from the already rounded amount, then rounded again: 42 becomes 12.6
    // before the second rounding.
    if (victim.status.HasRace(kRaceExtraBoss))
        amount = Damage::Round(static_cast<float>(amount) * kExtraBossShare);
    // Beyond distance 26 the base turns negative, and without this floor the quake would yield a
    // negative loss.
    return std::max(amount, 0);
}

bool SevereEarthQuake::Execute()
{
    // Cleared before the attacker check, so no outcome of an earlier quake survives. The move
    // counts as carried out even when nobody is struck.
    results_.clear();
    CollectTargets();
    if (!attacker)
        return true;
    for (IGameObj* object : extraTargets) {
        CActor* victim = CharacterKit::AsActor(object);
        if (!victim)
            continue;
        const std::int32_t amount = Amount(*victim, GridDistance(attacker->cell, victim->cell));
        results_.push_back(BossTenshiSteps::Strike(*attacker, *victim, amount, kTypeId));
    }
    return true;
}

void SevereEarthQuake::PresentAnimated()
{
    if (!attacker || !commands || !map)
        return;
    CActor& boss = *attacker;
    SoundManager* sound = Sound();
    ICameraControl* camera = Camera();
    CGameObjManager& manager = boss.Manager();
    const float t = boss.GetMotionDuration(kSevereEarthQuakeThrowRow);
    // For a throw motion of 0.5 s the giant sword appears at 0.77, the quake strikes at 0.9, the
    // return starts at 2.77, losses land at 2.9, the sword falls from 3.03 and the close comes at
    // 3.4. The shake lasts from t2 exactly to t3 (0.4 + 1.8667 = 2.2667).
    const float t1 = t + 0.26666668f, t2 = t + 0.4f, t3 = t + 2.2666667f, t4 = t + 2.4f, t5 = t + 2.5333333f,
                t6 = 2 * t + 2.4f;

    BossTenshiSteps::AddFollowStep(*this, &boss, 0);
    AppendHitEffect(&boss, commands, kSevereEarthQuakeCastEffect, 0);

    AddLogMessage(CharacterKit::Line("%sは、緋想の剣を天高く放った！", &boss), kSevereEarthQuakePose, 0);
    commands->AddCommand(new CCmdPlaySE(sound, kSevereEarthQuakeThrowSe, kSevereEarthQuakePose));
    BossTenshiSteps::AddSpeakStep(*this, kThrowVoice, kSevereEarthQuakePose);
    commands->AddCommand(new CCmdPlayAnim(&boss, kSevereEarthQuakeThrowRow, false, kSevereEarthQuakePose));

    // The sword flies up out of her hand, and later falls back into it.
    const auto sword = [&](float start, float end, bool falling) {
        CEffect* effect =
            BossTenshiSteps::CellEffect(boss, kSwordEffect, boss.cell, kSwordCentre, {1, 1}, kSevereEarthQuakeAboveSorted);
        if (!effect)
            return;
        // The effect is created at the low point, so a falling sword is first lifted to the high
        // one; otherwise it would sit in her hand until its move began.
        const FloatPoint low = effect->position, high{low.x, low.y - kSwordRise};
        effect->reversed = falling;
        if (falling)
            effect->SetPosition(high.x, high.y);
        commands->AddCommand(new CCmdPlayEffect(&manager, effect, nullptr, false, start, end));
        commands->AddCommand(new CCmdMoveLocation(effect, falling ? high : low, falling ? low : high, start, end));
        commands->AddCommand(new CCmdPlaySE(sound, kSwordSe, start));
    };
    sword(kSwordUp, kSwordTop, false);

    // The giant sword grows, then shrinks away.
    for (const bool backwards : {false, true}) {
        CEffect* giant = BossTenshiSteps::CellEffect(boss, kGiantSwordEffect, boss.cell, kGiantCentre,
                                                     {kGiantScale, kGiantScale}, kSevereEarthQuakeAboveSorted);
        if (!giant)
            continue;
        // The same effect played in reverse serves as the shrinking: forward from t1 to t3,
        // backward from t3 to t4, with no gap between.
        giant->reversed = backwards;
        commands->AddCommand(new CCmdPlayEffect(&manager, giant, nullptr, false, backwards ? t3 : t1, backwards ? t4 : t3));
    }

    if (CEffect* quake = BossTenshiSteps::CellEffect(boss, kSevereEarthQuakeQuakeEffect, boss.cell, kQuakeCentre,
                                                     {kQuakeScale, kQuakeScale}, kSevereEarthQuakeAboveSorted))
        commands->AddCommand(new CCmdPlayOneShotEffect(quake, t2));
    commands->AddCommand(new CCmdPlaySE(sound, kSevereEarthQuakeQuakeSe, t2));
    commands->AddCommand(new CCmdShakeCamera(camera, kSevereEarthQuakeShakeStrength, kSevereEarthQuakeShakeLength, kShakeCycles, t2));
    AddLogMessage("天を舞う緋想の剣が巨大化し、深く大地に突き立った！", t2, 0);
    AddLogMessage("未曾有の激震が大地を襲う！", t2, 0);
    // Victims react when the quake strikes, while their HP drops later, at t4.
    for (const DamageResult& result : results_)
        AddDamageStep(CharacterKit::AsActor(result.target), t2);

    commands->AddCommand(new CCmdPlayAnim(&boss, kReturnRow, false, t3));
    for (const DamageResult& result : results_) {
        AddResultStep(result.target, result, t4);
        // Queued after the result for the same moment, so the loss stands ahead of the
        // interruption.
        AddInterruptStep(result.target, t4);
    }
    sword(t5, t5 + kSevereEarthQuakePose, true);

    commands->AddCommand(new CCmdIdleAnim(&boss, t6));
    for (const DamageResult& result : results_) {
        CActor* victim = CharacterKit::AsActor(result.target);
        if (!victim)
            continue;
        // The result steps have not run yet, so the loss is subtracted by hand: 50 HP less 42
        // leaves 8 and the victim stands again, while 30 less 42 is below zero and queues a death.
        // Testing the HP alone would take the fallen for survivors.
        if (victim->status.hp - result.lost > 0)
            commands->AddCommand(new CCmdIdleAnim(victim, t6));
        else
            AppendSkillCallback(CharacterKit::SpecialDeath(victim, &boss, kTypeId, result.visible, 0, kSpecialCause), t6);
    }
    // Damage lines wait until the sword is back, at the same moment as the deaths, and then the
    // view returns to the leader.
    BossTenshiSteps::AddDamageLines(*this, results_, t6);
    BossTenshiSteps::AddFollowStep(*this, map->Leader, t6);
}
