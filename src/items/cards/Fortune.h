#pragma once
// The omikuji card: a random blessing or misfortune in four tiers (大吉, 中吉, 小吉, 凶). The
// tier and its outcome are drawn when the card is declared; the outcome's line and rule step
// come when the scene reaches them, acting on the floor's leader and its partners. The rule
// steps hold copies of what was drawn, never the card.

#include "items/cards/CCardImpl.h"
#include "items/cards/ResidentEvil.h"

#include <cstdint>

class Fortune final : public CCardImpl {
public:
    enum Tier : std::int32_t { kBadLuck, kSmallLuck, kGoodLuck, kExcellentLuck };
    /// The tier of a roll of 1-100: 1-5 凶, 6-65 小吉, 66-95 中吉, 96-100 大吉.
    static Tier TierOf(std::int32_t roll);

    void Use(CCommandController* commands, CActor* user, IItemImpl* target, float delay) override;

    /// The number of the floor's partner slots holding an actor whose HP is not 0.
    static std::int32_t CountLivingPartners(const CActor& anyone);
    /// Heals the leader and every living partner by the fraction of their maximum HP.
    static void HealParty(CActor& source, float fraction);

    /// The outcome drawn inside the tier at the last declaration.
    std::int32_t outcome = 0;
    /// Delay after the start of the tier's lines and rule step.
    const float endOffset = 2.0f;
    /// The yen drawn for a money outcome.
    std::int32_t moneyRoll = 0;
    /// The monster parade the 凶 tier may call; it lives and dies with this card.
    ResidentEvil parade;

private:
    void QueueScene(CCommandController& commands, CActor& user, Tier tier, float t0);
    void QueueExcellentLines(CCommandController& commands, CActor& user, float time);
    void QueueGoodLine(CCommandController& commands, CActor& user, float time);
    void QueueSmallLine(CCommandController& commands, CActor& user, float time);
    void QueueBadLine(CCommandController& commands, CActor& user, IItemImpl* target, float time);

    static void ApplyExcellent(CActor& leader, std::int32_t money);
    static void ApplyGood(CActor& leader, std::int32_t outcome, std::int32_t money);
    static void ApplySmall(CActor& leader, std::int32_t outcome, std::int32_t money);
    static void ApplyBad(CActor& leader, std::int32_t outcome);
};
