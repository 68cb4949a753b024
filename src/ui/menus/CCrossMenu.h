#pragma once
// The dungeon's main menu: four panels in a cross around the screen's centre, up while the
// menu button is held. A direction picks a panel (up the own items, left the partners, down
// the stairs or the item underfoot, right the configuration); letting the button go leaves.
// A panel is grey while disabled: the low nibble of the disable bits is worked out at every
// open, the high nibble holds for the whole floor (set at the floor start).

#include "engine/graphics/KaRectF.h"
#include "ui/Menu.h"
#include "ui/menus/CrossMenuTransition.h"
#include "ui/UiServices.h"

#include <cstdint>

class CActionManager;
class DungeonMenuController;

class CCrossMenu : public Menu {
public:
    static constexpr std::uint8_t kNoDirection = 255;
    enum Direction : std::uint8_t { Up = 0, Left = 1, Down = 2, Right = 3 };
    static constexpr std::uint8_t kStairsOfKind0 = 0x01, kOtherStairs = 0x02;
    /// What the floor's story flag 0x80 disables for the whole floor: up, left and down.
    static constexpr std::uint8_t kFloorLock = 0x70;
    static constexpr float kCloseSeconds = CrossMenuTransition::kCloseSeconds;
    static constexpr float kChosenSeconds = CrossMenuTransition::kChosenSeconds;
    /// The panels' pictures on the UI sheet, in direction order.
    static constexpr Kavra::Graphics::KaRectF kPanelSources[4] = {
        {512, 392, 632, 512}, {632, 392, 752, 512}, {752, 392, 872, 512}, {872, 392, 992, 512}};

    CCrossMenu(const UiServices& ui, CActionManager& actions, DungeonMenuController& menus);

    /// Keeps the leader and sets the floor's high nibble from the current floor's story flags.
    void SetActor(CActor* leader) override;
    std::int32_t GetMenuIndex() const override { return MenuCross; }
    std::int32_t GetNextMenuArg() const override { return nextArg_; }
    /// Opening over 0.1 s, closing over 0.05 s, or 0.2 s more once a direction was chosen.
    bool UpdateTransition(float seconds) override;
    void Draw() override;
    void Open(std::int32_t argument) override;
    void Close() override;
    /// The button held and a direction pressed: the next menu; let go: SE 1 and 13; else -1.
    std::int32_t Update(float seconds) override;

    /// Sets the floor's high nibble (kFloorLock or 0); the low nibble stays.
    void SetFloorLock(std::uint8_t highNibble) override { disable_ = static_cast<std::uint8_t>((disable_ & 0x0F) | (highNibble & 0xF0)); }
    bool IsDisabled(std::int32_t direction) const { return (disable_ & (0x11u << direction)) != 0; }
    std::uint8_t GetDisableBits() const { return disable_; }
    std::uint8_t GetStairsFlags() const { return stairs_; }
    std::uint8_t GetChosenDirection() const { return chosen_; }
    CActor* GetActor() const { return actor_; }

private:
    /// The low nibble from the leader's state: Yukkuri, partners, what lies underfoot.
    void WorkOutDisabled();

    UiServices ui_;
    CActor* actor_ = nullptr;
    std::uint8_t chosen_ = kNoDirection;
    std::int8_t nextArg_ = -1;
    std::uint8_t stairs_ = 0;
    std::uint8_t disable_ = 0;
    float chosenTimer_ = 0;
};
