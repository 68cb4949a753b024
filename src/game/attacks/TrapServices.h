#pragma once
// The card and trap effects the strike and the events call on. The effects themselves are
// built with the cards and traps; these are their least forms.

#include <cstdint>

class CCommandController;
class IActorItemHost;
class IGameObj;
class IItemImpl;

namespace TrapServices {

/// The player's strike reaches a hidden trap: it is revealed.
void QueueRevealByStrike(IActorItemHost& items, IItemImpl* trap);
/// The leader's reaction after surviving an event (variant 0-2): appends nothing yet.
void QueueVoiceReaction(CCommandController* commands, IGameObj* leader, float time, std::int32_t variant);

} // namespace TrapServices
