/*
 * Runs the dialogue of a shop that also keeps a debt. Update chooses its question afresh in each
 * frame from the debt and the two amounts left: goods come first, then the bill if there is no
 * debt, otherwise repayment. Debt and purse are references, so a loan or a repayment changes the
 * caller's values directly.
 */
#include "game/shop/CStrongholdShopAction.h"

#include "game/shop/CShop.h"

#include <algorithm>
#include <cstdio>

namespace {

std::string Format(const char* format, std::int32_t a, std::int32_t b = 0)
{
    char text[256];
    std::snprintf(text, sizeof text, format, a, b);
    return text;
}

// Takes 64 bits so that a difference is formed without overflow before it is cut to 0..kMoneyCap.
std::int32_t StrongholdShopActionClamped(std::int64_t value) { return static_cast<std::int32_t>(std::clamp<std::int64_t>(value, 0, kMoneyCap)); }

} // namespace

CStrongholdShopAction::CStrongholdShopAction(CActor* player, CActor* keeperActor, CShop& shop, IShopDialog& dialog,
                                             std::int32_t& debt, std::int32_t& purse, const bool& bankruptcy)
    : CShopAction(player, keeperActor, shop, dialog), debt_(debt), purse_(purse), bankruptcy_(bankruptcy)
{
}

// Goes on even when both amounts are zero, because Update still has the debt to ask about or
// kNothingToDo to say.
bool CStrongholdShopAction::Prepare()
{
    FaceThePlayer(true);
    goodsValue = shop_.GetGoodsValue();
    unpaidTotal = shop_.UnpaidTotal();
    return true;
}

bool CStrongholdShopAction::Update(float)
{
    // Both old values are read first, since each result needs them. Debt 300 and purse 500 leave 0
    // and 200; debt 500 and purse 300 leave 200 and 0.
    auto repay = [this] {
        const std::int64_t d = debt_, p = purse_;
        debt_ = StrongholdShopActionClamped(d - p);
        purse_ = StrongholdShopActionClamped(p - d);
    };
    if (debt_ < 1 || goodsValue > 0) {
        if (goodsValue > 0) {
            const char* text = debt_ < 1 ? "その商品の買いとり価格は、%d円になります。\nよろしいですか？"
                                         : "その商品の買いとり価格は、%d円になります。\n借金の返済にあてますが、よろしいですか？";
            const auto answer = Ask(Format(text, goodsValue), kBuyOffer);
            if (answer == IShopDialog::None)
                return false;
            if (answer == IShopDialog::Yes) {
                // The sale comes first, so that repay works with the purse as the sale leaves it.
                shop_.Sell();
                if (debt_ > 0)
                    repay();
            }
            goodsValue = 0;
            // The next call bills the player if the debt is gone, or else turns to the repayment
            // question.
            if (unpaidTotal > 0)
                return false;
            Say(answer == IShopDialog::Yes ? kThanks : kDeclined);
            return true;
        }
        if (unpaidTotal > 0) {
            const bool lend = !bankruptcy_ && purse_ < unpaidTotal;
            const std::string text =
                lend ? Format("その商品のお代は、%d円になります。\n%d円、借金をしますが、よろしいですか？", unpaidTotal,
                              unpaidTotal - purse_)
                     : Format("その商品のお代は、%d円になります。\nよろしいですか？", unpaidTotal);
            const auto answer = Ask(text, kBillOffer);
            if (answer == IShopDialog::None)
                return false;
            if (answer == IShopDialog::Yes) {
                if (lend) {
                    // The debt can be set instead of added to, as this branch needs debt_ below 1.
                    // It must be worked out before the purse is raised to the bill: bill 800 and
                    // purse 300 give debt 500 and purse 800, from which Pay then takes its money.
                    debt_ = std::min(unpaidTotal - purse_, kMoneyCap);
                    purse_ = std::min(unpaidTotal, kMoneyCap);
                }
                Say(shop_.Pay(player_) ? kThanks : kNoMoney);
            } else {
                Say(kDeclined);
            }
            unpaidTotal = 0;
            return true;
        }
        Say(kNothingToDo);
        return true;
    }
    // In debt with nothing to sell: a pending bill waits until the debt is gone.
    if (purse_ < 1) {
        const auto answer = Ask(Format("お金がないので、借金を返済できません。\n残りの借金は、%d円です。", debt_), kNoMoney,
                                IShopDialog::MessageOnly);
        return answer == IShopDialog::Yes;
    }
    const auto answer = Ask(Format("残りの借金は、%d円です。\n所持金で、借金を返済しますか？", debt_), nullptr);
    if (answer == IShopDialog::None)
        return false;
    if (answer == IShopDialog::Yes) {
        repay();
        Say(kThanks);
    } else {
        Say(kDeclined);
    }
    return true;
}
