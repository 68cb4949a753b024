// The stronghold's shop: room 0 sells the candy, the waffle and the orb the story has earned
// and weighted picks from the shop record, and buys back what the party kept.

#include "dungeon/map/CDungeonMap.h"

#include "app/GameProgressData.h"
#include "dungeon/DropRange.h"
#include "dungeon/DropRow.h"
#include "dungeon/DungeonDescription.h"
#include "dungeon/ShopRecord.h"
#include "dungeon/map/IFloorMapHost.h"
#include "dungeon/map/IFloorPopulationHost.h"
#include "engine/random/IKavraRandomGenerator.h"

namespace {

// Global flags (eGF) the goods depend on.
constexpr int kBankruptcy = 0, kRouteSixClear = 17, kRouteSevenAClear = 23, kRouteSevenBClear = 24, kChapterElevenE = 78;

// Item categories and kinds of the fixed goods.
constexpr std::uint8_t kFood = 3, kOrb = 8, kOther = 9;
constexpr std::uint8_t kWonderCandy = 2, kLargeWonderCandy = 3;
constexpr std::uint8_t kPolkaWaffle = 11, kSpecialWaffleMaxG = 13;
constexpr std::uint8_t kRestoration = 94;

constexpr std::size_t kGoodsCount = 9;
constexpr std::int32_t kBlockSide = 3;

DropRow Fixed(std::uint8_t category, std::uint8_t kind)
{
    DropRow row;
    row.Category = category;
    row.Kind = kind;
    return row;
}

} // namespace

bool CDungeonMap::BuildStrongholdGoods(const ShopRecord& record, std::vector<DropRow>& goods)
{
    goods.clear();
    const GameProgressData& progress = host_.Progress();
    if (progress.TestFlag(kBankruptcy))
        return false;
    if (population_ && population_->StrongholdHold() > 0)
        return true;

    const bool largeCandy = progress.TestFlag(kRouteSixClear) && (random_.Next() & 1) != 0;
    goods.push_back(Fixed(kOther, largeCandy ? kLargeWonderCandy : kWonderCandy));
    if (progress.TestFlag(kChapterElevenE) && progress.TestFlag(kRouteSevenBClear))
        goods.push_back(Fixed(kFood, (random_.Next() & 1) != 0 ? kSpecialWaffleMaxG : kPolkaWaffle));
    else if (progress.TestFlag(kRouteSevenAClear))
        goods.push_back(Fixed(kFood, kPolkaWaffle));
    goods.push_back(Fixed(kOrb, kRestoration));

    std::vector<const DropRow*> rows;
    const std::int32_t floor = description_ ? description_->FloorNumber : 0;
    for (const DropRow& row : record.Items)
        if (BandHolds(row.First, row.Last, floor))
            rows.push_back(&row);
    if (record.Items.empty() && description_)
        rows = description_->FloorDrops[DungeonDescription::Items];
    while (goods.size() < kGoodsCount) {
        const DropRow* picked = PickWeightedEntry(rows, random_);
        if (!picked)
            break; // nothing left to pick from: a shorter list
        goods.push_back(*picked);
    }
    return true;
}

bool CDungeonMap::CreateStrongholdShop(std::int32_t x, std::int32_t y)
{
    CRoom* room = GetRoom(0);
    if (!room || !population_)
        return false;
    const ShopRecord* record = description_ ? description_->PickShopRecord(random_) : nullptr;
    if (!record) {
        if (room->Kind == eRoomType::Shop)
            room->Kind = eRoomType::Normal;
        return false;
    }
    room->Kind = eRoomType::Shop;
    ShopRoom = 0;
    population_->BindShopRoom(0);

    std::vector<DropRow> goods;
    if (!BuildStrongholdGoods(*record, goods))
        return false;
    // The first cell of the block gets the last row.
    for (std::size_t i = 0; i < goods.size() && i < kBlockSide * kBlockSide; ++i) {
        IItemImpl* item = host_.CreateFromDropRow(goods[goods.size() - 1 - i]);
        if (!item)
            continue;
        const GridPoint at{x + 1 + static_cast<std::int32_t>(i) % kBlockSide, y + static_cast<std::int32_t>(i) / kBlockSide};
        if (PlaceItem(item, at, 0) && population_->IsSellable(item))
            population_->SetUnpaid(item);
    }
    // What the party kept is sold back to it here.
    std::int32_t row = 0;
    for (IItemImpl* item : population_->TakeCarryOverItems()) {
        population_->SetUnpaid(item);
        PlaceItem(item, {x, y + row++}, 0);
    }
    return true;
}
