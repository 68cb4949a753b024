/*
 * Runs a talk with a shopkeeper as a small state machine that Update moves on frame by frame.
 * Prepare copies both amounts from the shop, and Update settles these copies in a fixed order,
 * goods before bill, setting each to zero once it is answered. Ask bridges the frames in between:
 * asking_ records that a dialog is open, so Update can repeat the same call without opening it
 * again.
 */
#include "game/shop/CShopAction.h"

#include "app/AdvVoiceNames.h"
#include "game/actors/CActor.h"
#include "game/shop/CShop.h"

#include <algorithm>
#include <cstdio>

namespace {
std::string FormatYen(const char* format, std::int32_t amount)
{
    char text[256];
    std::snprintf(text, sizeof text, format, amount);
    return text;
}
} // namespace

CShopAction::CShopAction(CActor* player, CActor* keeperActor, CShop& shop, IShopDialog& dialog)
    : ActAction(player), keeper(keeperActor), player_(player), shop_(shop), dialog_(dialog)
{
}

void CShopAction::FaceThePlayer(bool byMotion)
{
    // Facings run from 0 to 7, so adding 4 gives the opposite one and the mask wraps it: 6 becomes
    // 10, then 2.
    keeper->SetFacing((player_->GetFacing() + 4) & 7);
    if (!byMotion && keeper->status.type == kShopkeeperType)
        keeper->SetAnim(keeper->GetFacing() + 33);
    else
        keeper->PlayMotion(keeper->GetFacing());
}

bool CShopAction::Prepare()
{
    FaceThePlayer(false);
    goodsValue = shop_.GetGoodsValue();
    unpaidTotal = shop_.UnpaidTotal();
    if (goodsValue == 0 && unpaidTotal == 0) {
        Say(kNothingToTrade);
        // The gauge stops at zero: 60 ends at 0, not -40.
        keeper->gauge = static_cast<std::int16_t>(std::max(0, keeper->gauge - 100));
        return false;
    }
    return true;
}

void CShopAction::Say(const char* voice)
{
    if (voice)
        dialog_.PlayVoice(AdvVoiceNames::IdOf(voice));
}

IShopDialog::Answer CShopAction::Ask(const std::string& text, const char* voice, IShopDialog::Mode mode)
{
    if (!asking_) {
        dialog_.ShowDialog(mode, text);
        Say(voice);
        // Keeps a key pressed in this frame from answering the question just opened.
        dialog_.ConsumeKeys();
        asking_ = true;
        return IShopDialog::None;
    }
    const IShopDialog::Answer answer = dialog_.GetAnswer();
    if (answer != IShopDialog::None) {
        dialog_.CloseDialog();
        asking_ = false;
    }
    return answer;
}

bool CShopAction::Update(float)
{
    if (goodsValue > 0) {
        const auto answer = Ask(FormatYen("その商品の買いとり価格は、%d円になります。\nよろしいですか？", goodsValue), kBuyOffer);
        if (answer == IShopDialog::None)
            return false;
        if (answer == IShopDialog::Yes)
            shop_.Sell();
        // Marks the offer as settled, so the next call goes past this block to the bill.
        goodsValue = 0;
        if (unpaidTotal == 0) {
            Say(answer == IShopDialog::Yes ? kThanks : kDeclined);
            return true;
        }
        return false; // the bill follows next frame
    }
    if (unpaidTotal > 0) {
        const auto answer = Ask(FormatYen("その商品のお代は、%d円になります。\nよろしいですか？", unpaidTotal), kBillOffer);
        if (answer == IShopDialog::None)
            return false;
        // Pay decides whether the money is enough; its result only picks the line spoken.
        if (answer == IShopDialog::Yes)
            Say(shop_.Pay(player_) ? kThanks : kNoMoney);
        else
            Say(kDeclined);
        unpaidTotal = 0;
    }
    return true;
}
