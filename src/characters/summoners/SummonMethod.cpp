/*
 * Gives the summoners' calls their shared choice test, visibility test and log line, leaving the
 * neighbour search to SummonSteps; without an actor or a map both tests say no.
 */
#include "characters/summoners/SummonMethod.h"

#include "characters/CharacterKit.h"
#include "characters/moves/SummonSteps.h"
#include "game/actors/CActor.h"
#include "game/attacks/TimedSteps.h"

SummonMethod::SummonMethod(CDungeonMap* map_, std::int8_t weight) : CAttackMethod(map_)
{
    rangeType = 0;
    reach = 1;
    choiceWeight = weight;
}

bool SummonMethod::CanChoose(IGameObj* object) const
{
    const CActor* owner = CharacterKit::AsActor(object);
    return owner && map && SummonSteps::HasFreeNeighbour(*map, *owner);
}

bool SummonMethod::IsVisibleToPlayer() const
{
    return attacker && map && SummonSteps::NeighbourhoodShown(*map, *attacker);
}

void SummonMethod::Tell(const std::string& line, float time, bool shown)
{
    // Without a command list the time is dropped and the line logged at once, even when shown.
    if (shown && commands)
        AddLogMessage(line, time, 0);
    else
        TimedSteps::LogNow(attacker, line);
}
