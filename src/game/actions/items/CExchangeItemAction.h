#pragma once
// An actor swaps a carried item (or one from a container) with the item it stands on.

#include "game/actions/ActAction.h"

#include <cstdint>

class CActor;
class IItemImpl;

class CExchangeItemAction : public ActAction {
public:
    static constexpr std::int32_t kTypeId = 13;
    static constexpr std::int32_t kPsychography = 81;
    static constexpr std::int32_t kIdentifyChance = 20;

    /// A spare that is not a spare container is not kept.
    CExchangeItemAction(CActor* actor, IItemImpl* carried, IItemImpl* underfoot, IItemImpl* spare);

    std::int32_t GetType() const override { return kTypeId; }
    /// Builds the refusal or the exchange (made when the list reaches it); always true.
    bool Prepare() override;

private:
    void Exchange();

    CActor* taker_;
    IItemImpl* carried_;
    IItemImpl* underfoot_;
    IItemImpl* spare_;
};
