#pragma once
// Talking to a shopkeeper: the keeper turns to the player and offers, each through a yes/no
// dialog, to buy the player's goods lying in the shop, then to bill what the player carries.

#include "game/actions/ActAction.h"
#include "game/shop/IShopDialog.h"

class CActor;
class CShop;

class CShopAction : public ActAction {
public:
    static constexpr std::int32_t kNothingToTrade = 1374;
    static constexpr std::int32_t kNothingToDo = 1448;
    static constexpr std::int32_t kBillOffer = 1449;
    static constexpr std::int32_t kThanks = 1450;
    static constexpr std::int32_t kNoMoney = 1451;
    static constexpr std::int32_t kDeclined = 1452;
    static constexpr std::int32_t kBuyOffer = 1454;
    static constexpr std::int32_t kShopkeeperType = 48;

    CActor* keeper;
    std::int32_t goodsValue = 0;
    std::int32_t unpaidTotal = 0;

    CShopAction(CActor* player, CActor* keeper, CShop& shop, IShopDialog& dialog);
    std::int32_t GetType() const override { return 4; }
    /// The keeper turns; with nothing to sell or owe it loses 100 gauge, says so, and the
    /// action is dropped.
    bool Prepare() override;
    void Begin() override { running = true; }
    /// One dialogue step; true when the dialogue is over.
    bool Update(float dt) override;

protected:
    /// Asks the question once and answers None until it is answered; then closes it.
    IShopDialog::Answer Ask(const std::string& text, std::int32_t voice, IShopDialog::Mode mode = IShopDialog::YesNo);
    void FaceThePlayer(bool byMotion);

    CActor* player_;
    CShop& shop_;
    IShopDialog& dialog_;
    bool asking_ = false;
};
