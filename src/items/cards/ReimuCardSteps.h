#pragma once
// What Reimu's two direct-strike cards share: the pair of effects that rise over her before
// her strike.

#include <cstdint>

class CActor;
class CAttackCardImpl;
class CCommandController;
class CFriendCardImpl;

namespace ReimuCardSteps {

/// One effect of the pair: its record and draw priority (eGameObjPriority).
struct PairEffect {
    std::int32_t id;
    std::int32_t priority;
};
/// The look of a card's rising pair: its sound, the two effects, how far above Reimu's drawn
/// position they stand (pixels) and their scale.
struct RisingPair {
    std::int32_t se;
    PairEffect first, second;
    float rise, scale;
};

/// A direct-strike card's use: the partner frame's opening; with Reimu found, the pair's sound
/// at t0 and its effects one shot at the command group's time 0.4, then her direct strike
/// (`nobodyLine` when nobody is struck).
void UseRisingStrike(CAttackCardImpl& strike, CFriendCardImpl& card, CCommandController* commands, CActor* user,
                     float t0, const RisingPair& pair, const char* nobodyLine);

} // namespace ReimuCardSteps
