/*
 * Stages a partner's strike behind a sound and two layered effects. BeginPartnerUse must yield the
 * partner first, since the sound, the effects and DirectStrike all act on her; without her nothing
 * more is queued here. The effects run on the group's clock, the sound and strike on t0.
 */
#include "items/cards/ReimuCardSteps.h"

#include "game/actors/CActor.h"
#include "game/objects/CEffect.h"
#include "items/cards/CAttackCardImpl.h"
#include "items/cards/CFriendCardImpl.h"
#include "items/cards/CardSteps.h"

namespace ReimuCardSteps {

void UseRisingStrike(CAttackCardImpl& strike, CFriendCardImpl& card, CCommandController* commands, CActor* user,
                     float t0, const RisingPair& pair, const char* nobodyLine)
{
    // The pair starts at the group's own 0.4 s, whatever the card's start time.
    constexpr float kPairStart = 0.4f;
    // The direct strike's wait after the hit delay.
    constexpr float kStrikeWait = 1.5f;
    if (!commands || !user)
        return;
    CActor* reimu = card.BeginPartnerUse(*commands, *user, t0);
    if (!reimu)
        return;
    CardSteps::Sound(*commands, *reimu, pair.se, t0);
    // The rise is negated because y grows downward; a layer that cannot be created is skipped and
    // the strike still follows.
    for (const PairEffect& layer : {pair.first, pair.second})
        if (CEffect* effect = CardSteps::MakeUserEffect(*reimu, layer.id, {0, -pair.rise}, pair.scale)) {
            effect->SetAnchor(0.5f, 0.5f);
            effect->SetPriority(static_cast<eGameObjPriority>(layer.priority));
            CardSteps::PlayEffect(*commands, effect, kPairStart);
        }
    strike.DirectStrike(*commands, *reimu, t0, kStrikeWait, nobodyLine);
}

} // namespace ReimuCardSteps
