#pragma once
// The event effects the scripted events call on; built with those events, these are their
// least forms.

#include <cstdint>

class CCommandController;
class IGameObj;

namespace TrapServices {

/// The leader's reaction after surviving an event (variant 0-2): appends nothing yet.
void QueueVoiceReaction(CCommandController* commands, IGameObj* leader, float time, std::int32_t variant);

} // namespace TrapServices
