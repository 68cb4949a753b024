/*
 * Lets a spirit enter its target, raising the target's level and removing the spirit from the
 * floor. Present picks between a queued animation and an immediate effect. Both log the line and
 * request the level through QueueLevel, and both end in RemoveHalf, the animated one by a delayed
 * call.
 */
#include "characters/tricksters/Possession.h"

#include "characters/CharacterKit.h"
#include "dungeon/map/CDungeonMap.h"
#include "dungeon/map/IFloorMapHost.h"
#include "game/actions/ActionMakers.h"
#include "game/actors/CActor.h"
#include "game/attacks/ObjectCall.h"
#include "game/attacks/TimedSteps.h"
#include "game/commands/CCmdCallFunction.h"
#include "game/commands/CCmdPlayOneShotEffect.h"
#include "game/commands/CCmdPlaySE.h"
#include "game/commands/CCmdPossessionMove.h"
#include "game/commands/CCmdSetVisibility.h"
#include "game/commands/CCommandController.h"
#include "game/objects/CEffect.h"
#include "game/objects/CGameObjManager.h"

namespace {

constexpr const char* kPossessedLine = "%sは%sに、憑依した！";
constexpr std::int32_t kPossessionChargeEffect = 70;
constexpr float kPossessionChargeTime = 0.25f;
constexpr float kLungeTime = 0.26666668f;
constexpr float kVanishTime = 0.76666677f;
constexpr float kLeaveTime = 1.7666668f;
constexpr std::int32_t kEnterSe = 103;
constexpr std::int32_t kEnterEffect = 94;
constexpr float kEnterScale = 1.2f;
constexpr std::int32_t kLevelsGained = 1;

} // namespace

void Possession::Present()
{
    // A target that is not an actor stops everything: no line, no level, and the spirit stays on
    // the floor.
    if (!CharacterKit::AsActor(target))
        return;
    if (visible)
        PresentAnimated();
    else
        ApplyEffect();
}

std::string Possession::Line() const { return CharacterKit::Line(kPossessedLine, attacker, target); }

// The request goes through the attacker's run, not the target's. Without a run or its actions no
// level is requested, and the rest of the possession continues.
void Possession::QueueLevel() const
{
    if (attacker && attacker->run && attacker->run->actions)
        attacker->run->actions->levelUp(target, kLevelsGained);
}

void Possession::PresentAnimated()
{
    // Checked before anything is logged or queued, so a missing piece leaves no half-finished
    // possession behind.
    if (!attacker || !commands || !map)
        return;
    const ActorRunContext* run = attacker->run;
    AddLogMessage(Line(), 0, 0);
    AppendHitEffect(attacker, commands, kPossessionChargeEffect, kPossessionChargeTime);
    AddFaceStep(attacker, target, 0);
    commands->AddCommand(new CCmdPossessionMove(attacker, kLungeTime, run ? run->camera : nullptr));
    // Hiding the spirit does not remove it. It stays an object until the leave call, whose time is
    // one second later (1.767 against 0.767).
    commands->AddCommand(new CCmdSetVisibility(attacker, false, kVanishTime));
    commands->AddCommand(new CCmdPlaySE(run ? run->sound : nullptr, kEnterSe, 0));
    // If no effect can be created, only the picture is lost; the level and the departure are still
    // queued.
    if (CEffect* effect = attacker->Manager().CreateEffect(kEnterEffect)) {
        effect->SetCell(target->cell.x, target->cell.y);
        effect->SetCentre(50, 0);
        // The cell's x times the cell size, plus 50, matching the centre offset given above; y
        // gets no offset.
        effect->SetPosition(static_cast<float>(target->cell.x) * CDungeonMap::kCellSize + 50,
                            static_cast<float>(target->cell.y) * CDungeonMap::kCellSize);
        effect->SetScale(kEnterScale, kEnterScale);
        // Shares kVanishTime with the visibility change, so the effect is timed to the spirit's
        // disappearance.
        commands->AddCommand(new CCmdPlayOneShotEffect(effect, kVanishTime));
    }
    QueueLevel();
    // The spirit comes back through the handle when the call runs, not as a captured pointer, and
    // the call does nothing if that is no longer an actor.
    auto* leave = new ObjectCall(GameObjHandle(&map->Host(), attacker), {}, [](IGameObj* half, IGameObj*) {
        if (CActor* actor = CharacterKit::AsActor(half))
            RemoveHalf(*actor);
    });
    commands->AddCommand(new CCmdCallFunction(leave, kLeaveTime));
}

void Possession::ApplyEffect()
{
    if (!attacker)
        return;
    TimedSteps::LogNow(attacker, Line());
    // Requested before the removal, because QueueLevel still reads the attacker and its run.
    QueueLevel();
    // Unseen there is no presentation to wait for: the spirit leaves now.
    RemoveHalf(*attacker);
}

void Possession::RemoveHalf(CActor& half)
{
    CDungeonMap* map = half.Manager().GetMap();
    // The retired test makes a second call harmless: a spirit that has already left is not removed
    // or retired again.
    if (!map || half.IsRetired())
        return;
    // Taken off the map first and then handed to the host for retirement, so the map does not keep
    // a retired object.
    map->RemoveObject(&half);
    map->Host().Retire(&half);
}
