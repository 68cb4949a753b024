#pragma once
// The small two-way cross that the main cross opens to the left while the menu button stays
// held: left opens the head-up display's tactic quick-select for the partners (only while one
// of them stands), right the partner menu. Letting the button go leaves the menus.

#include "ui/Menu.h"
#include "ui/menus/CrossMenuTransition.h"
#include "ui/UiServices.h"

#include <cstdint>

class CActionManager;
class DungeonMenuController;

class CPartnerCrossMenu : public Menu {
public:
    enum Direction : std::uint8_t { Right = 0, Left = 1, None = 255 };
    static constexpr float kCloseSeconds = CrossMenuTransition::kCloseSeconds;
    static constexpr float kChosenSeconds = CrossMenuTransition::kChosenSeconds;

    CPartnerCrossMenu(const UiServices& ui, CActionManager& actions, DungeonMenuController& menus);

    /// Keeps the leader, whose floor's partner list tells whether a partner stands.
    void SetActor(CActor* leader) override { leader_ = leader; }
    std::int32_t GetMenuIndex() const override { return MenuPartnerCross; }
    std::int32_t GetNextMenuArg() const override { return nextArg_; }
    /// Opening over 0.1 s, closing over 0.05 s, or 0.2 s more once a direction was chosen.
    bool UpdateTransition(float seconds) override;
    void Draw() override;
    /// Works out whether a partner stands, plays the opening sound and selects the guide.
    void Open(std::int32_t argument) override;
    void Close() override;
    /// Button let go: SE 1 and 13; left with a partner standing: the quick-select and 13;
    /// right: 8; else -1.
    std::int32_t Update(float seconds) override;

    bool IsPartnerPresent() const { return partnerPresent_; }
    std::uint8_t GetChosenDirection() const { return chosen_; }

private:
    UiServices ui_;
    DungeonMenuController& menus_;
    CActor* leader_ = nullptr;
    std::uint8_t chosen_ = None;
    bool partnerPresent_ = false;
    float chosenTimer_ = 0;
    std::int8_t nextArg_ = 0;
};
