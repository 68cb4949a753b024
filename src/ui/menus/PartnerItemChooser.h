#pragma once
// The list inside the partner menu from which a partner's accessory (from the leader's bag or
// from storage) or an orb for one of its amulet's skill groups (from storage) is chosen. It
// offers only what the partner's kind may take, and tells the menu what was chosen: another
// item, the current one again, or nothing. Beside the list, the ability panel shows the
// selected item's abilities; holding the menu button browses them while the list stays put.

#include "ui/UiServices.h"
#include "ui/menus/ListSelector.h"

#include <cstdint>
#include <memory>
#include <vector>

class CActor;
class IItemImpl;

/// An inclusive range of kinds (amulet kinds or ability ids).
struct KindRange {
    std::int16_t first, last;
    bool Holds(std::int32_t kind) const { return kind >= first && kind <= last; }
};

/// The ability ids of the four skill groups on a partner's amulet.
inline constexpr KindRange kSkillGroups[4] = {{99, 113}, {114, 159}, {160, 175}, {176, 187}};

class PartnerItemChooser {
public:
    static constexpr std::uint8_t kAccessoryMode = 0;
    enum Result : std::int32_t { NoResult = 0, Chosen = 1, CurrentChosen = 2, Cancelled = 3 };
    static constexpr std::uint8_t kOpening = 0x01, kClosing = 0x02, kShown = 0x04, kConfirming = 0x08,
                                  kStorageView = 0x10;
    static constexpr std::int32_t kVisibleRows = 8;
    /// Amulets of this kind and above suit every partner.
    static constexpr std::int32_t kSharedAmulets = 40;

    explicit PartnerItemChooser(const UiServices& ui);
    ~PartnerItemChooser();
    PartnerItemChooser(const PartnerItemChooser&) = delete;
    PartnerItemChooser& operator=(const PartnerItemChooser&) = delete;

    /// Opens for the partner: mode 0 the accessory (from the bag first), 1..4 skill group
    /// mode - 1 (from storage), whose current item is a new orb of the ability id (none below 0).
    void Open(CActor* bagOwner, CActor* partner, std::uint8_t mode, std::int32_t abilityId);
    /// The candidates of the current view and mode; none for a partner kind without a row.
    void BuildList();
    /// Timers, then the list's input or the confirmation's.
    void Update(float seconds);
    /// Hidden and empty again: list, owners, temporary orb and timers go.
    void Reset();
    /// Selects an index (wrapping at both ends) and keeps it among the eight visible rows.
    void Select(std::int32_t index);
    /// The title, the visible rows, the detail panel and the guide labels; nothing while hidden.
    void Draw(float alpha) const;

    /// The range of amulet kinds (mode 0) or of ability ids (modes 1..4) a partner kind takes;
    /// false for a kind that takes nothing.
    static bool RangeFor(std::int32_t actorType, std::uint8_t mode, KindRange& out);

    bool IsShown() const { return (flags_ & kShown) != 0; }
    std::uint8_t GetFlags() const { return flags_; }
    std::uint8_t GetMode() const { return mode_; }
    std::int32_t GetResult() const { return result_; }
    std::int32_t GetSelectedIndex() const { return selected_; }
    std::int32_t GetFirstRow() const { return firstRow_; }
    /// The selected candidate, or null.
    IItemImpl* GetSelectedItem() const;
    IItemImpl* GetCurrentItem() const { return current_; }
    const std::vector<IItemImpl*>& List() const { return list_; }
    /// The ability panel of the selected item.
    const ListSelector& AbilityPanel() const { return abilities_; }

private:
    bool Qualifies(const IItemImpl* item, const KindRange& range) const;
    void AddBagItems(const KindRange& range);
    void AddStorageItems(const KindRange& range);
    void Close();
    void PageStep(std::int32_t rows);
    void SetColours(bool highlight);
    /// The panel shows the selected item with its first ability.
    void ShowSelection();

    UiServices ui_;
    CActor* bagOwner_ = nullptr;
    CActor* partner_ = nullptr;
    std::uint8_t mode_ = kAccessoryMode;
    std::int32_t selected_ = 0;
    std::int32_t firstRow_ = 0;
    std::int32_t result_ = NoResult;
    std::vector<IItemImpl*> list_;
    IItemImpl* current_ = nullptr;
    std::unique_ptr<IItemImpl> temporaryOrb_;
    std::uint8_t flags_ = 0;
    float transitionTimer_ = 0;
    float blinkTimer_ = 0;
    float confirmTimers_[2] = {};
    float colours_[2][4] = {{1, 1, 1, 1}, {1, 1, 1, 1}};
    ListSelector abilities_;
};
