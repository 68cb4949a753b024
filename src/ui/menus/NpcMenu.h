#pragma once
// The menu of the characters who offer something besides talk on the home and stronghold
// floors: a choice of talk, the character's service and (for the four who can join the party)
// join or part. A service may first ask for one of the leader's items and may ask a yes/no
// question in the menu's own dialog; each step plays a voice of the character. A service is
// offered while its global flag is set, and using it clears the flag (Reimu's prayer excepted).

#include "adventure/ChoiceBox.h"
#include "game/shop/IShopDialog.h"
#include "ui/DialogWindow.h"
#include "ui/Menu.h"
#include "ui/UiServices.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class CActionManager;
class CActor;
class CInventoryMenu;
class CDungeonMap;
class CShop;
class DungeonMenuController;
class IItemImpl;

/// One character kind of the menu: its actor type, its service's answer, whether it joins,
/// how the service starts, the item list's mode, the question and the five voices.
struct NpcKind {
    std::int32_t actorType;
    const char* answer;
    bool joins;
    std::int32_t serviceKind; // 0 at once, 1 item first, 2 question first
    std::int32_t itemMode;
    const char* question;
    std::array<const char*, 5> voices; // item list, question, yes, no, refusal: bank names, null for none
    const char* talkScript;
};

class NpcMenu : public Menu {
public:
    static constexpr std::int32_t kKinds = 14;
    static constexpr std::int32_t kFirstServiceFlag = 87;
    static constexpr std::int32_t kRouteOneCleared = 12;
    static constexpr std::size_t kQuestionBytes = 256;
    enum View : std::uint8_t { ViewChoosing = 1, ViewItems = 2, ViewQuestion = 3, ViewService = 4 };
    enum Voice : std::int32_t { VoiceItems = 0, VoiceQuestion = 1, VoiceYes = 2, VoiceNo = 3, VoiceRefusal = 4 };
    enum ServiceKind : std::int32_t { ServiceAtOnce = 0, ServiceItemFirst = 1, ServiceQuestionFirst = 2 };

    static constexpr const char* kTalk = "おはなしする";
    static constexpr const char* kJoin = "一緒に行く";
    static constexpr const char* kPart = "お別れする";

    /// The kinds 0 to 13; null outside.
    static const NpcKind* Kind(std::int32_t kind);

    NpcMenu(const UiServices& ui, CActionManager& actions, DungeonMenuController& menus);
    ~NpcMenu() override;

    /// Keeps the leader the controller names at a floor start.
    void SetActor(CActor* leader) override;
    std::int32_t GetMenuIndex() const override { return MenuNpc; }
    /// The character kind the menu was opened with.
    std::int32_t GetResult() const override { return kind_; }
    bool UpdateTransition(float seconds) override;
    void Draw() override;
    /// Finds the character on the floor (a partner of its type first) and builds the answers;
    /// with no such character the next update leaves.
    void Open(std::int32_t argument) override;
    void Close() override;
    std::int32_t Update(float seconds) override;

    /// The run's shop and its dialogue, which the shop counter's service settles the bill with;
    /// either may be null (then the counter refuses nothing and does nothing).
    void BindShop(CShop* shop, IShopDialog* shopDialog);

    /// Whether the kind's service is offered now.
    bool IsServiceAvailable() const;
    /// Shows the kind's question, formatted with the chosen item's name and the value (may be
    /// null) and cut to 255 bytes on a character boundary; plays voice [1].
    void AskQuestion(const char* value);
    /// The question with the item's name and the value put in (name null: the question as it
    /// is), cut to kQuestionBytes - 1 bytes without splitting a two-byte character.
    static std::string FormatQuestion(const char* question, const char* name, const char* value);
    /// A one-button refusal in the menu's dialog with voice [4].
    void ShowVoicedDialog(const char* text);
    /// Plays one of the kind's voices (none for -1), every playing voice stopped first.
    void PlayKindVoice(std::int32_t slot);

    std::uint8_t GetView() const { return view_; }
    CActor* GetNpc() const { return npc_; }
    IItemImpl* GetItem() const { return item_; }
    bool CanJoin() const { return canJoin_; }
    const ChoiceBox& Choices() const { return choices_; }
    const DialogWindow& Dialog() const { return dialog_; }
    /// The item list: an inventory menu of the menu's own.
    const CInventoryMenu& ItemList() const { return *items_; }

private:
    class ServiceDialog;

    void LeaderTalks();
    void PushTalkScript();
    void ClearServiceFlag();
    void OpenItemSubmenu();
    void RecruitPartner();
    void DismissPartner();
    /// Stops every voice and plays the named line of the bank; nothing for null.
    void Say(const char* voice);
    bool RunService();
    bool RunItemService();
    std::int32_t UpdateService();
    std::int32_t UpdateChoosing(float seconds);
    std::int32_t UpdateItems(float seconds);
    std::int32_t UpdateQuestion(float seconds);
    CDungeonMap* Map() const;
    std::int32_t FriendshipLevel() const;

    UiServices ui_;
    CActionManager& actions_;
    std::int16_t kind_ = -1;
    std::int16_t cursor_ = 0;
    std::uint8_t view_ = 0;
    bool voicedMessage_ = false;
    bool nothingToOffer_ = false; ///< the leader has no item the service takes: it is said, then the menus close
    bool canJoin_ = false;
    std::int32_t npcType_ = -1;
    CActor* npc_ = nullptr;
    IItemImpl* item_ = nullptr;
    CActor* leader_ = nullptr;
    ChoiceBox choices_;
    DialogWindow dialog_;
    std::unique_ptr<CInventoryMenu> items_;
    bool bankruptcy_ = false;
    CShop* shop_ = nullptr;
    IShopDialog* shopDialog_ = nullptr;
    std::unique_ptr<ServiceDialog> serviceDialog_;
};
