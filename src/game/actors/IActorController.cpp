/*
 * Supplies the decision steps and the level and experience rules that the category controllers
 * share. PrepareDecision fills the behaviour with an attack, targets and neighbours, and the
 * target queries and StrayMove then read that state. Without a generator, turn loop or message
 * window the helpers fall back to a fixed value or log nothing.
 */
#include "game/actors/IActorController.h"

#include "dungeon/map/CDungeonMap.h"
#include "dungeon/map/MapGeometry.h"
#include "dungeon/map/MapPassage.h"
#include "engine/random/IKavraRandomGenerator.h"
#include "game/actors/CActor.h"
#include "game/actors/ExperienceTable.h"
#include "game/actors/IActorImpl.h"
#include "game/commands/IMessageWindow.h"
#include "game/objects/CGameObjManager.h"
#include "game/actors/ITurnHooks.h"

#include <algorithm>
#include <cstdio>
#include <string>

namespace {

constexpr std::int32_t kIActorControllerLowestLevel = 1, kIActorControllerHighestLevel = 99;

std::string Format(const char* format, const char* a, const char* b)
{
    char line[256];
    std::snprintf(line, sizeof line, format, a, b);
    return line;
}

} // namespace

IActorController::IActorController(CActor& owner) : owner_(owner), map_(owner.Manager().GetMap()) {}

void IActorController::ChangeLevelBy(std::int32_t delta)
{
    ActorStatus& status = owner_.status;
    if (delta == 0 || (status.category == kActorEnemy && status.HasRace(kRaceExtraBoss)))
        return;
    // Copied before the change, because the rank message names both the old and the new form.
    const std::string oldName = owner_.GetName() ? owner_.GetName() : "";
    std::string line;
    if (status.level != 0) {
        // The clamp serves the message; SetLevel gets the raw sum. Level 98 raised by 5 passes 103
        // and reports 99.
        const std::int32_t level = std::clamp(status.level + delta, kIActorControllerLowestLevel, kIActorControllerHighestLevel);
        SetLevel(status.level + delta);
        if (owner_.IsPartyMember()) {
            char text[256];
            std::snprintf(text, sizeof text, "%sはレベル%dになった！", oldName.c_str(), level);
            line = text;
        }
    } else {
        SetRank(status.rank + delta);
    }
    // Still empty for ranked actors and for levelled actors outside the party, which get the
    // message built from the two names.
    if (line.empty()) {
        const char* format = delta > 0 ? "%sはレベルが上がって%sになった！" : "%sはレベルが下がって%sになった！";
        line = Format(format, oldName.c_str(), owner_.GetName() ? owner_.GetName() : "");
    }
    if (owner_.run && owner_.run->messages)
        owner_.run->messages->AddMessage(line, 0);
}

std::int32_t IActorController::GainPartyExperience(std::int32_t amount)
{
    // Summed in 64 bits so that neither a large gain nor a loss can wrap: 100 with -300 gives 0.
    const std::int64_t total = std::clamp<std::int64_t>(static_cast<std::int64_t>(owner_.status.experience) + amount,
                                                        0, ExperienceTable::kMaxExperience);
    owner_.status.experience = static_cast<std::uint32_t>(total);
    return ExperienceTable::LevelForExperience(total);
}

void IActorController::FollowRoomExits(IActorImpl* behaviour, std::int32_t room, std::int32_t previousRoom)
{
    if (!behaviour)
        return;
    behaviour->move.GatherRoomExits(room);
    behaviour->exitGoal = behaviour->move.PickRoomExit(previousRoom, room);
}

void IActorController::ForgetRoomExits(IActorImpl* behaviour)
{
    if (!behaviour)
        return;
    // The goal goes with the exits, or PathGoal would keep steering toward an exit of the room
    // just left.
    behaviour->move.ClearExits();
    behaviour->exitGoal = nullptr;
}

std::int32_t IActorController::RollPercent() const
{
    // Without a generator the roll is 100, which in StrayMove means the step toward the goal.
    return owner_.run && owner_.run->random ? owner_.run->random->NextIntRange(1, 100) : 100;
}

std::int32_t IActorController::TurnNumber() const
{
    return owner_.run && owner_.run->turns ? owner_.run->turns->GetTurnNumber() : 0;
}

void IActorController::PrepareDecision(IActorImpl& behaviour)
{
    // The order matters: the chosen attack's range limits which targets are gathered, and
    // SelectTarget picks from that fresh list.
    behaviour.ChooseAttack(TurnNumber(), false);
    behaviour.GatherTargets();
    SelectTarget(behaviour, this);
    behaviour.move.GatherNeighbours();
}

IGameObj* IActorController::TargetObject(const IActorImpl& behaviour)
{
    return behaviour.target ? behaviour.target->target : nullptr;
}

bool IActorController::TargetBeside(const IActorImpl& behaviour)
{
    const IGameObj* target = TargetObject(behaviour);
    return target && IsAdjacent(behaviour.Owner().cell, target->cell);
}

bool IActorController::ClearLineToTarget(const IActorImpl& behaviour) const
{
    const IGameObj* target = TargetObject(behaviour);
    if (!target || !map_)
        return false;
    return CanPassDiagonal(map_->GetCell(target->cell.x, target->cell.y), map_->GetCell(owner_.cell.x, owner_.cell.y));
}

bool IActorController::PostStep(IActorImpl& behaviour, const CCell* cell)
{
    return cell && behaviour.PushStep(cell);
}

void IActorController::StrayMove(IActorImpl& behaviour, bool headlong)
{
    // Rolls of 71..100 pass, so a confused actor heads for its goal 30 times in 100.
    constexpr std::int32_t kConfusedPurposeRoll = 70;
    const ConditionController& c = owner_.conditions;
    CCell* step = nullptr;
    if (c.IsActive(Blind))
        step = behaviour.move.RandomStep();
    else if (c.IsActive(Confusion) || c.IsActive(Scapegoat))
        step = RollPercent() > kConfusedPurposeRoll ? behaviour.move.StepToward(behaviour.PathGoal())
                                                    : behaviour.move.RandomStep();
    else if (headlong)
        step = behaviour.move.StepToward(behaviour.PathGoal());
    // Also the path of an actor that is neither headlong nor under one of these conditions: the
    // behaviour's own Move decides.
    if (step)
        PostStep(behaviour, step);
    else
        behaviour.Move();
}
