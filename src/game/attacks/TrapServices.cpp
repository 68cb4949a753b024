#include "game/attacks/TrapServices.h"

#include "game/actors/IActorItemHost.h"

namespace TrapServices {

void QueueRevealByStrike(IActorItemHost& items, IItemImpl* trap)
{
    if (trap)
        items.RevealTrap(trap);
}

void QueueVoiceReaction(CCommandController*, IGameObj*, float, std::int32_t) {}

} // namespace TrapServices
