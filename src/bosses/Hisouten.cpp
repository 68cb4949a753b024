/*
 * Resolves a beam attack in two stages: Execute turns the boss and stores one DamageResult per
 * struck actor in results_, and PresentAnimated reads that list to queue timed commands. Execute
 * therefore has to run first. The timeline hangs on the length t of the boss's spell row: the beam
 * starts at t1, and results, blow-aways and deaths follow at t2.
 */
#include "bosses/Hisouten.h"

#include "bosses/BossTenshiSteps.h"
#include "characters/CharacterKit.h"
#include "dungeon/map/CDungeonMap.h"
#include "dungeon/map/IFloorMapHost.h"
#include "engine/random/IKavraRandomGenerator.h"
#include "game/actions/ActionMakers.h"
#include "game/actors/CActor.h"
#include "game/attacks/DamageContext.h"
#include "game/attacks/DamageFormulas.h"
#include "game/attacks/ObjectCall.h"
#include "game/commands/CCmdCallFunction.h"
#include "game/commands/CCmdIdleAnim.h"
#include "game/commands/CCmdPlayAnim.h"
#include "game/commands/CCmdPlayOneShotEffect.h"
#include "game/commands/CCmdPlaySE.h"
#include "game/commands/CCmdShakeCamera.h"
#include "game/commands/CCommandController.h"
#include "game/objects/CEffect.h"

#include <numbers>

namespace {

constexpr std::int32_t kStraightLine = 1;
constexpr std::int8_t kHisoutenReach = 10;
constexpr std::int32_t kHisoutenCastEffect = 71; // hatsudoR
constexpr std::int32_t kBeamStartEffect = 219, kBeamEffect = 218;
constexpr std::int32_t kHisoutenBeamSe = 109;
constexpr std::int32_t kSpellVoice = 594;
constexpr std::int32_t kSpellRow = 27;
constexpr std::int32_t kHisoutenScreenBlend = 3;
constexpr std::int32_t kHisoutenAboveSorted = 2;
constexpr float kHisoutenPose = 0.26666668f;
// The length fits the timeline: the shake starts at t + 0.267 and lasts 2.133, so it ends at t +
// 2.4, which is t2.
constexpr float kHisoutenShakeStrength = 80, kHisoutenShakeLength = 2.1333334f;
constexpr std::int32_t kFewestCycles = 24, kMostCycles = 30;

} // namespace

Hisouten::Hisouten(CDungeonMap* map_) : BossTenshiPlayedMove(map_)
{
    rangeType = kStraightLine;
    reach = kHisoutenReach;
    choiceWeight = 10;
    power = 100;
    flags = 1;
}

bool Hisouten::Execute()
{
    // Cleared before the attacker check, so a run without an attacker leaves no old results to
    // present.
    results_.clear();
    if (!attacker)
        return true;
    // Must come before CollectTargets, because the line is taken along the facing set here.
    FaceTarget(attacker, target, true);
    CollectTargets(); // the line she faces, walls stopping it
    for (IGameObj* object : extraTargets) {
        CActor* victim = CharacterKit::AsActor(object);
        if (!victim)
            continue;
        // An Invincible victim keeps 0 but still gets a result, so the presentation handles it
        // like the others.
        std::int32_t amount = 0;
        if (!victim->conditions.IsActive(Invincible)) {
            DamageContext ctx;
            ctx.InitForSkill(attacker, victim, this);
            amount = Damage::CalcFixedDamage(ctx, power);
        }
        results_.push_back(BossTenshiSteps::Strike(*attacker, *victim, amount, kTypeId));
    }
    return true;
}

// Needs attacker and commands to be set; PresentAnimated checks both before calling.
void Hisouten::AddBeam(float time)
{
    CActor& boss = *attacker;
    // Facings are eighths of a turn and the sprites are a quarter turn off them: facing 6 gives 0
    // radians, facing 0 gives pi / 2, facing 7 wraps to pi / 4.
    const float rotation = static_cast<float>((boss.GetFacing() + 2) % 8) * std::numbers::pi_v<float> / 4;
    struct Part {
        std::int32_t effectId;
        FloatPoint centre, anchor, scale;
    };
    // The start sprite is anchored at its middle, the beam at x = 1, so the beam lies to one side
    // of its anchor point.
    const Part parts[] = {
        {kBeamStartEffect, {50, 21.2f}, {0.5f, 0.5f}, {5, 5}},
        {kBeamEffect, {50, 16}, {1, 0.5f}, {5, 4}},
    };
    for (const Part& part : parts) {
        CEffect* effect = BossTenshiSteps::CellEffect(boss, part.effectId, boss.cell, part.centre, part.scale, kHisoutenAboveSorted);
        if (!effect)
            continue;
        effect->SetAnchor(part.anchor.x, part.anchor.y);
        effect->blendMode = kHisoutenScreenBlend;
        effect->rotation = rotation;
        commands->AddCommand(new CCmdPlayOneShotEffect(effect, time));
    }
}

void Hisouten::PresentAnimated()
{
    if (!attacker || !commands || !map)
        return;
    CActor& boss = *attacker;
    SoundManager* sound = Sound();
    ICameraControl* camera = Camera();
    Kavra::Random::IKavraRandomGenerator* random = Random();
    const float t = boss.GetMotionDuration(kSpellRow);
    // The spell row starts at kHisoutenPose and lasts t, so t1 is the moment it ends and the beam
    // takes over.
    const float t1 = t + kHisoutenPose, t2 = t + 2.4f;

    BossTenshiSteps::AddFollowStep(*this, &boss, 0);
    AppendHitEffect(&boss, commands, kHisoutenCastEffect, 0);

    AddLogMessage(CharacterKit::Line("%sの、全人類の緋想天！", &boss), kHisoutenPose, 0);
    BossTenshiSteps::AddSpeakStep(*this, kSpellVoice, kHisoutenPose);
    commands->AddCommand(new CCmdPlayAnim(&boss, kSpellRow, false, kHisoutenPose));
    for (const DamageResult& result : results_)
        AddDamageStep(CharacterKit::AsActor(result.target), kHisoutenPose);

    AddBeam(t1);
    commands->AddCommand(new CCmdPlaySE(sound, kHisoutenBeamSe, t1));
    // Without a generator the shake falls back to the lowest count, 24.
    const std::int32_t cycles = random ? random->NextIntRange(kFewestCycles, kMostCycles) : kFewestCycles;
    commands->AddCommand(new CCmdShakeCamera(camera, kHisoutenShakeStrength, kHisoutenShakeLength, cycles, t1));

    commands->AddCommand(new CCmdIdleAnim(&boss, t2));
    for (const DamageResult& result : results_) {
        CActor* victim = CharacterKit::AsActor(result.target);
        if (!victim)
            continue;
        AddResultStep(victim, result, t2);
        AddInterruptStep(victim, t2);
        // The result is only queued for t2, so the loss is subtracted here to foresee who
        // survives: 30 HP losing 29 leaves 1 and is blown away, losing 30 leaves 0 and takes the
        // death branch.
        if (victim->status.hp - result.lost > 0) {
            // A survivor that lost nothing, such as an Invincible one, is not blown away.
            if (result.lost < 1)
                continue;
            commands->AddCommand(new CCmdIdleAnim(victim, t2));
            // Blown along the beam: the blow runs after this attack.
            ActionMakers* actions = boss.run ? boss.run->actions : nullptr;
            // The call runs at t2, so both actors travel as handles and are tested again inside
            // the function.
            auto* call = new ObjectCall(GameObjHandle(&map->Host(), &boss), GameObjHandle(&map->Host(), victim),
                                        [actions](IGameObj* blower, IGameObj* blown) {
                                            if (actions && blower && blown)
                                                actions->blowOut(blower, blower->cell, {blown});
                                        });
            commands->AddCommand(new CCmdCallFunction(call, t2));
        } else {
            AppendSkillCallback(CharacterKit::SpecialDeath(victim, &boss, kTypeId, result.visible), t2);
        }
    }
    BossTenshiSteps::AddDamageLines(*this, results_, t2);
    // Gives the view back to the leader once the results are shown, undoing the follow step on the
    // boss at time 0.
    BossTenshiSteps::AddFollowStep(*this, map->Leader, t2);
}
