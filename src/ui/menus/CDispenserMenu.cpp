/*
 * Runs the shop that sells orbs into storage. Open fills stock_ if it is empty and filters it by
 * unlock flag and tab into pageList_; Update then moves between browsing, the purchase question
 * and a refusal, with popupSize_ above zero marking the buy popup inside browsing. stock_ owns the
 * orbs, while pageList_ and the ability panel borrow them, so both must let go before the stock is
 * deleted. Every change of cursor goes through Select, which keeps the scroll position and the
 * ability panel in step with it.
 */
#include "ui/menus/CDispenserMenu.h"

#include "app/GameProgressData.h"
#include "app/GameSetting.h"
#include "dungeon/DungeonGuide.h"
#include "engine/graphics/IKavraSpriteDraw.h"
#include "items/IItemImpl.h"
#include "items/ItemTypes.h"
#include "items/StorageItemManager.h"
#include "ui/ItemPanels.h"
#include "ui/MenuDrawing.h"
#include "ui/MenuMakers.h"

#include <algorithm>
#include <cmath>

// Flags: 12 route_01_clear, 13 route_02_clear, 15 route_04_clear, 16 route_05_clear,
// 17 route_06_clear, 18 route_07_clear, 46 chapter_06_A.
const std::array<std::int8_t, 104> DispenserUnlockFlags = {
    12, 15, 18, 12, 16, 18, 12, 46, 18, 17, 15, 16, 18, // 99-111
    16, 17, 12, 18, 17, 17, 17, 18, 46, 18, 15, 13, 17, // 112-124
    17, 12, 18, 17, 17, 46, 17, 46, 17, 12, 17, 12, 15, // 125-137
    13, 12, 18, -1, 12, 12, 13, 46, 12, 12, 17, 12, 15, // 138-150
    13, 12, 18, -1, 12, 12, 13, 46, 12, 18, 16, 12, 17, // 151-163
    18, 16, 12, 18, 18, 18, 18, 18, 18, 18, 18, 46, 15, // 164-176
    12, 18, 12, 15, 18, 18, 18, 18, 46, 17, 18, -1, -1, // 177-189
    -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, // 190-202
};

namespace {

constexpr std::int32_t kDispenserMenuUp = 0, kDispenserMenuRight = 1, kDispenserMenuDown = 2, kDispenserMenuLeft = 3, kDispenserMenuMenuButton = 4, kDispenserMenuConfirm = 5, kDispenserMenuCancel = 6,
                       kPreviousPage = 8, kNextPage = 9;
constexpr float kDispenserMenuPulseSeconds = 0.8f, kPopupSeconds = 0.125f, kDispenserMenuDimSeconds = 0.02f;
/// The orb flag each page after the first asks for.
constexpr std::array<std::uint32_t, CDispenserMenu::kPageCount> kPageFlags = {0, kOrbBasic, kOrbAbility, kOrbUnique,
                                                                               kOrbSpellcard};
constexpr float kRowsX = 40, kRowsY = 254, kDispenserMenuRowStep = 54;
constexpr float kTabX = 40, kTabY = 200, kTabW = 120, kTabH = 40;
constexpr std::array<const char*, CDispenserMenu::kPageCount> kTabLabels = {"すべて", "基本", "特技", "固有", "スペル"};
constexpr const char* kDispenserMenuQuestion = "購入します。よろしいですか？";
constexpr const char* kShortText = "お金が足りません";
constexpr const char* kFullText = "所持できる限界数を超えています";

// Eases in and out: 0.25 gives about 0.16, 0.5 stays 0.5, and input outside 0 to 1 is held at the
// ends.
float Smooth(float u)
{
    u = std::clamp(u, 0.0f, 1.0f);
    return u * u * (3 - 2 * u);
}

} // namespace

CDispenserMenu::CDispenserMenu(const UiServices& ui, CActionManager&, DungeonMenuController&) : ui_(ui), abilities_(ui)
{
}

// The stock holds plain pointers, so the orbs have to be deleted by hand.
CDispenserMenu::~CDispenserMenu() { ClearStock(); }

void CDispenserMenu::ClearStock()
{
    // The panel and the page list point into the stock, so they are emptied before the orbs go.
    abilities_.SetItem(nullptr);
    pageList_.clear();
    for (IItemImpl* item : stock_)
        delete item;
    stock_.clear();
}

void CDispenserMenu::SetActor(CActor* leader)
{
    leader_ = leader;
    view_ = Browse;
    page_ = cursor_ = listTop_ = 0;
    popupSize_ = 0;
    // The next Open finds the stock empty and builds it anew. The remembered cursors are not
    // touched here.
    ClearStock();
}

bool CDispenserMenu::IsUnlocked(std::int32_t kind) const
{
    // The range test guards the table index below. Without progress data nothing counts as
    // unlocked.
    if (kind < kFirstKind || kind > kLastKind || !ui_.progress)
        return false;
    const std::int32_t flag = DispenserUnlockFlags[static_cast<std::size_t>(kind - kFirstKind)];
    // An entry of -1 marks a kind that stays off the list whatever the progress. By the table's
    // row notes, kind 112 opens the second row and so waits for flag 16, while kind 141 has -1.
    return flag > 0 && ui_.progress->TestFlag(flag);
}

void CDispenserMenu::BuildStock()
{
    // Locked kinds are made as well; BuildPageList leaves them out. A flag set later therefore
    // shows its orb at the next list build, without a new stock.
    for (std::int32_t kind = kFirstKind; kind <= kLastKind; ++kind) {
        IItemImpl* orb = CreateItemImpl(kind, Orb);
        if (!orb)
            continue;
        orb->Init(kind, Orb);
        // Unpaid, so that the item panels show its price.
        orb->SetUnpaid();
        stock_.push_back(orb);
    }
}

void CDispenserMenu::BuildPageList()
{
    pageList_.clear();
    // The first page has the flag 0 and takes each unlocked orb; the other pages also ask for
    // their ability flag.
    const std::uint32_t wanted = kPageFlags[page_ % kPageCount];
    for (IItemImpl* orb : stock_)
        if (IsUnlocked(orb->GetKind()) && (wanted == 0 || AbilityHasFlags(orb->GetKind(), wanted)))
            pageList_.push_back(orb);
}

IItemImpl* CDispenserMenu::Selected() const
{
    // Null on an empty page, which the purchase and the detail panel both test for.
    return cursor_ < pageList_.size() ? pageList_[cursor_] : nullptr;
}

void CDispenserMenu::Select(std::int32_t index)
{
    const std::int32_t count = static_cast<std::int32_t>(pageList_.size());
    if (count == 0) {
        cursor_ = listTop_ = 0;
        abilities_.SetItem(nullptr);
        return;
    }
    // Stepping past an end wraps: -1 goes to the last orb, count to the first. Callers that want
    // to stop at the ends must limit the index beforehand.
    if (index < 0)
        index = count - 1;
    else if (index >= count)
        index = 0;
    cursor_ = static_cast<std::uint8_t>(index);
    std::int32_t top = listTop_;
    // The list scrolls no further than needed. An index one row below the view makes top grow by
    // one and puts the cursor on the last visible row; an index above the view becomes the top row
    // itself.
    if (count > kVisibleRows) {
        if (index < top)
            top = index;
        else if (index >= top + kVisibleRows)
            top = index - (kVisibleRows - 1);
        // Keeps the last page full, also when a remembered top lies too far down for the present
        // list.
        top = std::min(top, count - kVisibleRows);
    } else {
        top = 0;
    }
    listTop_ = static_cast<std::uint8_t>(top);
    abilities_.SetItem(pageList_[static_cast<std::size_t>(index)]);
}

void CDispenserMenu::RememberSelection()
{
    // Kept per page, so each tab returns to its own place.
    rememberedCursor_[page_] = cursor_;
    rememberedTop_[page_] = listTop_;
}

void CDispenserMenu::RestoreSelection()
{
    if (flags_ & kCursorMemory) {
        // Set before Select, which starts from the present top and moves it just as far as the
        // cursor requires.
        listTop_ = rememberedTop_[page_];
        Select(rememberedCursor_[page_]);
    } else {
        listTop_ = 0;
        Select(0);
    }
}

void CDispenserMenu::Open(std::int32_t argument)
{
    Menu::Open(argument);
    // The setting is read at each opening, and turning it off also wipes the cursors remembered so
    // far.
    if (ui_.setting && ui_.setting->RemindSelect) {
        flags_ |= kCursorMemory;
    } else {
        flags_ &= static_cast<std::uint8_t>(~kCursorMemory);
        rememberedCursor_.fill(0);
        rememberedTop_.fill(0);
    }
    popupSize_ = 0;
    // Argument 0 starts browsing, on the remembered page if memory is on. Any other value is
    // limited to 0 to 2 and taken as the view to start in, on the first page with the first orb
    // selected.
    if (argument == 0) {
        view_ = Browse;
        page_ = (flags_ & kCursorMemory) ? rememberedPage_ : 0;
    } else {
        view_ = static_cast<std::uint8_t>(std::clamp(argument, 0, 2));
        page_ = 0;
    }
    // The stock outlives closing, so it is built at the first opening after SetActor and reused
    // until the next one.
    if (stock_.empty())
        BuildStock();
    BuildPageList();
    if (view_ == Browse)
        RestoreSelection();
    else {
        listTop_ = 0;
        Select(0);
    }
    pulseTimer_ = popupTimer_ = dimTimer_ = 0;
    // Keeps the press that opened this menu from also acting on the list in the same frame.
    ui_.DisableKeys();
    if (ui_.guide)
        ui_.guide->Hide();
}

void CDispenserMenu::Close()
{
    state_ = StateClosing;
    timer_ = 0;
    // Leaving from the question or the refusal saves nothing here; the cursor was already saved
    // when the popup opened.
    if (view_ == Browse && (flags_ & kCursorMemory)) {
        rememberedPage_ = page_;
        RememberSelection();
    }
}

bool CDispenserMenu::UpdateTransition(float seconds)
{
    const bool shown = Menu::UpdateTransition(seconds);
    // The list is dropped only once the menu has gone, because it is still drawn while closing.
    if (!shown) {
        pageList_.clear();
        abilities_.SetItem(nullptr);
    }
    return shown;
}

bool CDispenserMenu::StorageTakes(std::int32_t kind) const
{
    const StorageItemManager* storage = ItemStorage();
    if (!storage)
        return false;
    // A stack of this kind with room is enough even when every slot is taken; otherwise a free
    // slot is needed.
    for (const StorageDatum& stack : storage->Stacks())
        if (stack.item && stack.item->GetCategory() == Orb && stack.item->GetKind() == kind &&
            stack.count < StorageItemManager::kMaxStackCount)
            return true;
    return storage->Stacks().size() < StorageItemManager::kMaxStacks;
}

void CDispenserMenu::Purchase()
{
    // Price and room are tested again here because Open can start directly in the question view,
    // without passing the popup's checks. A negative price counts as 0.
    IItemImpl* orb = Selected();
    StorageItemManager* storage = ItemStorage();
    if (!orb || !storage || !ui_.progress)
        return;
    const std::int32_t price = std::max(0, orb->GetBuyPrice());
    // Refused before any money moves: the purse must cover it and storage must take it.
    if (price > ui_.progress->Purse || !StorageTakes(orb->GetKind()))
        return;
    // The orb is stored first, so a failed store costs nothing.
    if (!storage->AddNew(Orb, orb->GetKind()))
        return;
    // A purse of 500 and a price of 300 leave 200; the clamp also holds the result to the game's
    // money limit.
    ui_.progress->Purse = std::clamp(ui_.progress->Purse - price, 0, GameProgressData::kMaxMoney);
    ui_.PlaySE(kSEMoneyMoved);
}

void CDispenserMenu::ChangePage(std::int32_t step)
{
    // Must come before page_ changes, since the memory is indexed by it.
    if (flags_ & kCursorMemory)
        RememberSelection();
    // The page count is added because the remainder of a negative number is negative in C++: with
    // five tabs, one step back from page 0 gives (0 + 5 - 1) % 5 = 4.
    page_ = static_cast<std::uint8_t>((page_ + kPageCount + step) % kPageCount);
    BuildPageList();
    RestoreSelection();
    pulseTimer_ = 0;
}

std::int32_t CDispenserMenu::Update(float seconds)
{
    // The remainder keeps the phase when a frame crosses the 0.8 s mark, so the pulse does not
    // stutter.
    pulseTimer_ = std::fmod(pulseTimer_ + seconds, kDispenserMenuPulseSeconds);
    // The panel browses the orb's abilities only in the list, not over the questions.
    abilities_.SetActive(view_ == Browse);
    abilities_.Update(seconds);
    switch (view_) {
    case Browse:
        return UpdateBrowse(seconds);
    case Confirm:
        // Either answer returns to the list, also when Purchase declines. The money sound is
        // played in addition to the confirm sound if the sale goes through.
        if (ui_.IsPressed(kDispenserMenuConfirm)) {
            ui_.PlaySE(SEConfirm);
            Purchase();
            view_ = Browse;
        } else if (ui_.IsPressed(kDispenserMenuCancel)) {
            ui_.PlaySE(SECancel);
            view_ = Browse;
        }
        return kStay;
    // A refusal has a single answer, so cancel does nothing here.
    case Failure:
        if (ui_.IsPressed(kDispenserMenuConfirm)) {
            ui_.PlaySE(SEConfirm);
            view_ = Browse;
        }
        return kStay;
    default:
        return kStay;
    }
}

std::int32_t CDispenserMenu::UpdateBrowse(float seconds)
{
    // While the popup is open it takes all input, and the list below cannot move or change page.
    if (popupSize_ > 0) {
        popupTimer_ = std::min(popupTimer_ + seconds, kPopupSeconds);
        dimTimer_ = std::min(dimTimer_ + seconds, kDispenserMenuDimSeconds);
        if (ui_.IsRepeat(kDispenserMenuUp) || ui_.IsRepeat(kDispenserMenuDown)) {
            const std::int32_t step = ui_.IsRepeat(kDispenserMenuUp) ? -1 : 1;
            // With one command the cursor stays at 0, but the key still restarts the popup's
            // growth and plays the sound.
            popupCursor_ = static_cast<std::uint8_t>((popupCursor_ + popupSize_ + step) % popupSize_);
            popupTimer_ = 0;
            ui_.PlaySE(SECursor);
        } else if (ui_.IsPressed(kDispenserMenuConfirm)) {
            ui_.PlaySE(SEConfirm);
            const IItemImpl* orb = Selected();
            const std::int32_t purse = ui_.progress ? ui_.progress->Purse : 0;
            // The price is tested first, so an orb that is both too dear and without room is
            // refused for its price. Without progress data the purse counts as 0.
            if (orb && orb->GetBuyPrice() > purse) {
                view_ = Failure;
                refusal_ = TooExpensive;
            } else if (orb && !StorageTakes(orb->GetKind())) {
                view_ = Failure;
                refusal_ = StorageFull;
            } else {
                view_ = Confirm;
            }
            popupSize_ = 0;
        } else if (ui_.IsPressed(kDispenserMenuCancel)) {
            popupSize_ = 0;
            ui_.PlaySE(SECancel);
        }
        return kStay;
    }

    // Holding the menu button stops movement and page changes, while confirm and cancel still
    // work.
    if (!ui_.IsDown(kDispenserMenuMenuButton)) {
        // Up and down wrap, left and right stop at the ends: from row 2 a jump left lands on 0. On
        // an empty page last is -1, hence the limit to 0.
        const std::int32_t last = static_cast<std::int32_t>(pageList_.size()) - 1;
        bool moved = true;
        if (ui_.IsRepeat(kDispenserMenuUp))
            Select(cursor_ - 1);
        else if (ui_.IsRepeat(kDispenserMenuDown))
            Select(cursor_ + 1);
        else if (ui_.IsRepeat(kDispenserMenuLeft))
            Select(std::max(cursor_ - kVisibleRows, 0));
        else if (ui_.IsRepeat(kDispenserMenuRight))
            Select(std::min(cursor_ + kVisibleRows, std::max(last, 0)));
        else if (ui_.IsRepeat(kPreviousPage))
            ChangePage(-1);
        else if (ui_.IsRepeat(kNextPage))
            ChangePage(1);
        else
            moved = false;
        // Sounds for the key and not for the result, so a jump left from the first orb is heard as
        // well.
        if (moved)
            ui_.PlaySE(SECursor);
    }

    if (ui_.IsPressed(kDispenserMenuConfirm) && !pageList_.empty()) {
        // Saved now because the popup can lead to another view, and Close saves just while
        // browsing.
        if (flags_ & kCursorMemory) {
            rememberedPage_ = page_;
            RememberSelection();
        }
        popupCommands_.assign(1, kBuyCommand);
        popupSize_ = 1;
        popupCursor_ = 0;
        popupTimer_ = dimTimer_ = 0;
        ui_.PlaySE(SEConfirm);
    } else if (ui_.IsPressed(kDispenserMenuCancel)) {
        ui_.PlaySE(SECancel);
        return kLeave;
    }
    return kStay;
}

void CDispenserMenu::Draw()
{
    if (!ui_.drawer)
        return;
    UiDrawer& drawer = *ui_.drawer;
    UiTexture* sheet = ui_.Sheet();
    const float alpha = progress_;
    const float white[4] = {1, 1, 1, alpha};
    drawer.SetColor(white);
    DrawFrame(MenuSheet::WindowBack, drawer, sheet, 24, 180, 660, 500);
    DrawFrame(MenuSheet::WindowFrame, drawer, sheet, 24, 180, 660, 500);
    // Without a stock nothing but the empty window is drawn.
    if (stock_.empty())
        return;
    DrawList(alpha);
    if (view_ == Confirm)
        DrawQuestion(kDispenserMenuQuestion, "かう", "キャンセル");
    else if (view_ == Failure)
        DrawQuestion(refusal_ == StorageFull ? kFullText : kShortText, "けってい", nullptr);
}

void CDispenserMenu::DrawList(float alpha) const
{
    UiDrawer& drawer = *ui_.drawer;
    UiTexture* sheet = ui_.Sheet();
    const float white[4] = {1, 1, 1, alpha};

    // The tabs; the selected one pulses.
    const float h = pulseTimer_ / kDispenserMenuPulseSeconds;
    // The scale is 1.28 at both ends of the period and 1 in the middle, where 16 * 0.25 * 0.25 is
    // 1, so it wraps without a jump. A page change resets the timer, and the new tab starts at its
    // largest.
    const float pulse = 1.28f - 0.28f * 16 * h * h * (1 - h) * (1 - h);
    for (std::uint8_t tab = 0; tab < kPageCount; ++tab) {
        const float x = kTabX + (kTabW + 8) * tab;
        const KaRectF box{x, kTabY, x + kTabW, kTabY + kTabH};
        drawer.SetColor(white);
        DrawScaledSprite(box, drawer, sheet, MenuSheet::Row[4], tab == page_ ? pulse : 1.0f);
        if (UiFont* font = ui_.Font(1))
            DrawPlainText(*font, kTabLabels[tab], x + 16, kTabY + 6, white, 2);
    }

    const std::int32_t count = static_cast<std::int32_t>(pageList_.size());
    if (count > 0) {
        // The bar follows the cursor's place in the view: cursor 8 with top 5 gives 254 + 54 * 3 =
        // 416.
        const float y = kRowsY + kDispenserMenuRowStep * static_cast<float>(cursor_ - listTop_);
        const float bar[4] = {0.945f, 0.996f, 0.306f, 0.4f * alpha};
        const KaRectF rect{kRowsX, y, kRowsX + 600, y + 48};
        drawer.FillRect(bar, &rect);
    }
    // The other rows fade to half while the popup is open.
    const float dim = popupSize_ > 0 ? 1 - 0.5f * Smooth(dimTimer_ / kDispenserMenuDimSeconds) : 1.0f;
    for (std::int32_t row = 0; row < kVisibleRows && listTop_ + row < count; ++row) {
        const std::int32_t index = listTop_ + row;
        // The selected row keeps full brightness, so it stands out beside the popup.
        const float shade = index == cursor_ ? 1.0f : dim;
        const float colour[4] = {shade, shade, shade, alpha};
        DrawItemPanel(ui_, pageList_[static_cast<std::size_t>(index)], nullptr, kRowsX,
                      kRowsY + kDispenserMenuRowStep * static_cast<float>(row), colour);
    }
    if (count == 0)
        if (UiFont* font = ui_.Font(1))
            DrawEmptyListText(*font, kRowsX, kRowsY, white);
    if (count > kVisibleRows) {
        // The thumb is 40 high, and taking that off the track lets its lower edge end level with
        // the last row when the list is at its end. The count test above keeps the divisor at 1 or
        // more.
        const float track = kDispenserMenuRowStep * kVisibleRows - 40;
        const float thumb = kRowsY + track * static_cast<float>(listTop_) / static_cast<float>(count - kVisibleRows);
        const KaRectF rect{650, thumb, 662, thumb + 40};
        drawer.FillRect(white, &rect);
    }
    if (popupSize_ > 0) {
        const float a = std::clamp(popupTimer_ / kPopupSeconds, 0.0f, 1.0f);
        // Opens fast and slows down: halfway through the time the popup is already 36 of its 48
        // units high.
        const float open = a * (2 - a);
        const float y = kRowsY + kDispenserMenuRowStep * static_cast<float>(cursor_ - listTop_);
        drawer.SetColor(white);
        DrawFrame(MenuSheet::WindowBack, drawer, sheet, 520, y, 140, 48 * open);
        if (UiFont* font = ui_.Font(1))
            DrawPlainText(*font, "かう", 560, y + 10, white, 2);
    }
    drawer.SetColor(white);
    DrawSprite(drawer, sheet, {40, 640, 72, 672}, MenuSheet::ButtonIcons[2]);
    DrawSprite(drawer, sheet, {300, 640, 332, 672}, MenuSheet::ButtonIcons[1]);
    if (UiFont* font = ui_.Font(1)) {
        DrawPlainText(*font, "アイテムきりかえ", 80, 644, white, 2);
        DrawPlainText(*font, "キャンセル", 340, 644, white, 2);
    }
    abilities_.Draw(white);
    ItemDetailPanel detail;
    detail.item = Selected();
    if (detail.item)
        DrawItemDetails(ui_, detail, white);
}

void CDispenserMenu::DrawQuestion(const char* text, const char* confirm, const char* cancel) const
{
    UiDrawer& drawer = *ui_.drawer;
    UiTexture* sheet = ui_.Sheet();
    // Half black over the whole screen, scaled by progress_ so that it fades along with the menu.
    const float dim[4] = {0, 0, 0, progress_ * 0.5f};
    const KaRectF screen{0, 0, 1280, 720};
    drawer.FillRect(dim, &screen);
    const float white[4] = {1, 1, 1, progress_};
    drawer.SetColor(white);
    DrawFrame(MenuSheet::WindowBack, drawer, sheet, 332, 249, 636, 206);
    DrawFrame(MenuSheet::WindowFrame, drawer, sheet, 332, 249, 636, 206);
    DrawSprite(drawer, sheet, {435, 378, 467, 410}, MenuSheet::ButtonIcons[0]);
    // A null cancel leaves out both the icon and its label, which turns the question into a notice
    // with one answer.
    if (cancel)
        DrawSprite(drawer, sheet, {712, 378, 744, 410}, MenuSheet::ButtonIcons[1]);
    if (UiFont* font = ui_.Font(0))
        DrawPlainText(*font, text, 484, 292, white, 6);
    if (UiFont* font = ui_.Font(1)) {
        DrawPlainText(*font, confirm, 476, 378, white, 2);
        if (cancel)
            DrawPlainText(*font, cancel, 753, 378, white, 2);
    }
}

std::unique_ptr<Menu> MakeDispenserMenu(const UiServices& ui, CActionManager& actions, DungeonMenuController& menus)
{
    // No orbs exist yet at this point; they are made when the menu is first opened.
    return std::make_unique<CDispenserMenu>(ui, actions, menus);
}
