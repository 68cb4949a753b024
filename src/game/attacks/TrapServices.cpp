/*
 * Gives callers a voice reaction that ignores its arguments, null included.
 */
#include "game/attacks/TrapServices.h"

namespace TrapServices {

void QueueVoiceReaction(CCommandController*, IGameObj*, float, std::int32_t) {}

} // namespace TrapServices
