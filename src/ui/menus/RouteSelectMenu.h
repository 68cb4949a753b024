#pragma once
// Lists the routes the player has opened, six to a page, and starts the chosen one as a new
// run in its dungeon (the run's record reset, NextDungeon added to the exit flags).

#include "ui/menus/DecisionMenu.h"

#include <array>
#include <vector>

class CActionManager;

/// One route: its dungeon's title, the dungeon, its stars, the partner marks shown before and
/// after clearing, bit 0 of state once cleared, and the progress flags that open and clear it.
struct RouteInfo {
    const char* title;
    std::int32_t dungeon;
    std::uint8_t difficulty;
    std::uint8_t partnerBefore;
    std::uint8_t partnerAfter;
    std::uint8_t state;
    std::int32_t openFlag;
    std::int32_t clearFlag;
};

class RouteSelectMenu : public DecisionMenu {
public:
    static constexpr std::size_t kRouteCount = 12;
    static constexpr std::size_t kRowsPerPage = 6;
    static constexpr std::uint8_t kCleared = 0x01;
    using Page = std::vector<RouteInfo*>;

    RouteSelectMenu(const UiServices& ui, CActionManager& actions, DungeonMenuController& menus);

    /// The shared route table (its cleared bits are marked as pages are built).
    static std::array<RouteInfo, kRouteCount>& Routes();

    std::int32_t GetMenuIndex() const override { return MenuRouteSelect; }
    std::int32_t GetResult() const override { return argument_; }
    void Draw() override;
    /// Page 0, row 0, the pages built, the guide line for one or more pages, keys consumed.
    void Open(std::int32_t argument) override;
    /// Pages with left and right, rows with up and down, confirm starts the route, cancel leaves.
    std::int32_t Update(float seconds) override;

    /// One empty page, then every open route in table order, six to a page; each listed route's
    /// cleared mark set or taken off by its clear flag.
    void BuildPages();
    /// Counts the run, resets the run record, moves to the selected route's dungeon and adds
    /// NextDungeon; nothing when no route is listed.
    void StartRoute();

    const std::vector<Page>& GetPages() const { return pages_; }
    std::int32_t GetPage() const { return page_; }
    std::int32_t GetRow() const { return row_; }

private:
    void DrawRoute(const RouteInfo& route, float y, bool selected) const;
    std::int32_t RowsOnPage() const;

    std::int32_t argument_ = 0;
    std::int32_t page_ = 0;
    std::int32_t pageCount_ = 0;
    std::int32_t row_ = 0;
    std::vector<Page> pages_;
};
