#pragma once
// The base of every dungeon menu: a state (closed, opening, closing, open), the time since the
// current transition began and an eased progress 0..1 that the menu draws with as its alpha.

#include <cstdint>

class CActor;

/// The dungeon menus in the controller's order; a menu's Update returns one of these to switch
/// to it, -1 to stay, or anything above 11 (compared unsigned) to leave the menus.
enum eMenuIndex : std::int32_t {
    MenuCross = 0,
    MenuInventory = 1,
    MenuConfiguration = 2,
    MenuSuspend = 3,
    MenuStair = 4,
    MenuRouteSelect = 5,
    MenuCashBox = 6,
    MenuPartnerCross = 7,
    MenuPartner = 8,
    MenuDispenser = 9,
    MenuNpc = 10,
    MenuStorage = 11,
};

class Menu {
public:
    static constexpr std::int32_t kMenuCount = 12;
    static constexpr std::int32_t kStay = -1;
    /// What the cross menus return to leave the menus.
    static constexpr std::int32_t kLeave = 13;
    enum State : std::int32_t { StateClosed = 0, StateOpening = 1, StateClosing = 2, StateOpen = 3 };
    static constexpr float kTransitionSeconds = 0.1f;

    virtual ~Menu() = default;
    /// Tells the menu the party's leader at a floor start; the base keeps nothing.
    virtual void SetActor(CActor* leader);
    /// The menu's own eMenuIndex.
    virtual std::int32_t GetMenuIndex() const = 0;
    /// The menu's result; the base answers 0.
    virtual std::int32_t GetResult() const { return 0; }
    /// The argument handed to the next menu's Open when this one switches.
    virtual std::int32_t GetNextMenuArg() const { return 0; }
    /// Advances the opening or closing; true while the menu is still shown.
    virtual bool UpdateTransition(float seconds);
    virtual void Draw() = 0;
    /// Starts opening (state 1, timer 0, progress 0); the base ignores the argument.
    virtual void Open(std::int32_t argument);
    /// Starts closing (state 2, timer 0).
    virtual void Close();
    /// The input handling of the current menu: the menu to switch to, -1 to stay, above 11 to leave.
    virtual std::int32_t Update(float seconds) = 0;
    virtual std::int32_t GetState() const { return state_; }
    virtual bool IsActive() const { return state_ != StateClosed; }
    /// Lowers the issued-action flag of menus that push actions; the base has none.
    virtual void ClearIssuedAction() {}
    /// The floor-long disable bits (high nibble) of a menu that has them; the base has none.
    virtual void SetFloorLock(std::uint8_t highNibble) { (void)highNibble; }
    /// Whether the menu pushed an action since it was last cleared.
    virtual bool HasIssuedAction() const { return false; }

    float GetProgress() const { return progress_; }
    float GetTimer() const { return timer_; }

protected:
    std::int32_t state_ = StateClosed;
    float timer_ = 0;
    float progress_ = 0;
};
