/*
 * Runs the menu shown when the leader addresses a character: talk, use that character's service,
 * or join and part. Open finds the actor for a kind and builds the answers; Update then moves
 * through the views, from the choice to an item list or a question and on to the service, and
 * returns kLeave when the menu should close. Services run through StrongholdServices with a
 * context gathered here, and their refusals come back through ServiceDialog into the same question
 * view. The flag voicedMessage_ tells a refusal from a real question, so it must be set and
 * cleared in step with the dialog.
 */
#include "ui/menus/NpcMenu.h"

#include "app/AdvVoiceNames.h"
#include "app/GameProgressData.h"
#include "app/SoundManager.h"
#include "dungeon/DungeonGuide.h"
#include "dungeon/map/CDungeonMap.h"
#include "engine/graphics/IKavraSpriteDraw.h"
#include "game/actions/ActionMakers.h"
#include "game/actors/CActor.h"
#include "game/actors/IActorController.h"
#include "game/actors/IFloorRunState.h"
#include "game/objects/CGameObjManager.h"
#include "game/shop/CShop.h"
#include "game/shop/StrongholdServices.h"
#include "items/IForgeable.h"
#include "items/IItemImpl.h"
#include "items/StorageItemManager.h"
#include "ui/DungeonMenuController.h"
#include "ui/MenuDrawing.h"
#include "ui/MenuMakers.h"
#include "ui/menus/CInventoryMenu.h"
#include "ui/menus/ChoiceAnswers.h"

#include <cstdio>

namespace {

// Results of the inventory menu's Update that UpdateItems reacts to: an item was picked, or the
// list was left without one.
constexpr std::int32_t kChosen = 13, kLeftWithout = 14;
constexpr std::int32_t kNone = -1;
constexpr std::int32_t kBankruptcyFlag = 0;
// Said by a character whose service takes an item when the leader carries none it takes.
constexpr const char* kNothingToOffer = "この 用事 に 使える もの を もっていません";

// Item-list modes of the inventory menu: what the service can take. The prayer takes weapons
// and shields only, so Reimu lists the arms alone: an amulet on her list could only be refused.
constexpr std::int32_t kAnyItem = 3, kArms = 4, kFood = 6;

// Each service's voices are named, not numbered: the bank's ids count its "None" entry first,
// one above each line's number counted without it.
constexpr std::array<NpcKind, NpcMenu::kKinds> kKindTable{{
    {58, "おやつを交換する", true, 2, kNone, "おやつ を 交換 しますか？",
     {nullptr, "Suwako_voice_Event_000", "Suwako_voice_Event_001", "Suwako_voice_Event_002", nullptr}, nullptr},
    {18, "装備を鍛える", true, 1, kArms, "%s を 鍛えますか？",
     {"Kanako_voice_Event_000", "Kanako_voice_Event_001", "Kanako_voice_Event_002", "Kanako_voice_Event_003",
      "Kanako_voice_Event_004"},
     nullptr},
    {32, "食べ物をあげる", false, 1, kFood, "%s を あげますか？",
     {"Meiling_voice_Event_000", "Meiling_voice_Event_001", "Meiling_voice_Event_002", "Meiling_voice_Event_003", nullptr},
     nullptr},
    {50, "紅茶をいれてもらう", false, 2, kNone, "紅茶 を いれて もらいますか？",
     {nullptr, "Sakuya_voice_Event_000", "Sakuya_voice_Event_001", "Sakuya_voice_Event_002", nullptr}, nullptr},
    {2, nullptr, false, 0, kNone, nullptr, {}, "talk_aya_newspaper_subscription"},
    {69, "印をはずす", false, 1, kAnyItem, "%s の 印を はずしますか？",
     {"Yukari_voice_Event_000", "Yukari_voice_Event_001", "Yukari_voice_Event_002", "Yukari_voice_Event_003", nullptr},
     nullptr},
    {48, "お会計をする", false, 0, kNone, nullptr, {}, nullptr},
    {30, "アイテムをトレードする", true, 1, kAnyItem, "%s を 交換 しますか？",
     {"Riduzi_voice_Event_000", "Riduzi_voice_Event_001", "Riduzi_voice_Event_002", "Riduzi_voice_Event_003", nullptr},
     nullptr},
    {60, "帽子の桃にかじりつく", false, 2, kNone, "帽子 の 桃 に かじりつきますか？",
     {nullptr, nullptr, "Tenshi_voice_Event_000", nullptr, nullptr}, nullptr},
    {45, "祈祷をしてもらう", true, 1, kArms, "%s を %sで 祈祷 してもらいますか？",
     {"Reimu_voice_Event_000", "Reimu_voice_Event_001", "Reimu_voice_Event_002", "Reimu_voice_Event_003", nullptr},
     nullptr},
    {0, "記録を確認する", false, 0, kNone, nullptr, {nullptr, nullptr, "Akyu_voice_Event_000", nullptr, nullptr}, nullptr},
    {5, nullptr, false, 0, kNone, nullptr, {}, nullptr},
    {59, nullptr, false, 0, kNone, nullptr, {}, nullptr},
    {40, "試作型『分裂のスキマ』をつかう", false, 1, kAnyItem, "%s を 複製 します。\nよろしい ですか？",
     {"Nitori_voice_Event_000", "Nitori_voice_Event_001", "Nitori_voice_Event_002", "Nitori_voice_Event_003", nullptr},
     nullptr},
}};

// Join and part voices by partner key (Suwako, Kanako, Reimu, Riduzi) and friendship level.
constexpr const char* kJoinVoices[4][3] = {
    {"Suwako_voice_Catch_001", "Suwako_voice_Catch_000", "Suwako_voice_Catch_002"},
    {"Kanako_voice_Catch_001", "Kanako_voice_Catch_000", "Kanako_voice_Catch_002"},
    {"Reimu_voice_Catch_001", "Reimu_voice_Catch_000", "Reimu_voice_Catch_002"},
    {"Riduzi_voice_Catch_001", "Riduzi_voice_Catch_000", "Riduzi_voice_Catch_002"},
};
// Rows and columns follow the join table, so the same key and level index both.
constexpr const char* kPartVoices[4][3] = {
    {"Suwako_voice_Release_001", "Suwako_voice_Release_000", "Suwako_voice_Release_002"},
    {"Kanako_voice_Release_001", "Kanako_voice_Release_000", "Kanako_voice_Release_002"},
    {"Reimu_voice_Release_001", "Reimu_voice_Release_000", "Reimu_voice_Release_002"},
    {"Riduzi_voice_Release_001", "Riduzi_voice_Release_000", "Riduzi_voice_Release_002"},
};

// Without progress data a flag counts as unset, so flag-bound services and recruiting are not
// offered.
bool TestFlag(const GameProgressData* progress, std::int32_t flag) { return progress && progress->TestFlag(flag); }

} // namespace

// Refusals of the services come back as one-button messages in the menu's own dialog.
class NpcMenu::ServiceDialog : public IShopDialog {
public:
    // The menu owns this object and is held by reference, so it outlives it. The constructor may
    // only store the reference, because the menu is still being built at that point.
    explicit ServiceDialog(NpcMenu& menu) : menu_(menu) {}
    // The requested mode is ignored: whatever a service asks for is shown as a notice. Moving to
    // the question view here is what lets UpdateQuestion read the player's reply after
    // UpdateService returns kStay.
    void ShowDialog(Mode, const std::string& text) override
    {
        menu_.view_ = ViewQuestion;
        menu_.ShowVoicedDialog(text.c_str());
    }
    // The dialog's result is passed on by number, so the values of Answer and of the dialog
    // window's results must agree.
    Answer GetAnswer() const override { return static_cast<Answer>(menu_.dialog_.GetResult()); }
    void CloseDialog() override { menu_.dialog_.Hide(); }
    void PlayVoice(std::int32_t voiceId) override
    {
        if (menu_.ui_.sound && voiceId >= 0) {
            menu_.ui_.sound->StopSound(-1, SoundCategoryVoice);
            menu_.ui_.sound->PlayVoice(voiceId);
        }
    }
    void ConsumeKeys() override { menu_.ui_.DisableKeys(); }

private:
    NpcMenu& menu_;
};

// The kind is the row number of the table. It also selects the service and the availability flag,
// so rows cannot be reordered on their own. An unknown kind gives null.
const NpcKind* NpcMenu::Kind(std::int32_t kind)
{
    return kind >= 0 && kind < kKinds ? &kKindTable[static_cast<std::size_t>(kind)] : nullptr;
}

NpcMenu::NpcMenu(const UiServices& ui, CActionManager& actions, DungeonMenuController& menus)
    : ui_(ui), actions_(actions), dialog_(ui),
      items_(std::make_unique<CInventoryMenu>(ui, actions, menus)), serviceDialog_(std::make_unique<ServiceDialog>(*this))
{
}

// Defined here because deleting serviceDialog_ needs the complete ServiceDialog, which exists only
// in this source file.
NpcMenu::~NpcMenu() = default;

void NpcMenu::SetActor(CActor* leader) { leader_ = leader; }

// Both are kept as plain pointers and not owned, so they must stay valid while the menu can use
// them. The dialog given here serves the shop counter alone; other services get serviceDialog_.
void NpcMenu::BindShop(CShop* shop, IShopDialog* shopDialog)
{
    shop_ = shop;
    shopDialog_ = shopDialog;
}

// Null when there is no leader or the leader has no controller, so callers check the result.
CDungeonMap* NpcMenu::Map() const
{
    const IActorController* controller = leader_ ? leader_->GetController() : nullptr;
    return controller ? controller->Map() : nullptr;
}

void NpcMenu::Open(std::int32_t argument)
{
    Menu::Open(argument);
    CDungeonMap* map = Map();
    // The map's current leader replaces the one given to SetActor, in case the lead has changed
    // since.
    if (map && map->Leader)
        if (auto* leader = dynamic_cast<CActor*>(map->Leader))
            leader_ = leader;
    cursor_ = 0;
    kind_ = static_cast<std::int16_t>(argument);
    view_ = ViewChoosing;
    voicedMessage_ = false;
    nothingToOffer_ = false;
    dialog_.Hide();
    const NpcKind* kind = Kind(kind_);
    npcType_ = kind ? kind->actorType : -1;
    npc_ = nullptr;
    item_ = nullptr;
    choices_.Clear();
    choices_.SetCursor(0);
    // Returning here, or below when no actor is found, leaves npc_ null, and the next Update then
    // answers kLeave.
    if (!kind)
        return;
    // The party's partner of the type comes first, so that parting dismisses the partner and
    // not another actor of the same type.
    std::int32_t partners = map ? map->PartnerCount : 0;
    bool typeInParty = false;
    // The loop goes on after a match, but npc_ keeps the first partner found.
    for (std::int32_t i = 0; map && i < partners; ++i)
        if (auto* partner = dynamic_cast<CActor*>(map->Partners[static_cast<std::size_t>(i)]);
            partner && partner->status.type == npcType_) {
            typeInParty = true;
            npc_ = npc_ ? npc_ : partner;
        }
    // Only when no partner matches is the floor searched, and the first actor of the type is
    // taken.
    if (!npc_)
        if (const CGameObjManager* objects = CGameObjManager::GetInstance())
            for (IGameObj* object = objects->First(kGameObjActor); object && !npc_; object = CGameObjManager::Next(object))
                if (auto* actor = dynamic_cast<CActor*>(object); actor && actor->status.type == npcType_)
                    npc_ = actor;
    if (!npc_)
        return;
    canJoin_ = partners < static_cast<std::int32_t>(CDungeonMap::kMaxPartners) && !typeInParty;
    // Talk must be answer 0, and the service answer, if offered, comes before join or part:
    // UpdateChoosing goes by these positions.
    choices_.AddAnswer(kTalk);
    if (kind->answer && IsServiceAvailable())
        choices_.AddAnswer(kind->answer);
    if (TestFlag(ui_.progress, kRouteOneCleared) && kind->joins) {
        // If canJoin_ is false while the party has room, the type is already in the party, so
        // parting is offered. In a full party the actor's category decides, and a character who is
        // not a friend gets neither answer.
        if (canJoin_)
            choices_.AddAnswer(kJoin);
        else if (npc_->status.category == kActorFriend || partners < static_cast<std::int32_t>(CDungeonMap::kMaxPartners))
            choices_.AddAnswer(kPart);
    }
    // UpdateChoosing hides the box once an answer is decided, so it has to be shown again for each
    // opening.
    choices_.flags &= static_cast<std::uint16_t>(~ChoiceBox::Hidden);
    // A copy of the flag whose address goes to the services, so a change they make through it
    // lands in this member and not in the progress data.
    bankruptcy_ = TestFlag(ui_.progress, kBankruptcyFlag);
    if (ui_.guide)
        ui_.guide->Hide();
    ui_.DisableKeys();
}

void NpcMenu::Close()
{
    Menu::Close();
    dialog_.Hide();
    if (ui_.guide)
        ui_.guide->Hide();
}

bool NpcMenu::UpdateTransition(float seconds)
{
    choices_.Update(seconds);
    return Menu::UpdateTransition(seconds);
}

// The shop counter is offered while something is owed: goods taken, an unpaid total on the floor,
// or carried debt. Other kinds depend on one progress flag each, so kind 3 reads kFirstServiceFlag
// + 3.
bool NpcMenu::IsServiceAvailable() const
{
    if (kind_ == StrongholdServices::ShopCounter) {
        const IFloorRunState* floor = leader_ && leader_->run ? leader_->run->floorRun : nullptr;
        const bool owed = (shop_ && shop_->GetGoodsValue() > 0) || (floor && floor->ShopUnpaidTotal() > 0);
        return owed || (ui_.progress && ui_.progress->CarriedDebt > 0);
    }
    return kind_ >= 0 && TestFlag(ui_.progress, kFirstServiceFlag + kind_);
}

void NpcMenu::ClearServiceFlag()
{
    if (!ui_.progress || kind_ < 0)
        return;
    // Flags are packed eight to a byte, lowest bit first: flag 21 would be bit 5 of byte 2.
    const std::int32_t flag = kFirstServiceFlag + kind_;
    ui_.progress->GameFlags[flag / 8] = static_cast<std::uint8_t>(ui_.progress->GameFlags[flag / 8] & ~(1u << (flag % 8)));
}

// A slot the kind has no line for is null in the table, and Say then does nothing, leaving the
// running voice alone.
void NpcMenu::PlayKindVoice(std::int32_t slot)
{
    const NpcKind* kind = Kind(kind_);
    if (kind && slot >= 0 && slot < 5)
        Say(kind->voices[static_cast<std::size_t>(slot)]);
}

void NpcMenu::Say(const char* voice)
{
    if (!voice || !ui_.sound)
        return;
    ui_.sound->StopSound(-1, SoundCategoryVoice);
    ui_.sound->PlayVoice(AdvVoiceNames::IdOf(voice));
}

// Reads item_, so the item must be chosen, or cleared, before the call. Without an item the
// question is shown as written, with no formatting.
void NpcMenu::AskQuestion(const char* value)
{
    const NpcKind* kind = Kind(kind_);
    if (kind && kind->question) {
        const std::string text =
            item_ ? FormatQuestion(kind->question, item_->GetDisplayName(), value) : FormatQuestion(kind->question, nullptr, nullptr);
        dialog_.Show(text.c_str(), DialogWindow::YesNo);
    }
    PlayKindVoice(VoiceQuestion);
    // From here on a confirm means yes and leads to the service, not just an acknowledged message.
    voicedMessage_ = false;
}

// A null name skips formatting altogether. Otherwise both values are passed even to a question
// with a single %s, since printf-style functions ignore surplus arguments; a missing value becomes
// an empty string.
std::string NpcMenu::FormatQuestion(const char* question, const char* name, const char* value)
{
    if (!question)
        return {};
    std::string full = question;
    if (name) {
        // Formatted in full, then cut to the buffer on a character boundary.
        const int length = std::snprintf(nullptr, 0, question, name, value ? value : "");
        // One byte is added because snprintf also writes a terminator, and pop_back removes it
        // again. A negative length, which reports a formatting error, is treated as 0.
        full.assign(static_cast<std::size_t>(length > 0 ? length : 0) + 1, '\0');
        std::snprintf(full.data(), full.size(), question, name, value ? value : "");
        full.pop_back();
    }
    char text[kQuestionBytes];
    const std::size_t kept = CopyShiftJisCut(text, sizeof text, full.c_str(), full.size());
    return std::string(text, kept);
}

void NpcMenu::ShowVoicedDialog(const char* text)
{
    dialog_.Show(text, DialogWindow::Notice);
    // A refusal is always voiced: the kind's own refusal line, else its dialog voice (the
    // first of its lines), so that no refused service is silent.
    const NpcKind* kind = Kind(kind_);
    PlayKindVoice(kind && kind->voices[VoiceRefusal] ? VoiceRefusal : VoiceItems);
    // Makes UpdateQuestion treat either reply as closing the message, and tells UpdateService that
    // a refusal is on screen.
    voicedMessage_ = true;
}

// Called on first entry and again after a refused or declined item, so the earlier choice is
// cleared and cannot slip into the next question.
void NpcMenu::OpenItemSubmenu()
{
    const NpcKind* kind = Kind(kind_);
    items_->SetActor(leader_);
    items_->Open(kind ? kind->itemMode : kAnyItem);
    item_ = nullptr;
    PlayKindVoice(VoiceItems);
}

// A lower level means closer: 120 or more gives 0, 80 to 119 gives 1 and anything below gives 2. A
// type without a partner key counts as friendship 0 and so gives 2.
std::int32_t NpcMenu::FriendshipLevel() const
{
    const std::int32_t key = PartnerKeyOf(npcType_);
    const std::int32_t friendship = ui_.progress && key >= 0 ? ui_.progress->Friendship[key] : 0;
    return friendship >= 120 ? 0 : friendship >= 80 ? 1 : 2;
}

// A type without a partner key still joins, only without a voice line.
void NpcMenu::RecruitPartner()
{
    const std::int32_t key = PartnerKeyOf(npcType_);
    if (key >= 0)
        Say(kJoinVoices[key][FriendshipLevel()]);
    if (CDungeonMap* map = Map(); map && npc_)
        map->AddPartner(npc_);
}

void NpcMenu::DismissPartner()
{
    const std::int32_t key = PartnerKeyOf(npcType_);
    if (key >= 0)
        Say(kPartVoices[key][FriendshipLevel()]);
    if (CDungeonMap* map = Map(); map && npc_)
        map->RemovePartner(npc_);
}

void NpcMenu::LeaderTalks()
{
    if (leader_ && npc_)
        leader_->Talk(*npc_);
}

// The flag is cleared after the script is queued, so the next conversation falls back to ordinary
// talk until something sets the flag again.
void NpcMenu::PushTalkScript()
{
    const NpcKind* kind = Kind(kind_);
    ActionMakers* makers = leader_ && leader_->run ? leader_->run->actions : nullptr;
    if (makers && kind && kind->talkScript)
        (*makers).talk(leader_, npc_, kind->talkScript);
    ClearServiceFlag();
}

// True means the menus may close; false means a refusal is waiting to be read.
bool NpcMenu::RunService()
{
    const NpcKind* kind = Kind(kind_);
    if (kind && kind->talkScript) {
        PushTalkScript();
        return true;
    }
    return RunItemService();
}

bool NpcMenu::RunItemService()
{
    StrongholdServices::Context context;
    context.progress = ui_.progress;
    context.random = leader_ && leader_->run ? leader_->run->random : nullptr;
    CDungeonMap* map = Map();
    context.description = map ? map->GetDescription() : nullptr;
    context.log = leader_ && leader_->run ? leader_->run->messages : nullptr;
    // The shop counter speaks through the shop's own dialog, since its branch below lets this menu
    // close at once. Other services need their refusals inside this menu.
    context.dialog = kind_ == StrongholdServices::ShopCounter ? shopDialog_ : serviceDialog_.get();
    context.makers = leader_ && leader_->run ? leader_->run->actions : nullptr;
    context.actions = &actions_;
    context.shop = shop_;
    context.bankruptcy = &bankruptcy_;
    context.map = map;
    context.storage = ItemStorage();
    StrongholdServices services(context);
    switch (kind_) {
    case StrongholdServices::Forge:
        // An item that cannot be forged, or no item at all, ends the visit without running
        // anything.
        if (auto* forgeable = dynamic_cast<IForgeable*>(item_))
            return services.RunForge(*forgeable, -1);
        return true;
    // The null test comes first, so the item is dereferenced only when there is one.
    case StrongholdServices::Unseal: return !item_ || services.RunUnseal(*item_, -1);
    case StrongholdServices::Prayer: return !item_ || services.RunPrayer(*item_, -1);
    case StrongholdServices::ShopCounter:
        services.Run(kind_, leader_, npc_);
        return true;
    default:
        // A service that ran (or one that has nothing to run) closes the menus.
        return services.Run(kind_, leader_, npc_) || !voicedMessage_;
    }
}

std::int32_t NpcMenu::Update(float seconds)
{
    const NpcKind* kind = Kind(kind_);
    if (!npc_ || !kind)
        return kLeave;
    // With nothing but talk to offer, no choice is shown. A kind with a talk script and its flag
    // set runs the script here; otherwise the leader simply talks.
    if (choices_.count <= 1) {
        if (kind->talkScript && IsServiceAvailable())
            PushTalkScript();
        else
            LeaderTalks();
        return kLeave;
    }
    switch (view_) {
    case ViewChoosing: return UpdateChoosing(seconds);
    case ViewItems: return UpdateItems(seconds);
    case ViewQuestion: return UpdateQuestion(seconds);
    case ViewService: return UpdateService();
    default: return kStay;
    }
}

std::int32_t NpcMenu::UpdateService()
{
    // Cleared before the run, so that a true value afterwards can only come from this service's
    // own refusal.
    voicedMessage_ = false;
    if (RunService())
        return kLeave;
    // A false answer means the service put its refusal up in view 3. One that refused without
    // a word would leave the menu in view 4, which draws nothing and reads no key, running the
    // service again every frame: such a refusal closes the menus instead.
    return voicedMessage_ ? kStay : kLeave;
}

std::int32_t NpcMenu::UpdateChoosing(float)
{
    // Keys are read until an answer is marked as decided; after that the menu just waits for
    // IsDecided, which may come some frames later.
    if (!(choices_.flags & ChoiceBox::Decided))
        return AnswerChoiceKeys(ui_, choices_, SEAnswerDecided) ? kLeave : kStay;
    if (!choices_.IsDecided())
        return kStay;
    choices_.flags |= ChoiceBox::Hidden;
    cursor_ = choices_.cursor;
    const NpcKind& kind = *Kind(kind_);
    if (cursor_ == 0) {
        LeaderTalks();
        return kLeave;
    }
    // Repeats the condition under which Open added the service answer. With a service, join or
    // part is answer 2; without one it moves up to answer 1 and must fall through to the code
    // below.
    if (cursor_ == 1 && kind.answer && IsServiceAvailable()) {
        switch (kind.serviceKind) {
        case ServiceAtOnce: view_ = ViewService; break;
        case ServiceItemFirst:
            view_ = ViewItems;
            OpenItemSubmenu();
            if (items_->GetList().empty()) {
                // An empty list to choose from would say nothing: the character says it.
                items_->Close();
                view_ = ViewQuestion;
                // Makes the reply to this message leave the menu. Without it UpdateQuestion would
                // reopen the same empty list, and the player would go round in circles.
                nothingToOffer_ = true;
                ShowVoicedDialog(kNothingToOffer);
            }
            break;
        default:
            view_ = ViewQuestion;
            // No item has been chosen on this path, so the question text is shown unformatted.
            AskQuestion(nullptr);
            break;
        }
        return kStay;
    }
    if (canJoin_)
        RecruitPartner();
    else
        DismissPartner();
    return kLeave;
}

std::int32_t NpcMenu::UpdateItems(float seconds)
{
    // The list is run from inside this menu, so its transition has to be advanced here.
    items_->UpdateTransition(seconds);
    const std::int32_t result = items_->Update(seconds);
    if (result == kChosen) {
        // The item is read before the list is closed; the one under the cursor stands in when no
        // chosen item is reported.
        item_ = items_->GetChosenItem() ? items_->GetChosenItem() : items_->CursorItem();
        items_->Close();
        if (!item_)
            return kLeave;
        view_ = ViewQuestion;
        // The fee is named only in the prayer's question, whose text has a second %s: 100円 for a
        // cursed item, 500円 for any other.
        const char* fee = item_->HasStatus(kItemCursed) ? "100円" : "500円";
        AskQuestion(kind_ == StrongholdServices::Prayer ? fee : nullptr);
    } else if (result == kLeftWithout) {
        items_->Close();
        PlayKindVoice(VoiceNo);
        return kLeave;
    }
    return kStay;
}

std::int32_t NpcMenu::UpdateQuestion(float seconds)
{
    if (!dialog_.IsShown())
        return kStay;
    dialog_.Update(seconds);
    dialog_.HandleInput(seconds);
    const std::int32_t result = dialog_.GetResult();
    const NpcKind& kind = *Kind(kind_);
    // The dialog is hidden and the service runs on the next Update, so a refusal can then open the
    // dialog afresh.
    if (result == DialogWindow::Confirmed && !voicedMessage_) {
        PlayKindVoice(VoiceYes);
        dialog_.Hide();
        view_ = ViewService;
        return kStay;
    }
    // Reached by declining a question or by either reply to a message.
    if (result == DialogWindow::Cancelled || (result == DialogWindow::Confirmed && voicedMessage_)) {
        dialog_.Hide();
        if (nothingToOffer_)
            return kLeave;
        if (kind.serviceKind == ServiceQuestionFirst)
            PlayKindVoice(VoiceNo);
        if (kind.serviceKind != ServiceItemFirst)
            return kLeave;
        // A service that takes an item goes back to the list, so after a refusal or a no the
        // player can offer something else. Leaving that list is what ends the visit.
        view_ = ViewItems;
        OpenItemSubmenu();
    }
    return kStay;
}

// The service view has no case of its own: UpdateService either leaves the menu or has already
// switched to the question view by the time it returns.
void NpcMenu::Draw()
{
    if (!ui_.drawer)
        return;
    switch (view_) {
    case ViewChoosing:
        if (!(choices_.flags & ChoiceBox::Hidden))
            DrawChoiceAnswers(ui_, choices_);
        break;
    case ViewItems: items_->Draw(); break;
    case ViewQuestion: dialog_.Draw(); break;
    default: break;
    }
}

std::unique_ptr<Menu> MakeNpcMenu(const UiServices& ui, CActionManager& actions, DungeonMenuController& menus)
{
    return std::make_unique<NpcMenu>(ui, actions, menus);
}
