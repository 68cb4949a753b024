#pragma once
// What Reimu's two direct-strike cards share: the pair of effects that rise over her.

#include <cstdint>

class CActor;
class CCommandController;

namespace ReimuCardSteps {

/// One effect of the pair: its record and draw priority (eGameObjPriority).
struct PairEffect {
    std::int32_t id;
    std::int32_t priority;
};
/// SE `se` at t0, and the two effects at Reimu's drawn position raised by `rise` pixels,
/// scaled, centred, one shot at the command group's time 0.4.
void QueueRisingPair(CCommandController& commands, CActor& reimu, float t0, std::int32_t se, PairEffect first,
                     PairEffect second, float rise, float scale);

} // namespace ReimuCardSteps
