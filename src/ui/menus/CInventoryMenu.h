#pragma once
// The item screen of the dungeon: the leader's items by category tab, the item underfoot, or the
// contents of a container, each with a command window. A command queues an action for the
// player's turn (equip, use, throw, put down, swap, put a tag, put into or take out of a
// container) or opens a sub-list to choose a second item; the sub-lists stack as a path. It also
// offers multi-selection, sorting, renaming on the name-entry keyboard, the ability panel and
// the detail panel of the item under the cursor, and it remembers the cursor per tab.

#include "ui/ItemPanels.h"
#include "ui/Menu.h"
#include "ui/UiServices.h"
#include "ui/menus/ListSelector.h"
#include "ui/menus/NameEntry.h"

#include <array>
#include <cstdint>
#include <vector>

class CActionManager;
class CItem;
class DungeonMenuController;
class IItemImpl;
struct ActionMakers;

class CInventoryMenu : public Menu {
public:
    /// List modes: the own items, the item underfoot, a container's contents, the lists floor
    /// events open (every item, equipment, equipment and amulets, food), the containers to put
    /// into, and the name-entry keyboard.
    enum Mode : std::uint8_t {
        OwnItems = 0, Underfoot = 1, Contents = 2, EveryItem = 3, Equipment = 4, Wearables = 5, Foods = 6,
        Containers = 7, Keyboard = 8,
    };
    /// Flags: an item underfoot may be listed, a multi-selection is being made, an action was
    /// issued, the reopen request, cursor memory on, containers show their contents.
    static constexpr std::uint8_t kUnderfootFlag = 0x01, kMultiFlag = 0x02, kIssuedFlag = 0x04,
                                  kReopenFlag = 0x08, kRemindFlag = 0x10, kContentsFlag = 0x20;
    /// Update's answers besides -1: a command or choice was carried out; cancelled out.
    static constexpr std::int32_t kDone = 13, kCancelled = 14;
    /// The Open argument that reopens the list of the path's first command.
    static constexpr std::int32_t kReopen = 9;
    static constexpr std::uint8_t kRenameCommand = 255;
    /// Where the path header's prompt may run: right of the row plate, inside the header's
    /// frame. A prompt too long for its place moves left to end inside.
    static constexpr Kavra::Graphics::KaRectF kPromptBox{692, 40, 1246, 100};
    static constexpr std::int32_t kVisibleLines = 8;
    static constexpr std::int32_t kTabs = 11;
    /// The motion CThrowAction plays for a throw from the menu.
    static constexpr std::int32_t kThrowMotion = 25;
    static constexpr float kTabSeconds = 0.8f, kCommandSeconds = 0.125f, kDimSeconds = 0.02f;

    struct PathRecord {
        std::uint8_t mode = 0, tab = 0, scrollTop = 0, command = 0;
        IItemImpl* item = nullptr;
    };

    CInventoryMenu(const UiServices& ui, CActionManager& actions, DungeonMenuController& menus);

    /// Keeps the high nibble of the flags, takes the leader and resets lists, path and panels.
    void SetActor(CActor* leader) override;
    std::int32_t GetMenuIndex() const override { return MenuInventory; }
    /// The list mode.
    std::int32_t GetResult() const override { return mode_; }
    /// The base transition; once closed the list and the selection are emptied.
    bool UpdateTransition(float seconds) override;
    void Draw() override;
    /// Opens on a list mode, or (kReopen) on the list of the path's first command.
    void Open(std::int32_t argument) override;
    /// Remembers the tab and cursor, writes the contents-view setting back, consumes the keys.
    void Close() override;
    /// The keys of the frame: -1 stay, 13 carried out, 14 cancelled out.
    std::int32_t Update(float seconds) override;
    void ClearIssuedAction() override { flags_ &= static_cast<std::uint8_t>(~kIssuedFlag); }
    bool HasIssuedAction() const override { return (flags_ & kIssuedFlag) != 0; }

    /// Whether the menu asks to be reopened at the player's next turn (nothing raises it yet).
    bool WantsReopen() const { return (flags_ & kReopenFlag) != 0; }
    std::uint8_t GetMode() const { return mode_; }
    std::uint8_t GetTab() const { return tab_; }
    std::uint8_t GetCursor() const { return cursor_; }
    std::uint8_t GetScrollTop() const { return scrollTop_; }
    std::uint8_t GetFlags() const { return flags_; }
    const std::vector<IItemImpl*>& GetList() const { return list_; }
    const std::vector<IItemImpl*>& GetSelection() const { return selection_; }
    /// Each line's place in the selection, -1 when not selected.
    const std::vector<std::int32_t>& GetSelectionOrder() const { return order_; }
    const std::vector<PathRecord>& GetPath() const { return path_; }
    const std::vector<std::uint8_t>& GetCommands() const { return commands_; }
    std::uint8_t GetCommandCursor() const { return commandCursor_; }
    /// The item chosen on a list a floor event opened (modes 3 to 6), or null.
    IItemImpl* GetChosenItem() const { return chosen_; }
    /// The item under the cursor, or null for an empty list.
    IItemImpl* CursorItem() const;
    const ListSelector& AbilityPanel() const { return abilities_; }
    const NameEntry& GetKeyboard() const { return keyboard_; }
    /// The last tab of the mode: 10 for the own list and every item, 2 for equipment, 3 for
    /// equipment and amulets, 0 otherwise.
    static std::uint8_t LastTab(std::uint8_t mode);
    /// Eat, drink and use: the commands that may choose a target.
    static bool IsUse(std::uint8_t command) { return command >= 2 && command <= 4; }

private:
    // Lists (CInventoryMenuLists.cpp).
    void Rebuild();
    void BuildOwnList(std::uint32_t categories, bool withContents, bool retrieveOnly);
    void BuildContents();
    bool Listable(const IItemImpl* item) const;
    void RebuildOrder();
    void SetCursor(std::int32_t line);
    void PageMove(std::int32_t step);
    void PlaceCursorFromMemory();
    void RememberCursor();
    bool MemoryApplies() const;
    void FeedPanels();
    // Underfoot.
    CItem* FloorItem() const;
    IItemImpl* UnderfootItem() const;
    bool UnderfootListable() const;
    bool MayShowUnderfoot() const;
    // Path and selection.
    void PushPath(std::uint8_t command, std::uint8_t mode);
    void PopPath();
    const PathRecord* PendingRecord() const;
    const PathRecord* FirstRecordWith(std::uint8_t command) const;
    IItemImpl* SpareContext() const;
    bool KindZeroView() const;
    bool MayMultiSelect() const;
    void ToggleSelection(std::int32_t line);
    // Commands (CInventoryMenuCommands.cpp).
    std::vector<std::uint8_t> CommandsFor(IItemImpl* item) const;
    bool OpenCommandWindow();
    void CloseCommandWindow();
    bool CarryOut(std::uint8_t command);
    bool CarryOutChoice();
    bool Issue(bool pushed);
    ActionMakers* Makers() const;
    bool PartnerPresent(std::int32_t cardKind) const;
    bool InsertTargetAround() const;
    bool MayRename() const;
    void Rename();
    // Keys.
    std::int32_t Steps(float seconds);
    std::int32_t CommandWindowKeys(float seconds);
    std::int32_t UnderfootKeys();
    std::int32_t Cancel();
    std::int32_t Confirm();
    void ChangeTab(std::int32_t step);
    void SwitchToMode(std::uint8_t mode);
    // Drawing (CInventoryMenuDraw.cpp).
    void DrawListPanel(const float* white) const;
    void DrawTabs(const float* white) const;
    void DrawKeyLabels(const float* white) const;
    void DrawRows(const float* white) const;
    void DrawCommandWindow(const float* white) const;
    void DrawPathHeader(const float* white) const;
    void DrawContainerToggle(const float* white) const;
    static bool IsContainerItem(const IItemImpl* item);

    UiServices ui_;
    CActionManager& actions_;
    DungeonMenuController& menus_;
    CActor* leader_ = nullptr;
    std::uint8_t mode_ = OwnItems;
    std::uint8_t tab_ = 0;
    std::uint8_t cursor_ = 0;
    std::uint8_t scrollTop_ = 0;
    std::uint8_t rememberedTab_ = 0;
    std::uint8_t commandCursor_ = 0;
    std::uint8_t flags_ = 0;
    std::vector<IItemImpl*> list_;
    std::vector<IItemImpl*> selection_;
    std::vector<std::int32_t> order_;
    std::vector<PathRecord> path_;
    std::array<std::uint8_t, kTabs> cursorMemory_{};
    std::array<std::uint8_t, kTabs> scrollMemory_{};
    std::vector<std::uint8_t> commands_;
    float tabTimer_ = 0, commandTimer_ = 0, dimTimer_ = 0;
    ListSelector abilities_;
    ItemDetailPanel details_;
    const IItemImpl* contentsPanel_ = nullptr;
    IItemImpl* chosen_ = nullptr;
    NameEntry keyboard_;
};
