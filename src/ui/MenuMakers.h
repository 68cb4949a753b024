#pragma once
// The makers of the dungeon menus that CreateMenus puts in their places. The menus live in
// ui/menus, which builds on this folder, so the controller reaches them only through these.

#include "ui/UiServices.h"

#include <memory>

class CActionManager;
class DungeonMenuController;
class Menu;

using MenuMaker = std::unique_ptr<Menu> (*)(const UiServices&, CActionManager&, DungeonMenuController&);

/// Each makes its menu closed, bound to the interface and the controller; never null.
std::unique_ptr<Menu> MakeCrossMenu(const UiServices& ui, CActionManager& actions, DungeonMenuController& menus);
std::unique_ptr<Menu> MakeSuspendMenu(const UiServices& ui, CActionManager& actions, DungeonMenuController& menus);
std::unique_ptr<Menu> MakeStairMenu(const UiServices& ui, CActionManager& actions, DungeonMenuController& menus);
std::unique_ptr<Menu> MakeRouteSelectMenu(const UiServices& ui, CActionManager& actions, DungeonMenuController& menus);
std::unique_ptr<Menu> MakeCashBoxMenu(const UiServices& ui, CActionManager& actions, DungeonMenuController& menus);
std::unique_ptr<Menu> MakePartnerCrossMenu(const UiServices& ui, CActionManager& actions, DungeonMenuController& menus);
std::unique_ptr<Menu> MakePartnerMenu(const UiServices& ui, CActionManager& actions, DungeonMenuController& menus);
std::unique_ptr<Menu> MakeDispenserMenu(const UiServices& ui, CActionManager& actions, DungeonMenuController& menus);
