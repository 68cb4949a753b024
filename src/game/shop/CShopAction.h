#pragma once
// Talking to a shopkeeper: the keeper turns to the player and offers, each through a yes/no
// dialog, to buy the player's goods lying in the shop, then to bill what the player carries.

#include "game/actions/ActAction.h"
#include "game/shop/IShopDialog.h"

class CActor;
class CShop;

class CShopAction : public ActAction {
public:
    // The keeper's lines, by their names in the voice bank. Named, not numbered: the bank's ids
    // count its "None" entry first, one above each line's number counted without it.
    static constexpr const char* kNothingToTrade = "Rinnosuke_voice_05_B_000";
    static constexpr const char* kNothingToDo = "Rinnosuke_voice_Event_000";
    static constexpr const char* kBillOffer = "Rinnosuke_voice_Event_001";
    static constexpr const char* kThanks = "Rinnosuke_voice_Event_002";
    static constexpr const char* kNoMoney = "Rinnosuke_voice_Event_003";
    static constexpr const char* kDeclined = "Rinnosuke_voice_Event_004";
    static constexpr const char* kBuyOffer = "Rinnosuke_voice_Event_006";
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
    IShopDialog::Answer Ask(const std::string& text, const char* voice, IShopDialog::Mode mode = IShopDialog::YesNo);
    /// Stops every voice and has the keeper say the named line.
    void Say(const char* voice);
    void FaceThePlayer(bool byMotion);

    CActor* player_;
    CShop& shop_;
    IShopDialog& dialog_;
    bool asking_ = false;
};
