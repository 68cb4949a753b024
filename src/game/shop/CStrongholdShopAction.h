#pragma once
// The stronghold's shop service: besides buying and billing it lends the shortfall of a bill
// as debt (unless bankrupt) and takes the debt back from the purse.

#include "game/shop/CShopAction.h"

class CStrongholdShopAction : public CShopAction {
public:
    /// debt and purse are the progress record's; bankruptcy is the global flag.
    CStrongholdShopAction(CActor* player, CActor* keeper, CShop& shop, IShopDialog& dialog, std::int32_t& debt,
                          std::int32_t& purse, const bool& bankruptcy);
    /// The keeper turns; always true.
    bool Prepare() override;
    bool Update(float dt) override;

private:
    std::int32_t& debt_;
    std::int32_t& purse_;
    const bool& bankruptcy_;
};
