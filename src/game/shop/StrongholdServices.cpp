/*
 * Decides which stronghold services are on offer and carries them out on the progress record, the
 * party, the storage and the chosen item. Most services hang on one bit in GameFlags, while the
 * shop counter is judged by the shop and the debt. Run handles the services without an item, and
 * RunForge, RunUnseal and RunPrayer take the chosen one. A refusal goes through Refuse and leaves
 * before ClearFlag, so the service can be tried again.
 */
#include "game/shop/StrongholdServices.h"

#include "app/GameProgressData.h"
#include "dungeon/DungeonDescription.h"
#include "engine/random/IKavraRandomGenerator.h"
#include "game/actions/ActionMakers.h"
#include "game/actions/CActionManager.h"
#include "game/actors/CActor.h"
#include "game/commands/IMessageWindow.h"
#include "game/shop/CShop.h"
#include "game/shop/CStrongholdShopAction.h"
#include "game/shop/IShopDialog.h"
#include "dungeon/map/CDungeonMap.h"
#include "items/kinds/CSukimaImpl.h"
#include "items/IForgeable.h"
#include "items/IItemImpl.h"
#include "items/ItemDescTable.h"
#include "items/ItemTypes.h"
#include "items/StorageItemManager.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

namespace {

constexpr std::int32_t kSnackDropTable = 1; // the dungeon description's second drop table

// Finds the position of a named value in the table of names, passing over null entries; -1 means
// the name is unknown, and callers must test for it before indexing.
std::int32_t ValueIndex(const char* name)
{
    const auto names = GameProgressData::ValueNames();
    for (std::size_t i = 0; i < names.size(); ++i)
        if (names[i] && std::strcmp(names[i], name) == 0)
            return static_cast<std::int32_t>(i);
    return -1;
}

} // namespace

bool StrongholdServices::IsAvailable(std::int32_t id) const
{
    if (id == ShopCounter) {
        const bool business = context_.shop && (context_.shop->GetGoodsValue() > 0 || context_.shop->UnpaidTotal() > 0);
        return business || (context_.progress && context_.progress->CarriedDebt >= 1);
    }
    return context_.progress && context_.progress->TestFlag(kFirstFlag + id);
}

void StrongholdServices::ClearFlag(std::int32_t id)
{
    if (!context_.progress)
        return;
    const std::int32_t flag = kFirstFlag + id;
    // Flags are packed eight to a byte. Tea has id 3, so its flag is 90: byte 11, bit 2. The other
    // seven bits of the byte are kept.
    context_.progress->GameFlags[flag / 8] = static_cast<std::uint8_t>(context_.progress->GameFlags[flag / 8] & ~(1u << (flag % 8)));
}

// Returns false in every case, so that a caller can show the message and report the refusal in one
// statement. A negative voice stays silent.
bool StrongholdServices::Refuse(const std::string& text, std::int32_t voice)
{
    if (context_.dialog) {
        context_.dialog->ShowDialog(IShopDialog::MessageOnly, text);
        if (voice >= 0)
            context_.dialog->PlayVoice(voice);
    }
    return false;
}

bool StrongholdServices::Run(std::int32_t id, CActor* player, CActor* character)
{
    switch (id) {
    case Snack: {
        if (!context_.description || !context_.random || !context_.progress)
            return false;
        std::vector<const DropRow*> food;
        // Only food rows enter the draw, so their weights count against each other and not against
        // the rest of the table.
        for (const DropRow& row : context_.description->DropTables[kSnackDropTable])
            if (row.Category == Food)
                food.push_back(&row);
        if (const DropRow* picked = PickWeightedEntry(food, *context_.random)) {
            const std::int32_t index = ValueIndex("lunchbox_snack_item_type");
            if (index >= 0)
                context_.progress->Values[index] = picked->Kind;
        }
        break;
    }
    case Newspaper:
        if (context_.makers && player && character)
            context_.makers->talk(player, character, "talk_aya_newspaper_subscription");
        break;
    case ShopCounter:
        if (!context_.actions || !context_.shop || !context_.dialog || !context_.progress || !context_.bankruptcy ||
            !player || !character)
            return false;
        // The action keeps references to the debt, the purse and the bankruptcy flag, so these
        // must outlive it. No flag is cleared, since IsAvailable does not use one for the counter.
        return context_.actions->PushAction(new CStrongholdShopAction(player, character, *context_.shop, *context_.dialog,
                                                                      context_.progress->CarriedDebt, context_.progress->Purse,
                                                                      *context_.bankruptcy));
    case Tea:
        ServeTea();
        break;
    // Returns ahead of ClearFlag, so the records stay on offer.
    case Records:
        return true;
    case FeedSomething:
    case Trade:
    case Peach:
    case SplitSukima:
        break;
    default:
        return false; // the item services run with their chosen item
    }
    ClearFlag(id);
    return true;
}

bool StrongholdServices::RunForge(IForgeable& item, std::int32_t characterVoice)
{
    if (item.GetCorrection() >= item.GetCorrectionLimit())
        return Refuse("これ 以上 鍛える こと が できません", characterVoice);
    // A roll of 20 to 100 gives +1 (81 values), 5 to 19 gives +2 (15 values) and 1 to 4 gives +3
    // (4 values). Without a generator the roll counts as 100, which gives +1.
    const std::int32_t r = context_.random ? context_.random->NextIntRange(1, 100) : 100;
    const std::int32_t step = r >= 20 ? 1 : r >= 5 ? 2 : 3;
    char text[256];
    std::snprintf(text, sizeof text, item.IsWeapon() ? "%sは攻撃力が、%dあがった！" : "%sは防御力が、%dあがった！",
                  item.GetDisplayName(), step);
    if (context_.log)
        context_.log->AddMessage(text, 0);
    // The step may reach past the item's bounds, for example +3 with one point left; SetCorrection
    // is relied on to clamp it.
    item.SetCorrection(item.GetCorrection() + step);
    ClearFlag(Forge);
    return true;
}

void StrongholdServices::ServeTea()
{
    if (!context_.map || !context_.random)
        return;
    for (IGameObj* member : context_.map->Partners) {
        auto* partner = dynamic_cast<CActor*>(member);
        if (!partner)
            continue;
        // Two ceilings apply in turn. A satiety of 180 becomes 230 and is cut to 200, and a
        // partner whose maximum is 150 ends at 150.
        const std::int32_t friendship = std::min(partner->status.satiety + kTeaFriendship, kFriendshipCeiling);
        partner->SetSatiety(std::min<std::int32_t>(partner->status.maxSatiety, friendship));
        // The bonus keeps to 0..999 and the HP to the new maximum.
        partner->SetMaxHpBonus(partner->status.maxHpBonus + 10 * context_.random->NextIntRange(1, 5));
    }
}

void StrongholdServices::StripAbilities(IItemImpl& item)
{
    // Works on a copy of the list, so removing effects cannot disturb the loop. Each effect is
    // taken off by its id before the list itself is emptied, and the capacity is brought up to
    // date last.
    const std::vector<std::int16_t> abilities = item.GetAbilities();
    for (std::int16_t id : abilities) {
        if (id < 0)
            continue;
        if (context_.storage)
            context_.storage->AddNew(Orb, id); // with no room left the ability is lost
        item.RemoveAbilityEffect(id);
    }
    item.SetAbilityList({});
    item.UpdateAbilityCapacity();
}

bool StrongholdServices::RunUnseal(IItemImpl& item, std::int32_t characterVoice)
{
    if (item.IsUnpaid())
        return Refuse("お会計 が 済んでいません", characterVoice);
    item.Unequip();
    StripAbilities(item);
    // Goes one level deep: the contents lose their abilities but stay inside, and only the outer
    // item is handed to storage.
    if (std::vector<IItemImpl*>* inside = item.Contents(); inside && SukimaKindCanRetrieve(&item))
        for (IItemImpl* content : *inside)
            if (content)
                StripAbilities(*content);
    if (context_.storage)
        context_.storage->AddItem(&item);
    ClearFlag(Unseal);
    return true;
}

bool StrongholdServices::RunPrayer(IItemImpl& item, std::int32_t characterVoice)
{
    auto* forgeable = dynamic_cast<IForgeable*>(&item);
    if (!forgeable || !context_.progress)
        return false;
    std::int32_t& purse = context_.progress->Purse;
    const OtherDesc* candy = GetOtherDesc(kOtherLargeWonderCandy);
    // The candy's price sets the odds of a level, which are the fee out of the price. At a price
    // of 2000, a fee of 100 gives 5 % and a fee of 500 gives 25 %. A price no higher than the fee
    // makes the level certain, and without a candy entry or a positive price there is no roll.
    const std::int32_t n = candy ? candy->buyPrice : 0;
    auto levelRoll = [&](std::int32_t chance) {
        if (n >= 1 && context_.random && context_.random->NextIntRange(1, n) <= chance)
            forgeable->AddLevel(1);
    };
    // A cursed item with less than 100 in the purse falls to the other branch and is refused
    // there, because the blessing costs more. So a cursed item is not blessed in place of having
    // its curse lifted.
    if (item.HasStatus(kItemCursed) && purse >= kCurseFee) {
        levelRoll(kCurseFee);
        item.ClearStatus(kItemCursed);
        purse -= kCurseFee;
    } else {
        if (purse < kBlessingFee)
            return Refuse("お金 が たりません", characterVoice);
        levelRoll(kBlessingFee);
        item.SetStatus(kItemBlessed);
        purse -= kBlessingFee;
    }
    // Unlike the other services the prayer is not used up: Reimu prays as often as she is paid.
    purse = std::min(purse, GameProgressData::kMaxMoney);
    return true;
}
