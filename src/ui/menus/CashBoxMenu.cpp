/*
 * Runs the money box as a small state machine. Open builds the answer list and Update hands each
 * frame's input to the handler of the current view. The list leads to one of the two transfers or
 * to the bankruptcy question; a transfer into a full account shows a notice, and confirming the
 * notice returns to that transfer. Both transfers share one routine that works on references into
 * the progress data, so a confirmed sum takes effect at once. Draw reads the same view number to
 * pick the texts, buttons and amount field, while the purse is shown in every view.
 */
#include "ui/menus/CashBoxMenu.h"

#include "app/CItemManager.h"
#include "app/GameProgressData.h"
#include "app/ItemStorageBase.h"
#include "dungeon/DungeonGuide.h"
#include "engine/graphics/IKavraSpriteDraw.h"
#include "ui/DungeonMenuController.h"
#include "ui/HeadupDisplay.h"
#include "ui/HeadupDisplayParts.h"
#include "ui/MenuDrawing.h"
#include "ui/MenuMakers.h"
#include "ui/menus/ChoiceAnswers.h"

#include <algorithm>
#include <array>

namespace {

constexpr std::int32_t kCashBoxMenuRight = 1, kCashBoxMenuLeft = 3, kCashBoxMenuConfirm = 5, kCashBoxMenuCancel = 6;
constexpr std::int32_t kGuideChoosing = 10, kGuideAmount = 6;
constexpr std::int32_t kMaxMoney = GameProgressData::kMaxMoney;
/// The global flag that marks a bankruptcy until a run is cleared.
constexpr std::int32_t kFlagBankruptcy = 0;

constexpr const char* kAnswerDeposit = "あずける";
constexpr const char* kAnswerWithdraw = "ひきだす";
constexpr const char* kAnswerBankruptcy = "自己破産";

struct ViewText {
    const char* title;
    // Unused entries stay null, and DrawView stops at the first null, so a gap in the middle would
    // cut off the lines after it.
    std::array<const char*, 4> lines;
    const char* confirm; // the label beside the confirm icon
    const char* cancel;  // null: a single button
};

// Views 1 to 6.
const std::array<ViewText, 6> kViewTexts = {{
    {"あずける(お賽銭)", {"いくらあずけますか？"}, "あずける", "キャンセル"},
    {"あずける(お賽銭)", {"これ以上はあずけることができません"}, "けってい", nullptr},
    {"ひきだす(お賽銭)", {"いくらひきだしますか？"}, "ひきだす", "キャンセル"},
    {"ひきだす(お賽銭)", {"所持でいる限界数を超えています"}, "けってい", nullptr},
    {"自己破産",
     {"自己破産すると借金が帳消しできますが", "全財産を失い、次の挑戦成功まで", "借金ができなくなります",
      "本当に自己破産しますか？"},
     "はい",
     "いいえ"},
    {"自己破産", {"自己破産しました"}, "けってい", nullptr},
}};

constexpr float kBannerLeft = 236, kBannerRight = 1060, kBannerY = 102, kCashBoxMenuTitleY = 120;
constexpr float kPanelX = 270, kPanelY = 230, kPanelW = 759, kPanelH = 260;
constexpr float kLinesY = 270, kLineStep = 36, kButtonY = 443;
constexpr float kConfirmX = 494, kCancelX = 682, kSingleX = 880, kCashBoxMenuLabelGap = 41;
constexpr KaRectF kAmountHighlight{568, 341, 728, 386};
// The right arrow names the same area of the sheet with its left and right edges swapped, which
// mirrors the left one.
constexpr KaRectF kArrowLeft{992, 114, 1014, 144}, kArrowRight{1014, 114, 992, 144};
constexpr KaRectF kYenSource{975, 114, 997, 136};

// Takes a 64-bit value so that sums and differences can be formed before they are limited. A
// negative result becomes 0, which UpdateTransfer relies on to get an excess of 0 when the whole
// sum fits.
std::int32_t Capped(std::int64_t value) { return static_cast<std::int32_t>(std::clamp<std::int64_t>(value, 0, kMaxMoney)); }

} // namespace

CashBoxMenu::CashBoxMenu(const UiServices& ui, CActionManager&, DungeonMenuController& menus) : ui_(ui), menus_(menus) {}

void CashBoxMenu::SelectGuide(std::int32_t line) const
{
    if (ui_.guide)
        ui_.guide->Select(line);
}

void CashBoxMenu::HideGuide() const
{
    if (ui_.guide)
        ui_.guide->Hide();
}

// The same menu object can be opened again, so view, amount and answers are all reset here.
void CashBoxMenu::Open(std::int32_t argument)
{
    Menu::Open(argument);
    argument_ = argument;
    view_ = Choosing;
    amount_ = 0;
    choices_.Clear();
    choices_.AddAnswer(kAnswerDeposit);
    choices_.AddAnswer(kAnswerWithdraw);
    // Bankruptcy has to be added last: UpdateChoosing decides by position, 0 for deposit, 1 for
    // withdrawal and anything else for bankruptcy.
    if (ui_.progress && ui_.progress->CarriedDebt > 0)
        choices_.AddAnswer(kAnswerBankruptcy);
    choices_.SetCursor(0);
    // UpdateChoosing hides the box once an answer counts, so without this a second opening would
    // show no answers.
    choices_.flags &= ~ChoiceBox::Hidden;
    SelectGuide(kGuideChoosing);
    ui_.DisableKeys();
    if (HeadupDisplay* hud = menus_.Hud())
        hud->SetHidden(true);
}

void CashBoxMenu::Close()
{
    state_ = StateClosing;
    timer_ = 0;
    HideGuide();
    if (HeadupDisplay* hud = menus_.Hud())
        hud->SetHidden(false);
}

// The box's timer has to run here because UpdateChoosing waits for IsDecided after the confirm
// key, and Update itself does not use the elapsed time.
bool CashBoxMenu::UpdateTransition(float seconds)
{
    choices_.Update(seconds);
    return Menu::UpdateTransition(seconds);
}

std::int32_t CashBoxMenu::Update(float)
{
    if (!ui_.progress)
        return kStay;
    GameProgressData& progress = *ui_.progress;
    switch (view_) {
    case Choosing:
        return UpdateChoosing();
    case Deposit:
        // The purse and bank are passed by reference in the direction of the move; the last
        // argument is the notice shown when the receiving side is full.
        return UpdateTransfer(progress.Purse, progress.Bank, BankFull);
    case Withdraw:
        return UpdateTransfer(progress.Bank, progress.Purse, PurseFull);
    case BankFull:
    case PurseFull:
    case Bankrupt:
        if (!ui_.IsPressed(kCashBoxMenuConfirm))
            return kStay;
        ui_.PlaySE(SEConfirm);
        // The bankruptcy notice ends the visit. The two full notices fall through to their
        // transfer view, where the amount chosen before is still set.
        if (view_ == Bankrupt)
            return kLeave;
        view_ = view_ == BankFull ? Deposit : Withdraw;
        SelectGuide(kGuideAmount);
        return kStay;
    case BankruptcyQuestion:
        return UpdateBankruptcyQuestion();
    default:
        return kStay;
    }
}

std::int32_t CashBoxMenu::UpdateChoosing()
{
    // Keys reach the box only until an answer is decided. After that the menu just waits, so the
    // choice can be neither changed nor cancelled.
    if (!(choices_.flags & ChoiceBox::Decided))
        return AnswerChoiceKeys(ui_, choices_, SEAnswerDecided) ? kLeave : kStay;
    if (!choices_.IsDecided())
        return kStay;
    choices_.flags |= ChoiceBox::Hidden;
    amount_ = 0;
    // The cursor follows the order in which Open added the answers; the third exists only if there
    // was debt at that moment.
    switch (choices_.cursor) {
    case 0:
        view_ = Deposit;
        SelectGuide(kGuideAmount);
        break;
    case 1:
        view_ = Withdraw;
        SelectGuide(kGuideAmount);
        break;
    default:
        view_ = BankruptcyQuestion;
        break;
    }
    return kStay;
}

// Changes the chosen amount or moves it, handling at most one of these per frame. A cursor step
// returns early, so a confirm pressed in the same frame is not read. Cancel leaves the whole menu
// and does not go back to the answers.
std::int32_t CashBoxMenu::UpdateTransfer(std::int32_t& from, std::int32_t& to, View full)
{
    // With an empty source there is nothing to choose from, so the arrows do nothing and make no
    // sound. With 500 in it, left at 0 jumps to 500 and right at 500 jumps to 0.
    if (from > 0 && (ui_.IsRepeat(kCashBoxMenuLeft) || ui_.IsRepeat(kCashBoxMenuRight))) {
        // The amount runs over 0..from and wraps at both ends.
        if (ui_.IsRepeat(kCashBoxMenuLeft))
            amount_ = amount_ <= 0 ? from : amount_ - 1;
        else
            amount_ = amount_ >= from ? 0 : amount_ + 1;
        ui_.PlaySE(SECursor);
        return kStay;
    }
    if (ui_.IsPressed(kCashBoxMenuConfirm)) {
        if (amount_ <= 0)
            return kStay;
        // Only a receiver already at the limit is refused; one with a little room left takes a
        // part below. The amount is left alone so that it survives the notice.
        if (to >= kMaxMoney) {
            view_ = full;
            ui_.PlaySE(SERefuse);
            HideGuide();
            return kStay;
        }
        // Only what fits moves; the rest stays chosen.
        const std::int32_t moving = std::min(amount_, from);
        // With 999,999,900 in the receiver and 150 chosen, the excess is 51 and 99 moves. The
        // receiver then stands at 999,999,999, and 51 stays chosen, so the next confirm brings up
        // the full notice.
        const std::int32_t excess = Capped(static_cast<std::int64_t>(to) + moving - kMaxMoney);
        const std::int32_t moved = moving - excess;
        from = Capped(static_cast<std::int64_t>(from) - moved);
        to = Capped(static_cast<std::int64_t>(to) + moved);
        amount_ = excess;
        ui_.PlaySE(kSEMoneyMoved);
        return kStay;
    }
    if (ui_.IsPressed(kCashBoxMenuCancel)) {
        ui_.PlaySE(SECancel);
        SelectGuide(kGuideChoosing);
        return kLeave;
    }
    return kStay;
}

// Confirm wipes everything at once and then shows the notice; there is no further question. Cancel
// leaves with nothing changed.
std::int32_t CashBoxMenu::UpdateBankruptcyQuestion()
{
    if (ui_.IsPressed(kCashBoxMenuConfirm)) {
        ui_.PlaySE(SEConfirm);
        GoBankrupt();
        view_ = Bankrupt;
    } else if (ui_.IsPressed(kCashBoxMenuCancel)) {
        ui_.PlaySE(SECancel);
        return kLeave;
    }
    return kStay;
}

// Needs progress data, which Update has checked before any view handler runs. Clearing the carried
// debt also keeps the bankruptcy answer out of the list at the next opening, unless new debt has
// arisen by then.
void CashBoxMenu::GoBankrupt()
{
    GameProgressData& progress = *ui_.progress;
    progress.Purse = 0;
    progress.Bank = 0;
    progress.CarriedDebt = 0;
    progress.CurrentFloor.ShopDebt = 0;
    if (ItemStorageBase* storage = GetStorageItemManager())
        storage->Clear();
    if (CItemManager* registry = GetDungeonItemManager())
        registry->Clear();
    // Flags are packed eight to a byte. Flag 0 is bit 0 of byte 0, and the OR leaves the other
    // seven flags of that byte as they were.
    progress.GameFlags[kFlagBankruptcy / 8] = static_cast<std::uint8_t>(progress.GameFlags[kFlagBankruptcy / 8] |
                                                                        (1u << (kFlagBankruptcy % 8)));
}

void CashBoxMenu::Draw()
{
    if (!ui_.drawer)
        return;
    DrawPurse();
    if (view_ == Choosing) {
        if (!(choices_.flags & ChoiceBox::Hidden))
            DrawChoiceAnswers(ui_, choices_);
    } else {
        DrawView();
    }
}

void CashBoxMenu::DrawPurse() const
{
    UiDrawer& drawer = *ui_.drawer;
    UiTexture* sheet = ui_.Sheet();
    // The transition progress serves as alpha, so the parts fade in and out with the menu.
    const float white[4] = {1, 1, 1, progress_};
    drawer.SetColor(white);
    // The head-up display's purse bar, coin and yen sign, which it does not draw while hidden.
    for (std::size_t part : {0u, 1u, 2u, 15u, 16u})
        DrawPlaced(HudParts::Fixed[part], drawer, sheet);
    // A negative purse is shown as 0; the stored value is not touched.
    const std::int64_t purse = ui_.progress ? std::max(0, ui_.progress->Purse) : 0;
    DrawNumber(purse, MenuSheet::PanelDigits, drawer, sheet, 1220, 41, 14);
}

void CashBoxMenu::DrawView() const
{
    // The table starts at view 1, so Choosing must be kept out: its index would be -1, which wraps
    // to a huge unsigned number.
    if (view_ < Deposit || view_ > Bankrupt)
        return;
    const ViewText& text = kViewTexts[static_cast<std::size_t>(view_ - 1)];
    UiDrawer& drawer = *ui_.drawer;
    UiTexture* sheet = ui_.Sheet();
    const float white[4] = {1, 1, 1, progress_};
    drawer.SetColor(white);
    DrawBanner(drawer, sheet, kBannerLeft, kBannerY, kBannerRight, 60);
    DrawFrame(MenuSheet::WindowBack, drawer, sheet, kPanelX, kPanelY, kPanelW, kPanelH);
    DrawFrame(MenuSheet::WindowFrame, drawer, sheet, kPanelX, kPanelY, kPanelW, kPanelH);

    const auto icon = [&](std::int32_t which, float x) {
        const KaRectF& source = MenuSheet::ButtonIcons[static_cast<std::size_t>(which)];
        DrawSprite(drawer, sheet, {x, kButtonY, x + 32, kButtonY + 32}, source);
    };
    // The null cancel label decides the layout here and again for the labels below, so icons and
    // texts always agree on one or two buttons.
    if (text.cancel) {
        icon(0, kConfirmX);
        icon(1, kCancelX);
    } else {
        icon(0, kSingleX);
    }

    if (view_ == Deposit || view_ == Withdraw) {
        const float highlight[4] = {0.945f, 0.996f, 0.306f, progress_};
        drawer.FillRect(highlight, &kAmountHighlight);
        // White is set again so that the row, arrows and digits do not depend on the colour used
        // for the highlight.
        drawer.SetColor(white);
        DrawFrame(MenuSheet::Row, drawer, sheet, 568, 341, 160, 48, true);
        DrawSprite(drawer, sheet, {539, 351, 561, 381}, kArrowLeft);
        DrawSprite(drawer, sheet, {727, 351, 749, 381}, kArrowRight);
        DrawNumber(amount_, MenuSheet::LargeDigits, drawer, sheet, 702, 355, 15);
        DrawSprite(drawer, sheet, {764, 358, 786, 380}, kYenSource);
    }

    if (UiFont* font = ui_.Font(0)) {
        DrawPlainText(*font, text.title, kBannerLeft + 60, kCashBoxMenuTitleY, white, 6);
        // Lines start at 270 and step by 36, so the four lines of the bankruptcy question sit at
        // 270, 306, 342 and 378, above the buttons at 443.
        float y = kLinesY;
        for (const char* line : text.lines) {
            if (!line)
                break;
            DrawPlainText(*font, line, kPanelX + 60, y, white, 6);
            y += kLineStep;
        }
    }
    if (UiFont* font = ui_.Font(1)) {
        if (text.cancel) {
            // The icon is 32 wide and the label starts 41 from its left edge: for confirm, the
            // icon ends at 526 and the text begins at 535.
            DrawPlainText(*font, text.confirm, kConfirmX + kCashBoxMenuLabelGap, kButtonY, white, 2);
            DrawPlainText(*font, text.cancel, kCancelX + kCashBoxMenuLabelGap, kButtonY, white, 2);
        } else {
            DrawPlainText(*font, text.confirm, kSingleX + kCashBoxMenuLabelGap, kButtonY, white, 2);
        }
    }
}

std::unique_ptr<Menu> MakeCashBoxMenu(const UiServices& ui, CActionManager& actions, DungeonMenuController& menus)
{
    return std::make_unique<CashBoxMenu>(ui, actions, menus);
}
