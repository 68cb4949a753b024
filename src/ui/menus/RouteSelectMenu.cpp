/*
 * Lists the routes opened so far, page by page, and starts a run on the chosen one. Open has
 * BuildPages filter the shared route table by the progress flags; Update then moves page_ and row_
 * over those pages, and Draw shows the same state. Confirming goes through StartRoute, which
 * prepares the run state and raises the exit flag for the next dungeon before the menu leaves. The
 * pages hold pointers into the static table, not copies.
 */
#include "ui/menus/RouteSelectMenu.h"

#include "app/DungeonTitleTable.h"
#include "app/GameProgressData.h"
#include "engine/graphics/IKavraSpriteDraw.h"
#include "game/actors/ITurnRunHost.h"
#include "ui/DungeonMenuController.h"
#include "ui/MenuDrawing.h"
#include "ui/MenuMakers.h"

#include <cstdio>

namespace {

constexpr std::int32_t kRouteSelectMenuButtonUp = 0, kRouteSelectMenuButtonRight = 1, kRouteSelectMenuButtonDown = 2, kRouteSelectMenuButtonLeft = 3;
constexpr std::int32_t kRouteSelectMenuButtonConfirm = 5, kRouteSelectMenuButtonCancel = 6;
constexpr std::int32_t kRouteSelectMenuGuidePages = 4, kGuideOnePage = 10;

// Marks of the partner column: the partners a route is played with.
constexpr std::uint8_t kMarkNone = 1, kMarkOne = 2;

constexpr KaRectF kStarEmpty{906, 710, 956, 760}, kStarFull{856, 710, 906, 760};
constexpr KaRectF kPartnerSlot{906, 760, 956, 810}, kPartnerIcon{856, 760, 906, 810};
constexpr KaRectF kClearedMark{800, 884, 848, 932};
constexpr float kRouteSelectMenuSelectedColour[3] = {0.9450981f, 0.9960785f, 0.30588236f};

// Draws at the source's own size, without scaling: a star comes out 50 by 50, the cleared mark 48
// by 48.
void DrawAt(UiDrawer& drawer, UiTexture* sheet, const KaRectF& source, float x, float y)
{
    DrawSprite(drawer, sheet, {x, y, x + (source.right - source.left), y + (source.bottom - source.top)}, source);
}

} // namespace

// Built once, at the first call, and shared from then on. It is handed out by mutable reference
// because BuildPages rewrites the cleared bit in each open route.
std::array<RouteInfo, RouteSelectMenu::kRouteCount>& RouteSelectMenu::Routes()
{
    static std::array<RouteInfo, kRouteCount> routes = [] {
        std::array<RouteInfo, kRouteCount> table{{
            {nullptr, 0, 1, 1, 1, 0, 1, 12},    {nullptr, 1, 2, 1, 4, 0, 2, 13},
            {nullptr, 2, 3, 1, 4, 0, 3, 14},    {nullptr, 3, 2, 16, 4, 0, 4, 15},
            {nullptr, 4, 2, 8, 4, 0, 5, 16},    {nullptr, 5, 4, 64, 4, 0, 6, 17},
            {nullptr, 6, 5, 32, 4, 0, 7, 18},   {nullptr, 7, 5, 1, 4, 0, 8, 19},
            {nullptr, 8, 5, 128, 4, 0, 9, 20},  {nullptr, 9, 5, 32, 4, 0, 10, 21},
            {nullptr, 10, 5, 1, 1, 0, 11, 22},  {nullptr, 12, 5, 1, 1, 0, 203, 204},
        }};
        // The titles are null in the table above and are looked up here by dungeon id, a single
        // time.
        for (RouteInfo& route : table)
            route.title = DungeonTitleTable::Title(route.dungeon);
        return table;
    }();
    return routes;
}

RouteSelectMenu::RouteSelectMenu(const UiServices& ui, CActionManager&, DungeonMenuController& menus)
    : DecisionMenu(ui, menus)
{
}

void RouteSelectMenu::BuildPages()
{
    // Starts with one empty page, so back() is valid below and pageCount_ is at least 1 even
    // without progress data or open routes.
    pages_.assign(1, Page{});
    if (ui_.progress)
        for (RouteInfo& route : Routes()) {
            if (!ui_.progress->TestFlag(route.openFlag))
                continue;
            // The mark follows this progress record: the table outlives a new game or another
            // save loaded in the same session, so a mark set once must not stay.
            if (ui_.progress->TestFlag(route.clearFlag))
                route.state |= kCleared;
            else
                route.state &= static_cast<std::uint8_t>(~kCleared);
            // A page is added only when another route needs it, so a list that exactly fills its
            // pages gets no empty one at the end.
            if (pages_.back().size() == kRowsPerPage)
                pages_.emplace_back();
            // The pointer stays valid because the table is a static array of fixed size.
            pages_.back().push_back(&route);
        }
    pageCount_ = static_cast<std::int32_t>(pages_.size());
}

void RouteSelectMenu::Open(std::int32_t argument)
{
    Menu::Open(argument);
    argument_ = argument;
    // Back to the start on each opening: the rebuilt pages may be fewer than last time, and old
    // indices could point past them.
    page_ = 0;
    row_ = 0;
    BuildPages();
    // Must follow BuildPages, which sets pageCount_.
    SelectGuide(pageCount_ > 1 ? kRouteSelectMenuGuidePages : kGuideOnePage);
    ui_.DisableKeys();
}

std::int32_t RouteSelectMenu::RowsOnPage() const
{
    // Gives 0 for a page out of range, which also blocks row movement and confirming in Update.
    return page_ < pageCount_ ? static_cast<std::int32_t>(pages_[static_cast<std::size_t>(page_)].size()) : 0;
}

std::int32_t RouteSelectMenu::Update(float)
{
    // With no open route the list is empty: only cancel does anything.
    const std::int32_t rows = RowsOnPage();
    // Pages stop at both ends, while rows wrap around. Turning a page puts the cursor on its first
    // row, since the new page may be shorter than the old one.
    if (ui_.IsPressed(kRouteSelectMenuButtonLeft)) {
        if (page_ > 0) {
            --page_, row_ = 0;
            ui_.PlaySE(SECursor);
        }
    } else if (ui_.IsPressed(kRouteSelectMenuButtonRight)) {
        if (page_ + 1 < pageCount_) {
            ++page_, row_ = 0;
            ui_.PlaySE(SECursor);
        }
    } else if (ui_.IsRepeat(kRouteSelectMenuButtonUp) && rows > 0) {
        // With 3 rows, up from row 0 goes to row 2, and down from row 2 goes to row 0.
        row_ = row_ > 0 ? row_ - 1 : rows - 1;
        ui_.PlaySE(SECursor);
    } else if (ui_.IsRepeat(kRouteSelectMenuButtonDown) && rows > 0) {
        row_ = row_ + 1 < rows ? row_ + 1 : 0;
        ui_.PlaySE(SECursor);
    } else if (ui_.IsPressed(kRouteSelectMenuButtonConfirm) && rows > 0) {
        ui_.PlaySE(SEConfirm);
        // Called before leaving, so the exit flag is already set when the menu reports kLeave.
        // Cancel leaves without it, and no run begins.
        StartRoute();
        return kLeave;
    } else if (ui_.IsPressed(kRouteSelectMenuButtonCancel)) {
        ui_.PlaySE(SECancel);
        return kLeave;
    }
    return kStay;
}

void RouteSelectMenu::StartRoute()
{
    // Protects the two index operations below and the progress pointer; on failure nothing is
    // changed.
    if (row_ >= RowsOnPage() || !ui_.progress)
        return;
    const RouteInfo& route = *pages_[static_cast<std::size_t>(page_)][static_cast<std::size_t>(row_)];
    GameProgressData& progress = *ui_.progress;
    ++progress.RunsStarted;
    // Reset comes before the dungeon id is written, so that the new id is what remains in the run
    // state.
    progress.RunState.Reset();
    progress.RunState.DungeonId = route.dungeon;
    menus_.AddExitFlags(kNextDungeon);
}

// Relies on Draw having checked the drawer; it is used here without a test.
void RouteSelectMenu::DrawRoute(const RouteInfo& route, float y, bool selected) const
{
    UiDrawer& drawer = *ui_.drawer;
    UiTexture* sheet = ui_.Sheet();
    const float white[4] = {1, 1, 1, progress_};
    if (selected) {
        const float colour[4] = {kRouteSelectMenuSelectedColour[0], kRouteSelectMenuSelectedColour[1], kRouteSelectMenuSelectedColour[2], progress_};
        const KaRectF box{57, y, 1218, y + 48};
        drawer.FillRect(colour, &box);
    }
    drawer.SetColor(white);
    DrawFrame(MenuSheet::Row, drawer, sheet, 57, y, 1161, 48);
    if (UiFont* font = ui_.Font(0))
        DrawPlainText(*font, route.title, 120, y, white, 0);
    drawer.SetColor(white);
    // Five empty stars first, then the full ones over them, capped at five. Difficulty 4 fills
    // those at x 765, 809, 853 and 897 and leaves the one at 941 empty.
    for (std::int32_t k = 0; k < 5; ++k)
        DrawAt(drawer, sheet, kStarEmpty, 765.0f + 44.0f * static_cast<float>(k), y);
    for (std::int32_t k = 0; k < route.difficulty && k < 5; ++k)
        DrawAt(drawer, sheet, kStarFull, 765.0f + 44.0f * static_cast<float>(k), y);

    const bool cleared = (route.state & kCleared) != 0;
    // Clearing a route can change the partners shown for it, as the mark is then taken from the
    // other field.
    const std::uint8_t mark = cleared ? route.partnerAfter : route.partnerBefore;
    DrawAt(drawer, sheet, kPartnerSlot, 1097, y);
    // Mark 1 gives two empty slots, mark 2 a single filled one, marks 4 and 128 two filled ones.
    // The rest, such as 8, give one filled and one empty slot.
    if (mark != kMarkOne)
        DrawAt(drawer, sheet, kPartnerSlot, 1138, y);
    if (mark != kMarkNone)
        DrawAt(drawer, sheet, kPartnerIcon, 1097, y);
    if (mark == 4 || mark == 128)
        DrawAt(drawer, sheet, kPartnerIcon, 1138, y);
    // Covers x 64 to 112, just left of the title at 120.
    if (cleared)
        DrawAt(drawer, sheet, kClearedMark, 64, y);
}

void RouteSelectMenu::Draw()
{
    if (!ui_.drawer)
        return;
    UiDrawer& drawer = *ui_.drawer;
    UiTexture* sheet = ui_.Sheet();
    // Darkens the whole screen behind the menu, up to half black as progress_ reaches 1.
    const float dim[4] = {0, 0, 0, 0.5f * progress_};
    const KaRectF screen{0, 0, 1280, 720};
    drawer.FillRect(dim, &screen);

    const float white[4] = {1, 1, 1, progress_};
    drawer.SetColor(white);
    DrawBanner(drawer, sheet, 201, 51, 1097, 86);
    if (UiFont* font = ui_.Font(0))
        DrawPlainText(*font, "ルートせんたく", 525, 68, white, 6);
    drawer.SetColor(white);
    DrawFrame(MenuSheet::WindowBack, drawer, sheet, 27, 157, 1229, 494);
    DrawFrame(MenuSheet::WindowFrame, drawer, sheet, 27, 157, 1229, 494);
    if (UiFont* font = ui_.Font(1)) {
        DrawPlainText(*font, "難易度", 850, 187, white, 0);
        DrawPlainText(*font, "パートナー", 1095, 187, white, 0);
        if (pageCount_ > 1) {
            char text[16];
            // page_ counts from 0, so the first page is shown as 1; the total follows separately
            // in another font.
            std::snprintf(text, sizeof text, "%d", page_ + 1);
            DrawPlainText(*font, text, 1180, 608, white, 0);
        }
    }
    if (pageCount_ > 1)
        if (UiFont* font = ui_.Font(2)) {
            char text[16];
            std::snprintf(text, sizeof text, "/%d", pageCount_);
            DrawPlainText(*font, text, 1195, 614, white, 5);
        }
    // Keeps the page lookup below within pages_; the frame and headings are drawn all the same.
    if (page_ >= pageCount_)
        return;
    const Page& page = pages_[static_cast<std::size_t>(page_)];
    for (std::size_t i = 0; i < page.size(); ++i)
        DrawRoute(*page[i], 225.0f + 66.0f * static_cast<float>(i), static_cast<std::int32_t>(i) == row_);
}

std::unique_ptr<Menu> MakeRouteSelectMenu(const UiServices& ui, CActionManager& actions, DungeonMenuController& menus)
{
    return std::make_unique<RouteSelectMenu>(ui, actions, menus);
}
