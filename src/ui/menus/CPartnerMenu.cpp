/*
 * Shows the leader's partners one at a time with a turnable figure, and on the stronghold floor
 * lets the player change a partner's amulet and the orbs set in it. Partner() looks the current
 * one up from selected_ at each call, while the figure is a separate actor made by BuildPreview.
 * An open chooser takes over the input in Update, and its result goes through ActOnChooser to
 * EquipAmulet, InsertOrb or RemoveOrb, which move items between partner, amulet and storage.
 * group_ and slot_ mark a place among the skills, which GroupAbilityIndex turns into an index into
 * the amulet's ability list.
 */
#include "ui/menus/CPartnerMenu.h"

#include "dungeon/DungeonGuide.h"
#include "dungeon/map/CDungeonMap.h"
#include "engine/graphics/IKavraSpriteDraw.h"
#include "engine/media/CBmpFont.h"
#include "game/actors/ActorRunContext.h"
#include "game/actors/CActor.h"
#include "game/actors/IActorController.h"
#include "game/actors/IActorImpl.h"
#include "game/actors/ActorKindHandler.h"
#include "game/objects/CGameObjManager.h"
#include "game/objects/FloatPoint.h"
#include "items/CDungeonItemManager.h"
#include "items/CInventory.h"
#include "items/IItemImpl.h"
#include "items/StorageItemManager.h"
#include "items/ItemDescTable.h"
#include "items/ItemTextTable.h"
#include "items/ItemTypes.h"
#include "ui/DungeonMenuController.h"
#include "ui/ItemPanels.h"
#include "ui/MenuDrawing.h"
#include "ui/MenuMakers.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

namespace {

constexpr std::int32_t kPartnerMenuUp = 0, kPartnerMenuRight = 1, kPartnerMenuDown = 2, kPartnerMenuLeft = 3, kPartnerMenuMenuButton = 4, kPartnerMenuConfirm = 5, kPartnerMenuCancel = 6,
                       kTurnButton = 7, kPartnerMenuPreviousTab = 8, kPartnerMenuNextTab = 9;
// Facings are numbered 0 to 7, and MoveCursors wraps them with a modulo of 8.
constexpr std::int32_t kFacingSouth = 4;
constexpr float kPreviewPlayRate = 1.5f;
/// Where the figure stands before its draw is shifted by (-183, -78).
constexpr FloatPoint kPreviewPosition{495, 408};
// Subtracted from the position when drawing, which puts the figure at (312, 330) on the screen.
constexpr FloatPoint kPreviewShift{183, 78};
// Labels and rows are indexed by group number, in the same order as kSkillGroups.
constexpr std::array<const char*, 4> kGroupLabels = {"基本", "特技", "固有", "スペル"};
constexpr std::array<float, 4> kGroupRows = {523, 566, 610, 653};
// A group's row of slots: frames 28 pixels square, 33 apart, a name after its frame.
constexpr float kFirstSlotX = 300, kSlotSize = 28, kSlotStep = 33, kNameGap = 12;
// Where a row of slots must end (inside the window), and how small its names may be drawn.
constexpr float kSkillRowRight = 860, kSmallestNameScale = 0.5f;

/// The menu's window: wide enough for its guide labels and a row of long ability names, short
/// of the chooser on its right.
constexpr KaRectF kPanel{100, 30, 880, 690};

struct GuideLabel {
    const char* text;
    float x, y;
};
constexpr std::array<GuideLabel, 7> kGuideLabels = {{
    {"パートナーきりかえ", 238, 42},
    {"ひだりに回転", 123, 353},
    {"みぎに回転", 489, 353},
    {"けってい", 653, 315},
    {"キャンセル", 653, 354},
    {"ウィンドウせんたく", 590, 44},
    {"スキルせんたく", 623, 592},
}};

/// The plate row of the name plates by partner kind (Suwako, Kanako, Reimu, Riduzi).
std::int32_t PlateRow(std::int32_t actorType)
{
    // A kind without a plate gives -1, and Draw then leaves the plate out.
    switch (actorType) {
    case 58: return 0;
    case 18: return 1;
    case 45: return 2;
    case 30: return 3;
    default: return -1;
    }
}

/// Whether storage can take one more orb of the kind: an open stack of it, or room for a stack.
bool StorageCanTakeOrb(const StorageItemManager& storage, std::int32_t kind)
{
    // A full stack of the kind doesn't end the search, as another stack of it may still be open.
    // Callers ask this before they change the amulet, so that an ability is never taken off
    // without a place for its orb.
    for (const StorageDatum& stack : storage.Stacks())
        if (stack.item && stack.item->GetCategory() == Orb && stack.item->GetKind() == kind &&
            stack.count < StorageItemManager::kMaxStackCount)
            return true;
    return storage.Stacks().size() < StorageItemManager::kMaxStacks;
}

/// Takes one orb out of its storage stack and destroys it.
void ConsumeStoredOrb(StorageItemManager& storage, IItemImpl* orb)
{
    // TakeOut hands over one orb, which has to be disposed of here; null means nothing left the
    // storage. The registry destroys it when there is one, else it is deleted directly.
    IItemImpl* taken = storage.TakeOut(orb);
    if (!taken)
        return;
    if (CDungeonItemManager* registry = ItemRegistry())
        registry->DestroyItem(taken, false);
    else
        delete taken;
}

} // namespace

void CPartnerMenu::PreviewRelease::operator()(CActor* actor) const
{
    // Gives back the sheets BuildPreview acquired, which has to happen while the actor still
    // exists. No null test is needed, since unique_ptr doesn't call its deleter for an empty
    // pointer.
    actor->ReleaseSheets();
    delete actor;
}

CPartnerMenu::CPartnerMenu(const UiServices& ui, CActionManager&, DungeonMenuController& menus)
    : ui_(ui), menus_(menus), chooser_(ui)
{
}

CPartnerMenu::~CPartnerMenu() = default;

void CPartnerMenu::SetActor(CActor* leader)
{
    leader_ = leader;
    // The figure was built with the manager of an earlier leader's partner, and the chooser was
    // opened for that leader, so neither is carried over.
    preview_.reset();
    chooser_.Reset();
}

CDungeonMap* CPartnerMenu::Map() const
{
    const IActorController* controller = leader_ ? leader_->GetController() : nullptr;
    return controller ? controller->Map() : nullptr;
}

bool CPartnerMenu::InStronghold() const
{
    const CDungeonMap* map = Map();
    return map && map->FloorKind == kStrongholdFloor;
}

std::int32_t CPartnerMenu::PartnerCount() const
{
    const CDungeonMap* map = Map();
    // Held to the array's size, so an index below this count is valid. Without a map the count is
    // 0, which makes Partner() return null.
    return map ? std::clamp<std::int32_t>(map->PartnerCount, 0, static_cast<std::int32_t>(map->Partners.size())) : 0;
}

CActor* CPartnerMenu::Partner() const
{
    if (selected_ < 0 || selected_ >= PartnerCount())
        return nullptr;
    // Map() can't be null here: selected_ passed the range test, so the count was above 0, and
    // that takes a map. The cast still gives null for an entry that is not a CActor.
    return dynamic_cast<CActor*>(Map()->Partners[static_cast<std::size_t>(selected_)]);
}

std::int32_t CPartnerMenu::GroupAbilityIndex(const IItemImpl* amulet, std::int32_t group, std::int32_t slot)
{
    if (!amulet || group < 0 || group > 3)
        return -1;
    const auto& abilities = amulet->GetAbilities();
    // Counts slot down over the abilities of the group only, since the list mixes all groups. With
    // groups 0, 1, 0 in the list, group 0 and slot 1, the first entry lowers slot to 0, the second
    // is skipped and index 2 is returned. An empty slot gives -1.
    for (std::size_t i = 0; i < abilities.size(); ++i)
        if (kSkillGroups[group].Holds(abilities[i]) && slot-- == 0)
            return static_cast<std::int32_t>(i);
    return -1;
}

std::int32_t CPartnerMenu::GroupAbilityCount(const IItemImpl* amulet, std::int32_t group)
{
    if (!amulet || group < 0 || group > 3)
        return 0;
    const auto& abilities = amulet->GetAbilities();
    return static_cast<std::int32_t>(
        std::count_if(abilities.begin(), abilities.end(), [group](std::int16_t id) { return kSkillGroups[group].Holds(id); }));
}

std::int32_t CPartnerMenu::GroupSlots(const IItemImpl* amulet, std::int32_t group)
{
    // The number of slots comes from the amulet's kind, not from what is set in it. No amulet, an
    // unknown group or a kind without a description gives 0.
    const AmuletDesc* desc = amulet && group >= 0 && group <= 3 ? GetAmuletDesc(amulet->GetKind()) : nullptr;
    return desc ? desc->slotGroups[group] : 0;
}

std::int32_t CPartnerMenu::LastUsableSlot(const IItemImpl* amulet, std::int32_t group) const
{
    // The cursor may reach the first empty slot but none beyond it. With 3 slots and 1 ability
    // this is min(2, 1) = 1; with all 3 filled it is 2. A group without slots gives -1, which
    // callers raise to 0.
    return std::min(GroupSlots(amulet, group) - 1, GroupAbilityCount(amulet, group));
}

void CPartnerMenu::Open(std::int32_t argument)
{
    Menu::Open(argument);
    // Has to be set before BuildPreview, which looks up the partner through it; -1 stands for no
    // partner.
    selected_ = PartnerCount() > 0 ? 0 : -1;
    group_ = 0;
    slot_ = 0;
    // Outside the stronghold the menu stays on the status window, because MoveCursors switches
    // windows only there.
    window_ = InStronghold() ? AccessoryWindow : StatusWindow;
    BuildPreview();
    if (ui_.guide && ui_.guide->GetState() != DungeonGuide::Hidden)
        ui_.guide->Hide();
}

void CPartnerMenu::Close()
{
    // The figure goes at once rather than with the fade; Draw tests for it and goes on drawing the
    // rest.
    preview_.reset();
    chooser_.Reset();
    ui_.DisableKeys();
    state_ = StateClosing;
    timer_ = 0;
}

bool CPartnerMenu::UpdateTransition(float seconds)
{
    // Takes down the notice ActOnChooser may have put up, once the player has confirmed it.
    if (menus_.IsDialogShown() && menus_.GetDialogResult() == DialogWindow::Confirmed)
        menus_.CloseDialog();
    return Menu::UpdateTransition(seconds);
}

void CPartnerMenu::BuildPreview()
{
    CActor* partner = Partner();
    if (!partner)
        return;
    // A figure of the same type is kept, and group_ and slot_ stay where they were.
    if (preview_ && preview_->status.type == partner->status.type)
        return;
    preview_.reset();

    // As the manager makes an actor, but never listed: it is only drawn here.
    CGameObjManager& manager = partner->Manager();
    std::unique_ptr<CActor, PreviewRelease> actor(new CActor(manager, previewIds_));
    // Points at the manager's own run context instead of a copy, so the figure relies on that
    // manager staying alive.
    actor->run = &manager.ActorKind().run;
    actor->SetCentre(50, 80);
    actor->SetAnchor(0.5f, 1.0f);
    ActorStatus& status = actor->status;
    status.category = partner->status.category;
    status.type = partner->status.type;
    // The partner's own kind says how many ranks there are.
    status.rank = static_cast<std::uint8_t>(
        std::clamp<std::int32_t>(partner->status.rank, 0, std::max<std::int32_t>(partner->statusDef.rankCount - 1, 0)));
    status.level = static_cast<std::uint8_t>(std::clamp<std::int32_t>(partner->status.level, 0, 99));
    status.facing = kFacingSouth;
    actor->ResetPassability();
    actor->Setup(partner->status.texType);
    actor->SetCategory(partner->status.category);
    actor->SetActorType(partner->status.type, true, false);
    if (IActorImpl* behaviour = actor->GetBehaviour())
        behaviour->BuildAttacks();
    // Paired with ReleaseSheets in PreviewRelease, which runs whenever the figure is dropped.
    actor->AcquireSheets();
    actor->PlayMotion(kFacingSouth);
    actor->playRate = kPreviewPlayRate;
    actor->playRate2 = kPreviewPlayRate;
    actor->SetPosition(kPreviewPosition.x, kPreviewPosition.y);
    // Stored only when fully set up. The cursor returns to the first slot, since another partner's
    // amulet may have fewer slots or none.
    preview_ = std::move(actor);
    slot_ = 0;
    group_ = 0;
}

std::int32_t CPartnerMenu::Update(float seconds)
{
    // Cancel is read first, so a missing figure can never hold the player in the menu.
    if (!Partner() || !preview_) {
        if (ui_.IsPressed(kPartnerMenuCancel)) {
            ui_.PlaySE(SECancel);
            return kLeave;
        }
        return kStay;
    }
    // While the chooser is shown it gets all the input: cancel doesn't leave the menu, the cursors
    // rest and the figure isn't advanced.
    if (InStronghold() && chooser_.IsShown()) {
        chooser_.Update(seconds);
        if (chooser_.GetResult() == PartnerItemChooser::NoResult)
            return kStay;
        // Comes before Reset, because ActOnChooser reads both the result and the item from the
        // chooser.
        ActOnChooser();
        chooser_.Reset();
        return kStay;
    }
    if (ui_.IsPressed(kPartnerMenuCancel)) {
        ui_.PlaySE(SECancel);
        return kLeave;
    }
    if (ui_.IsPressed(kPartnerMenuConfirm)) {
        // On the status window there is nothing to choose, so confirm leaves the menu just as
        // cancel does, only with another sound.
        if (window_ == StatusWindow) {
            ui_.PlaySE(SEConfirm);
            return kLeave;
        }
        if (InStronghold())
            OpenChooser();
    } else if (ui_.IsPressed(kPartnerMenuPreviousTab)) {
        StepPartner(-1);
    } else if (ui_.IsPressed(kPartnerMenuNextTab)) {
        StepPartner(1);
    }
    MoveCursors();
    if (preview_)
        preview_->Update(seconds);
    return kStay;
}

void CPartnerMenu::ActOnChooser()
{
    IItemImpl* item = chooser_.GetSelectedItem();
    switch (chooser_.GetResult()) {
    case PartnerItemChooser::Chosen:
        if (window_ == AccessoryWindow)
            EquipAmulet(item);
        else if (window_ == SkillWindow)
            InsertOrb(item);
        break;
    case PartnerItemChooser::CurrentChosen:
        if (window_ == AccessoryWindow && item && item->GetCategory() == Amulet) {
            // Copied before EquipAmulet hands the item to storage, so the notice needn't read the
            // item afterwards.
            const std::string name = item->GetDisplayName() ? item->GetDisplayName() : "";
            if (EquipAmulet(item)) {
                const std::string_view format = kSentToStorage;
                const std::size_t at = format.find("%s");
                // Joins the text before the %s, the name and the text after it, skipping the two
                // characters of the mark. "A %s B" with the name X has the mark at 2 and gives "A
                // X B". The name may be of any length and isn't read as a format.
                const std::string text = std::string(format.substr(0, at)) + name + std::string(format.substr(at + 2));
                menus_.ShowDialog(DialogWindow::Notice, text.c_str());
            } else {
                ui_.PlaySE(SERefuse);
            }
        } else if (window_ == SkillWindow) {
            // Choosing the orb already in the slot takes it out.
            if (!RemoveOrb())
                ui_.PlaySE(SERefuse);
        }
        break;
    default:
        break;
    }
}

void CPartnerMenu::OpenChooser()
{
    // Not null here, as Update returns early without a partner.
    CActor* partner = Partner();
    if (window_ == AccessoryWindow) {
        chooser_.Open(leader_, partner, PartnerItemChooser::kAccessoryMode, -1);
        ui_.PlaySE(SEConfirm);
    } else if (window_ == SkillWindow && partner->GetAmulet()) {
        const IItemImpl* amulet = partner->GetAmulet();
        // The skill modes are group_ + 1, so 1 to 4. The ability passed along is the one now in
        // the slot, or -1 when the slot is empty.
        const std::int32_t index = GroupAbilityIndex(amulet, group_, slot_);
        const std::int32_t ability = index >= 0 ? amulet->GetOrbAt(index) : -1;
        chooser_.Open(leader_, partner, static_cast<std::uint8_t>(group_ + 1), ability);
        ui_.PlaySE(SEConfirm);
    }
}

void CPartnerMenu::StepPartner(std::int32_t step)
{
    const std::int32_t count = PartnerCount();
    if (count <= 0)
        return;
    // Wraps at both ends: with 3 partners, one step back from 0 gives 2 and one step on from 2
    // gives 0. A lone partner is selected again.
    std::int32_t next = selected_ + step;
    if (next < 0)
        next = count - 1;
    else if (next >= count)
        next = 0;
    selected_ = static_cast<std::int8_t>(next);
    BuildPreview();
    ui_.PlaySE(SECursor);
}

void CPartnerMenu::MoveCursors()
{
    // The arrows have three uses, tried in this order: turning the figure while the turn button is
    // held, changing the window while the menu button is held, and moving the skill cursor. Each
    // held button ends the method, so one press never does two of these.
    if (ui_.IsDown(kTurnButton)) {
        if (!preview_)
            return;
        std::int32_t turn = 0;
        if (ui_.IsRepeat(kPartnerMenuLeft))
            turn = 1;
        else if (ui_.IsRepeat(kPartnerMenuRight))
            turn = -1;
        if (turn != 0) {
            // The 8 keeps the sum from going negative: facing 0 with turn -1 gives 7, and facing 7
            // with turn 1 gives 0.
            const std::int32_t facing = (preview_->GetFacing() + turn + 8) % 8;
            preview_->SetFacing(facing);
            preview_->PlayMotion(facing);
            ui_.PlaySE(SECursor);
        }
        return;
    }
    const bool stronghold = InStronghold();
    if (ui_.IsDown(kPartnerMenuMenuButton) && stronghold) {
        if (ui_.IsRepeat(kPartnerMenuUp)) {
            // Windows are numbered 0 to 2 and wrap, so up from 0 goes to 2 and down from 2 to 0.
            window_ = static_cast<std::uint8_t>(window_ == 0 ? 2 : window_ - 1);
            ui_.PlaySE(SECursor);
        } else if (ui_.IsRepeat(kPartnerMenuDown)) {
            window_ = static_cast<std::uint8_t>(window_ >= 2 ? 0 : window_ + 1);
            ui_.PlaySE(SECursor);
        }
        return;
    }
    CActor* partner = Partner();
    const IItemImpl* amulet = partner ? partner->GetAmulet() : nullptr;
    if (window_ != SkillWindow || !stronghold || !amulet)
        return;
    if (ui_.IsRepeat(kPartnerMenuUp) || ui_.IsRepeat(kPartnerMenuDown)) {
        const std::int32_t step = ui_.IsRepeat(kPartnerMenuUp) ? -1 : 1;
        // Looks for the next group with slots, passing over those the amulet lacks. Up from group
        // 0 tries 3, 2, 1 and, as the fourth, 0 itself, so an amulet with a single group stays on
        // it.
        for (std::int32_t tried = 1; tried <= 4; ++tried) {
            const std::int32_t group = (group_ + step * tried + 8) % 4;
            if (GroupSlots(amulet, group) > 0) {
                group_ = static_cast<std::uint8_t>(group);
                // The column is kept where the new group allows it: from slot 2 into a group with
                // 3 slots and 1 ability, the cursor lands on slot 1.
                slot_ = static_cast<std::uint8_t>(std::clamp<std::int32_t>(slot_, 0, std::max(0, LastUsableSlot(amulet, group))));
                ui_.PlaySE(SECursor);
                break;
            }
        }
    } else if ((ui_.IsRepeat(kPartnerMenuLeft) || ui_.IsRepeat(kPartnerMenuRight)) && GroupSlots(amulet, group_) > 0) {
        // Left and right wrap between slot 0 and the first empty slot, or the last slot when the
        // group is full.
        const std::int32_t last = std::max(0, LastUsableSlot(amulet, group_));
        std::int32_t slot = slot_ + (ui_.IsRepeat(kPartnerMenuLeft) ? -1 : 1);
        if (slot < 0)
            slot = last;
        else if (slot > last)
            slot = 0;
        slot_ = static_cast<std::uint8_t>(slot);
        ui_.PlaySE(SECursor);
    }
}

bool CPartnerMenu::EquipAmulet(IItemImpl* item)
{
    CActor* partner = Partner();
    if (!partner || !item || item->GetCategory() != Amulet || item->GetKind() < 28)
        return false;
    // Another amulet may have fewer slots, so the cursor goes back to the first one.
    slot_ = 0;
    StorageItemManager* storage = ItemStorage();
    IItemImpl* worn = partner->GetAmulet();
    if (item == worn) {
        // Only sent to storage, and only when storage takes it: else it stays worn.
        if (!storage || !storage->AddItem(worn))
            return false;
        storage->SortStacks();
        return true;
    }
    // The partner must have room for the new amulet once the worn one has gone.
    CInventory& inventory = InventoryOf(*partner);
    // A full inventory is no obstacle when the worn amulet is the partner's own, since moving it
    // to storage frees its place. This and the storage test below come before anything is moved.
    const bool wornLeaves = worn && worn->GetOwner() == partner;
    if (inventory.Count() >= static_cast<std::int32_t>(CInventory::kMaxItems) && !wornLeaves)
        return false;
    const bool stored = item->GetHolderKind() == eItemHolder::Storage;
    if (stored && !storage)
        return false;
    if (worn) {
        // The worn amulet leaves first to make room for the new one. When storage won't take it,
        // the exchange stops with nothing changed.
        if (!storage || !storage->AddItem(worn))
            return false;
        storage->SortStacks();
    }
    // From here on the object TakeOut returned is used, not the one the chooser named.
    IItemImpl* taking = stored ? storage->TakeOut(item) : item;
    if (!taking)
        return false;
    if (!partner->PutInInventory(taking)) {
        // An amulet fetched from storage goes back there when the inventory refuses it; one from
        // elsewhere was not moved.
        if (stored)
            storage->AddItem(taking);
        return false;
    }
    partner->EquipAmulet(taking);
    return true;
}

bool CPartnerMenu::InsertOrb(IItemImpl* orb)
{
    CActor* partner = Partner();
    IItemImpl* amulet = partner ? partner->GetAmulet() : nullptr;
    StorageItemManager* storage = ItemStorage();
    // Orb kinds and ability ids share one numbering, so the orb's kind can be tested against the
    // group and later set as the ability.
    if (!amulet || !storage || !orb || orb->GetCategory() != Orb || !kSkillGroups[group_].Holds(orb->GetKind()) ||
        orb->GetHolderKind() != eItemHolder::Storage)
        return false;
    const std::int16_t kind = orb->GetKind();
    const std::int32_t index = GroupAbilityIndex(amulet, group_, slot_);
    // An occupied slot has its ability replaced. The tests down to the storage check all come
    // before the first change, so a refusal leaves amulet and storage as they were.
    if (index >= 0) {
        const AbilityDesc* desc = GetAbilityDesc(kind);
        if (!desc)
            return false;
        const auto excluded = [desc](std::int16_t id) {
            return std::find(desc->exclusions.begin(), desc->exclusions.end(), id) != desc->exclusions.end();
        };
        const auto& abilities = amulet->GetAbilities();
        std::int32_t sameElsewhere = 0;
        for (std::size_t i = 0; i < abilities.size(); ++i) {
            // The ability about to be replaced is left out, as it can neither clash with the new
            // one nor count towards its limit.
            if (static_cast<std::int32_t>(i) == index)
                continue;
            if (excluded(abilities[i]))
                return false;
            if (abilities[i] == kind)
                ++sameElsewhere;
        }
        for (std::int32_t i = 0; i < amulet->GetFixedAbilityCount(); ++i)
            if (excluded(amulet->GetFixedAbility(i)))
                return false;
        // Counts the copies that would remain beside the new one: with a limit of 2, one elsewhere
        // is accepted and two are refused. A limit below 1 means no limit.
        if (desc->maxCount >= 1 && sameElsewhere >= desc->maxCount)
            return false;
        // The ability replaced goes back as an orb: only when storage can take it.
        const std::int16_t old = amulet->GetOrbAt(index);
        if (old >= 0 && !StorageCanTakeOrb(*storage, old))
            return false;
        amulet->ReplaceAbilityAt(index, kind);
        ConsumeStoredOrb(*storage, orb);
        if (old >= 0)
            storage->AddNew(Orb, old);
        storage->SortStacks();
        return true;
    }
    const std::int32_t count = GroupAbilityCount(amulet, group_);
    // An empty slot: AddAbility isn't told the slot, as a group's abilities are shown from the
    // front without gaps. With 3 slots, 1 ability and slot_ 1, both 1 < 2 and 1 < 3 hold. The orb
    // is used up only after the amulet has accepted it.
    if (count < slot_ + 1 && count < GroupSlots(amulet, group_) && amulet->AddAbility(kind)) {
        ConsumeStoredOrb(*storage, orb);
        return true;
    }
    return false;
}

bool CPartnerMenu::RemoveOrb()
{
    CActor* partner = Partner();
    IItemImpl* amulet = partner ? partner->GetAmulet() : nullptr;
    StorageItemManager* storage = ItemStorage();
    if (!amulet || !storage || amulet->GetAbilities().empty())
        return false;
    const std::int32_t index = GroupAbilityIndex(amulet, group_, slot_);
    if (index < 0)
        return false;
    // Read before the removal, since the index no longer stands for this ability afterwards.
    const std::int16_t id = amulet->GetOrbAt(index);
    // The skill stays on the amulet when its orb would have nowhere to go.
    if (!StorageCanTakeOrb(*storage, id))
        return false;
    amulet->RemoveAbilityAt(index);
    storage->AddNew(Orb, id);
    storage->SortStacks();
    return true;
}

void CPartnerMenu::Draw()
{
    CActor* partner = Partner();
    if (!partner || !ui_.drawer)
        return;
    UiDrawer& drawer = *ui_.drawer;
    UiTexture* sheet = ui_.Sheet();
    // Everything below is drawn with this opacity, from back to front, so the whole menu fades as
    // one and the chooser ends up on top.
    const float alpha = progress_;
    const float dim[4] = {0, 0, 0, 0.5f * alpha};
    const KaRectF screen{0, 0, 1280, 720};
    drawer.FillRect(dim, &screen);
    const float white[4] = {1, 1, 1, alpha};
    drawer.SetColor(white);

    DrawFrame(MenuSheet::WindowBack, drawer, sheet, kPanel.left, kPanel.top, kPanel.right - kPanel.left,
              kPanel.bottom - kPanel.top);
    DrawFrame(MenuSheet::WindowFrame, drawer, sheet, kPanel.left, kPanel.top, kPanel.right - kPanel.left,
              kPanel.bottom - kPanel.top);
    const std::int32_t plate = PlateRow(partner->status.type);
    if (plate >= 0) {
        // Plates are stacked 33 pixels apart in the sheet: row 2 spans 578 to 611.
        const float top = 512 + 33.0f * static_cast<float>(plate);
        DrawSprite(drawer, sheet, {237, 345, 387, 378}, {752, top, 902, top + 33});
    }
    if (preview_) {
        preview_->Draw(drawer, kPreviewShift);
        // Set again because the figure's own drawing may have changed the drawer's colour.
        drawer.SetColor(white);
    }
    DrawStatus(*partner, alpha);
    const IItemImpl* amulet = partner->GetAmulet();
    if (window_ != StatusWindow && amulet)
        DrawPartnerItemPanel(ui_, amulet, 254, 422, white, true);
    // Without an amulet each group has 0 slots, so only the group labels appear.
    if (window_ == SkillWindow)
        DrawSkills(amulet, alpha);
    if (UiFont* font = ui_.Font(2)) // the key labels' font, small enough for their places
        for (const GuideLabel& label : kGuideLabels)
            DrawPlainText(*font, label.text, label.x, label.y, white, 2);
    chooser_.Draw(alpha);
}

void CPartnerMenu::DrawStatus(const CActor& partner, float alpha) const
{
    UiFont* font = ui_.Font(1);
    if (!font)
        return;
    const float white[4] = {1, 1, 1, alpha};
    const ActorStatus& status = partner.status;
    char line[64];
    std::snprintf(line, sizeof line, "Lv %d", static_cast<int>(status.level));
    DrawPlainText(*font, line, 420, 110, white, 2);
    std::snprintf(line, sizeof line, "HP %d/%d", static_cast<int>(status.hp), static_cast<int>(status.GetMaxHp()));
    DrawPlainText(*font, line, 420, 150, white, 2);
    std::snprintf(line, sizeof line, "ATK %d", static_cast<int>(partner.GetAttackPower()));
    DrawPlainText(*font, line, 420, 190, white, 2);
    std::snprintf(line, sizeof line, "DEF %d", static_cast<int>(partner.GetDefencePower()));
    DrawPlainText(*font, line, 420, 230, white, 2);
}

void CPartnerMenu::DrawSkills(const IItemImpl* amulet, float alpha) const
{
    UiDrawer& drawer = *ui_.drawer;
    UiTexture* sheet = ui_.Sheet();
    const float white[4] = {1, 1, 1, alpha};
    UiFont* labels = ui_.Font(1);
    UiFont* names = ui_.Font(2);
    for (std::int32_t group = 0; group < 4; ++group) {
        const float y = kGroupRows[static_cast<std::size_t>(group)];
        if (labels)
            DrawPlainText(*labels, kGroupLabels[static_cast<std::size_t>(group)], 222, y, white, 2);
        const std::int32_t slots = GroupSlots(amulet, group);
        // Limited to the slots there are, so a surplus ability is not drawn.
        const std::int32_t filled = std::min(GroupAbilityCount(amulet, group), slots);
        // Each slot is its frame, followed by its ability's name when it holds one; the next
        // slot starts after the name, so names never run into each other. A row that would
        // pass the window's edge draws its names smaller.
        std::vector<const char*> texts(static_cast<std::size_t>(slots), nullptr);
        float fixed = 0, written = 0;
        for (std::int32_t slot = 0; slot < slots; ++slot) {
            // slot is below filled here, so GroupAbilityIndex finds an ability and doesn't return
            // -1. Without the font no text is looked up, which is why the second loop can use
            // names wherever a text is set.
            const ItemKindText* text =
                slot < filled && names ? GetItemKindText(Orb, amulet->GetOrbAt(GroupAbilityIndex(amulet, group, slot)))
                                       : nullptr;
            texts[static_cast<std::size_t>(slot)] = text ? text->name.c_str() : nullptr;
            fixed += kSlotStep + (text ? kNameGap : 0);
            if (text)
                written += static_cast<float>(names->GetTextWidth(text->name.c_str(), 0));
        }
        // Only the names shrink; frames and gaps keep their size. Three named slots take 3 * (33 +
        // 12) = 135, leaving 860 - 300 - 135 = 425. Names 500 wide are then drawn at 0.85, while
        // 1000 would need 0.425 and get the floor of 0.5.
        const float room = kSkillRowRight - kFirstSlotX - fixed;
        const float scale = written > room && written > 0 ? std::max(room / written, kSmallestNameScale) : 1.0f;
        float x = kFirstSlotX;
        for (std::int32_t slot = 0; slot < slots; ++slot) {
            const KaRectF box{x, y, x + kSlotSize, y + kSlotSize};
            drawer.SetColor(white);
            // The slot under the cursor is marked by drawing its frame 1.3 times as large; the
            // spacing of the row doesn't change.
            DrawScaledSprite(box, drawer, sheet, MenuSheet::ButtonIcons[2], group == group_ && slot == slot_ ? 1.3f : 1.0f);
            x += kSlotStep;
            if (const char* text = texts[static_cast<std::size_t>(slot)]) {
                // Centres the name on its frame by its scaled height, so smaller names stay in
                // line with it.
                const float position[2] = {x, y + (kSlotSize - names->GetLineHeight() * scale) / 2};
                names->DrawTextScaled(text, position, white, scale, 0, 0);
                x += static_cast<float>(names->GetTextWidth(text, 0)) * scale + kNameGap;
            }
        }
    }
}

std::unique_ptr<Menu> MakePartnerMenu(const UiServices& ui, CActionManager& actions, DungeonMenuController& menus)
{
    return std::make_unique<CPartnerMenu>(ui, actions, menus);
}
