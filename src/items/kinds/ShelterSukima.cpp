/*
 * Puts an actor into the sheltered condition, either the user or whoever the thrown container
 * hits. Both ways end in AddShelterSteps, which queues the condition and its log line together. A
 * throw is first decided by RollContainerThrowHit, then OnThrownHit asks the target's conditions
 * whether they admit the state.
 */
#include "items/kinds/ShelterSukima.h"

#include "dungeon/DungeonDescription.h"
#include "dungeon/map/MapGeometry.h"
#include "engine/random/IKavraRandomGenerator.h"
#include "engine/thread/Delegator.h"
#include "game/actors/CActor.h"
#include "game/actors/DamageRequest.h"
#include "game/actors/DamageResult.h"
#include "game/commands/CCmdCallFunction.h"
#include "game/commands/CCommandController.h"
#include "items/ItemKindTexts.h"
#include "items/LookedUpCall.h"
#include "items/kinds/ContainerSteps.h"

namespace {

void Shelter(CActor* actor)
{
    actor->AddCondition(Sheltered, -1);
    // AddCondition may not take effect, so the gauge is emptied only once the condition is really
    // active.
    if (actor->conditions.IsActive(Sheltered))
        actor->gauge = 0; // the rest of its turn is spent inside
}

void AddShelterSteps(CCommandController& commands, CActor& actor, float delay)
{
    commands.AddCommand(new CCmdCallFunction(NewLookedUpCall(&Shelter, &actor), delay));
    ContainerSteps::Log(commands, &actor, FormatLine("%sが、スキマの中にはいりこんだ！", actor.GetName()), delay);
}

} // namespace

bool RollContainerThrowHit(const DamageRequest& request)
{
    const CActor* target = request.target && request.target->GetGameObjType() == kGameObjActor
                               ? static_cast<const CActor*>(request.target)
                               : nullptr;
    // Only actors can be hit; a null target or another kind of object counts as a miss.
    if (!target)
        return false;
    const DungeonDescription* floor = ContainerSteps::FloorOf(*target);
    if (floor && !floor->Floor.EnableMiss)
        return true;
    // Distance lowers the chance in steps: at 3 cells it is 95 - 5 = 90, so draws 1 to 90 hit;
    // from 4 cells on it is 85. Without a source there is no deduction.
    std::int32_t chance = 95;
    if (request.source) {
        const std::int32_t distance = GridDistance(request.source->cell, target->cell);
        chance -= distance >= 4 ? 10 : distance >= 2 ? 5 : 0;
    }
    Kavra::Random::IKavraRandomGenerator* random = target->run ? target->run->random : nullptr;
    // Without a random generator the throw misses.
    return random && random->NextIntRange(1, 100) <= chance;
}

void ShelterSukima::Use(CCommandController* commands, CActor* user, IItemImpl*, float delay)
{
    if (commands && user)
        AddShelterSteps(*commands, *user, delay);
}

bool ShelterSukima::CheckThrowHit(DamageResult& hit, DamageRequest& request)
{
    hit.hit = RollContainerThrowHit(request) ? 1 : 0;
    return false;
}

void ShelterSukima::OnThrownHit(CCommandController* commands, CActor*, CActor* target, float delay)
{
    if (!commands || !target)
        return;
    // Local copies, because Admit may write to both arguments.
    std::int32_t kind = Sheltered;
    std::int16_t turns = -1;
    // An admitted but altered kind does not count: the steps are queued only if it is still
    // Sheltered afterwards.
    if (target->conditions.Admit(kind, turns) && kind == Sheltered)
        AddShelterSteps(*commands, *target, delay);
    else
        ContainerSteps::Log(*commands, target, FormatLine("%sは、スキマの中に入らなかった！", target->GetName()), delay);
}
