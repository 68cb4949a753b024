#include "items/cards/ReimuCardSteps.h"

#include "game/actors/CActor.h"
#include "game/objects/CEffect.h"
#include "items/cards/CardSteps.h"

namespace ReimuCardSteps {

void QueueRisingPair(CCommandController& commands, CActor& reimu, float t0, std::int32_t se, PairEffect first,
                     PairEffect second, float rise, float scale)
{
    // The pair starts at the group's own 0.4 s, whatever the card's start time.
    constexpr float kPairStart = 0.4f;
    CardSteps::Sound(commands, reimu, se, t0);
    for (const PairEffect& layer : {first, second})
        if (CEffect* effect = CardSteps::MakeUserEffect(reimu, layer.id, {0, -rise}, scale)) {
            effect->SetAnchor(0.5f, 0.5f);
            effect->SetPriority(static_cast<eGameObjPriority>(layer.priority));
            CardSteps::PlayEffect(commands, effect, kPairStart);
        }
}

} // namespace ReimuCardSteps
