#pragma once
// The partner menu: one partner at a time as a turnable figure with its status; buttons 8 and
// 9 step through the party's partners. In the stronghold it also changes the partner's
// accessory (from the bag or from storage) and the orbs in the four skill groups of that
// accessory (taken from storage, removed ones given back to it). Nothing it moves is ever
// lost: a move that the other side cannot take is not made.
//
// The figure is an actor of the partner's kind made for display only, with the behaviour the
// character factory makes for that kind.

#include "ui/Menu.h"
#include "ui/UiServices.h"
#include "ui/menus/PartnerItemChooser.h"

#include <cstdint>
#include <memory>

class CActionManager;
class CDungeonMap;
class DungeonMenuController;
class IItemImpl;

class CPartnerMenu : public Menu {
public:
    enum Window : std::uint8_t { StatusWindow = 0, AccessoryWindow = 1, SkillWindow = 2 };
    static constexpr const char* kSentToStorage = "%sを、そうこに送りました。";

    CPartnerMenu(const UiServices& ui, CActionManager& actions, DungeonMenuController& menus);
    ~CPartnerMenu() override;

    /// Keeps the leader, whose floor holds the party's partners; a figure left over goes.
    void SetActor(CActor* leader) override;
    std::int32_t GetMenuIndex() const override { return MenuPartner; }
    /// Closes the dialog once it was answered, then the base transition.
    bool UpdateTransition(float seconds) override;
    void Draw() override;
    /// The first partner (or none), the window of the floor (accessory in the stronghold, else
    /// status), the figure built; the guide hides.
    void Open(std::int32_t argument) override;
    /// The figure and the chooser go; the keys are consumed.
    void Close() override;
    /// The chooser's input while it is shown, else the menu's: 13 to leave, else -1.
    std::int32_t Update(float seconds) override;

    /// Makes the figure for the selected partner unless it already shows that kind; the slot
    /// and group start over.
    void BuildPreview();
    /// Dresses the partner in an amulet (kind 28 and above) from storage or the bag; the worn
    /// one goes to storage. The worn one chosen again only goes to storage. False when nothing
    /// moved: storage cannot take the worn amulet, or the partner has no room for the new one.
    bool EquipAmulet(IItemImpl* item);
    /// Puts a stored orb of the selected group into the selected slot (replacing the ability
    /// there, which goes back to storage as an orb); false when refused.
    bool InsertOrb(IItemImpl* orb);
    /// Takes the selected slot's ability off and gives storage an orb of it; false (nothing
    /// removed) when there is none or storage cannot take the orb.
    bool RemoveOrb();

    /// The partner selected (null when none).
    CActor* Partner() const;
    CActor* GetPreview() const { return preview_.get(); }
    std::int32_t GetSelectedPartner() const { return selected_; }
    std::int32_t GetWindow() const { return window_; }
    std::int32_t GetGroup() const { return group_; }
    std::int32_t GetSlot() const { return slot_; }
    void SetWindow(std::uint8_t window) { window_ = window; }
    void SetGroup(std::uint8_t group) { group_ = group; }
    void SetSlot(std::uint8_t slot) { slot_ = slot; }
    PartnerItemChooser& Chooser() { return chooser_; }

    /// The position in the amulet's list of its slot-th ability of the group; -1 when none.
    static std::int32_t GroupAbilityIndex(const IItemImpl* amulet, std::int32_t group, std::int32_t slot);
    static std::int32_t GroupAbilityCount(const IItemImpl* amulet, std::int32_t group);
    /// The amulet's number of slots in a group (its description's), 0 without one.
    static std::int32_t GroupSlots(const IItemImpl* amulet, std::int32_t group);

private:
    struct PreviewRelease {
        void operator()(CActor* actor) const;
    };

    CDungeonMap* Map() const;
    bool InStronghold() const;
    std::int32_t PartnerCount() const;
    void ActOnChooser();
    void OpenChooser();
    void StepPartner(std::int32_t step);
    void MoveCursors();
    std::int32_t LastUsableSlot(const IItemImpl* amulet, std::int32_t group) const;
    void DrawSkills(const IItemImpl* amulet, float alpha) const;
    void DrawStatus(const CActor& partner, float alpha) const;

    UiServices ui_;
    DungeonMenuController& menus_;
    CActor* leader_ = nullptr;
    std::int8_t selected_ = -1;
    std::uint8_t window_ = StatusWindow;
    std::uint8_t group_ = 0;
    std::uint8_t slot_ = 0;
    std::unique_ptr<CActor, PreviewRelease> preview_;
    std::uint32_t previewIds_ = 0;
    PartnerItemChooser chooser_;
};
