/*
 * Plays a spell whose lasting effect is a single call that makes the caster's own behaviour apply
 * its next aura. When her cell is seen and there is a command list, the call is timed to the end
 * of the cast motion among sounds, lines and a camera shake; otherwise both lines are logged and
 * the call is made at once. Both ways end in the same static function, so the outcome does not
 * depend on who watches.
 */
#include "bosses/SuperByakuren.h"

#include "bosses/Byakuren.h"
#include "characters/CharacterKit.h"
#include "dungeon/map/CDungeonMap.h"
#include "engine/random/IKavraRandomGenerator.h"
#include "game/actors/CActor.h"
#include "game/attacks/ObjectCall.h"
#include "game/attacks/TimedSteps.h"
#include "game/commands/CCmdCallFunction.h"
#include "game/commands/CCmdIdleAnim.h"
#include "game/commands/CCmdPlayAnim.h"
#include "game/commands/CCmdPlaySE.h"
#include "game/commands/CCmdShakeCamera.h"
#include "game/commands/CCommandController.h"

namespace {

constexpr std::int32_t kSuperByakurenFlashEffect = 70;
constexpr std::int32_t kSuperByakurenCastSe = 157;
constexpr std::int32_t kRiseSe = 123;
constexpr std::int32_t kAuraSe = 121;
constexpr std::int32_t kSuperByakurenCastRow = 25;
constexpr float kSuperByakurenRise = 0.26666668f;
constexpr float kShake = 80.0f;
constexpr float kShakeSeconds = 0.36f;
const char* const kCastLine = "%sの、超人「聖白蓮」！";
const char* const kAuraLine = "%sは、超人的な身体能力を得た！";

SoundManager* SoundOf(const CActor* actor) { return actor && actor->run ? actor->run->sound : nullptr; }

} // namespace

SuperByakuren::SuperByakuren(CDungeonMap* map) : CSkillAttack(map)
{
    rangeType = 4;
    reach = 1;
    choiceWeight = 0;
}

void SuperByakuren::Present()
{
    // A caster or map that is null counts as unseen, which leads to the immediate path.
    const bool seen = attacker && map && map->IsTileVisible(attacker, attacker->cell);
    if (seen && commands)
        PresentAnimated();
    else
        ApplyEffect();
}

void SuperByakuren::PresentAnimated()
{
    if (!attacker || !commands)
        return;
    SoundManager* sound = SoundOf(attacker);
    const float t = attacker->GetMotionDuration(kSuperByakurenCastRow);
    AddLogMessage(CharacterKit::Line(kCastLine, attacker), 0, 0);
    if (target)
        AddInterruptStep(target, 0);
    commands->AddCommand(new CCmdPlaySE(sound, kSuperByakurenCastSe, 0));
    AppendHitEffect(attacker, commands, kSuperByakurenFlashEffect, 0);
    commands->AddCommand(new CCmdPlayAnim(attacker, kSuperByakurenCastRow, false, kSuperByakurenRise));
    commands->AddCommand(new CCmdPlaySE(sound, kRiseSe, kSuperByakurenRise));
    // The cast motion starts 0.267 seconds in, so its end is shifted by as much: a motion of 1
    // second puts the aura change, its sound, its line and the shake all at about 1.267.
    const float end = t + kSuperByakurenRise;
    // The list plays after this method has returned, so the step holds the caster through a handle
    // and looks her behaviour up only when it runs.
    commands->AddCommand(new CCmdCallFunction(
        new ObjectCall(GameObjHandle(map ? &map->Host() : nullptr, attacker), {},
                       [](IGameObj* caster, IGameObj*) { ApplyNextAura(caster); }),
        end));
    commands->AddCommand(new CCmdIdleAnim(attacker, end));
    commands->AddCommand(new CCmdPlaySE(sound, kAuraSe, end));
    AddLogMessage(CharacterKit::Line(kAuraLine, attacker), end, 0);
    Kavra::Random::IKavraRandomGenerator* random = attacker->run ? attacker->run->random : nullptr;
    // Without a random generator the shake falls back to four cycles.
    const std::int32_t cycles = random ? random->NextIntRange(4, 5) : 4;
    commands->AddCommand(
        new CCmdShakeCamera(attacker->run ? attacker->run->camera : nullptr, kShake, kShakeSeconds, cycles, end));
}

void SuperByakuren::ApplyEffect()
{
    TimedSteps::LogNow(attacker, CharacterKit::Line(kCastLine, attacker));
    TimedSteps::LogNow(attacker, CharacterKit::Line(kAuraLine, attacker));
    ApplyNextAura(attacker);
}

void SuperByakuren::ApplyNextAura(IGameObj* caster)
{
    // A null object, one that is no actor, or an actor driven by another behaviour is passed over
    // without effect.
    CActor* actor = CharacterKit::AsActor(caster);
    if (auto* byakuren = actor ? dynamic_cast<Byakuren*>(actor->GetBehaviour()) : nullptr)
        byakuren->ApplyNextAura();
}
