// The weighted picks of the dungeon description: the floor's generator, drop counts, the
// feature-room rolls and the feature-room records.
#include "dungeon/DungeonDescription.h"

#include "engine/random/IKavraRandomGenerator.h"

std::int32_t DungeonDescription::ChooseGenerator(Kavra::Random::IKavraRandomGenerator& random) const
{
    // The total is summed first so that a list without weight goes straight to the plain draw
    // below, which gives 0 to 10.
    std::int32_t total = 0;
    for (const WeightedValue& value : Floor.Generators)
        total += value.Weight;
    // Rows whose weights are all 0 can pick nothing: they count as no rows at all.
    if (total > 0) {
        const std::int32_t index = PickWeightedValueIndex(Floor.Generators, random);
        if (index >= 0)
            return Floor.Generators[static_cast<std::size_t>(index)].Value;
    }
    return static_cast<std::int32_t>(random.Next() % static_cast<std::uint32_t>(kGeneratorCount));
}

std::int32_t DungeonDescription::GetDropCount(std::int32_t category, Kavra::Random::IKavraRandomGenerator& random) const
{
    if (category < 0 || category >= static_cast<std::int32_t>(kDropCategories))
        return 0;
    // The first matching range decides and later ones are ignored, unlike the floor script table,
    // where the last match wins. Without a match nothing is drawn, so the generator does not
    // advance.
    for (const DropRange& range : DropRanges[static_cast<std::size_t>(category)])
        if (BandHolds(range.First, range.Last, FloorNumber))
            return random.NextIntRange(range.Min, range.Max);
    return 0;
}

bool DungeonDescription::RollRate(std::int8_t floorRate, std::int8_t dungeonRate,
                                  Kavra::Random::IKavraRandomGenerator& random) const
{
    // A floor rate that is set wins, so a floor rate of 0 forbids what the dungeon allows.
    const std::int8_t rate = floorRate >= 0 ? floorRate : dungeonRate;
    // Unset on both levels: the feature is off and no number is drawn.
    if (rate < 0)
        return false;
    // The remainder lies in 0 to 99, so a rate of 30 succeeds for 0 to 29, a rate of 0 never and a
    // rate of 100 always. A rate of 0 still uses up one draw.
    return random.Next() % 100u < static_cast<std::uint32_t>(rate);
}

bool DungeonDescription::RollMonsterHouse(Kavra::Random::IKavraRandomGenerator& random) const
{
    return RollRate(Floor.MonsterHouseRate, Dungeon.MonsterHouseRate, random);
}

bool DungeonDescription::RollShop(Kavra::Random::IKavraRandomGenerator& random) const
{
    return RollRate(Floor.ShopRate, Dungeon.ShopRate, random);
}

bool DungeonDescription::RollTreasure(Kavra::Random::IKavraRandomGenerator& random) const
{
    return RollRate(Floor.TreasureRate, Dungeon.TreasureRate, random);
}

std::int32_t DungeonDescription::PickRecordIndex(const std::vector<WeightedValue>& floorTable,
                                                 const std::vector<RoomRateRow>& dungeonTable, std::size_t count,
                                                 Kavra::Random::IKavraRandomGenerator& random) const
{
    const auto inRange = [count](std::int32_t index) { return index >= 0 && static_cast<std::size_t>(index) < count; };
    // A floor table with rows replaces the dungeon's table altogether: a failed pick or an index
    // without a record ends in -1 and does not fall back to the dungeon's rows.
    if (!floorTable.empty()) {
        const std::int32_t picked = PickWeightedValueIndex(floorTable, random);
        if (picked < 0)
            return -1;
        const std::int32_t value = floorTable[static_cast<std::size_t>(picked)].Value;
        return inRange(value) ? value : -1;
    }
    // Only rows whose band holds the current floor count, and the loop below must skip the same
    // rows, or the draw would not match the total.
    std::uint32_t total = 0;
    for (const RoomRateRow& row : dungeonTable)
        if (BandHolds(row.First, row.Last, FloorNumber))
            total += row.Weight;
    if (total == 0)
        return -1;
    // With weights 30 and 70 the draw is 0 to 99. A draw of 30 takes the first row; a draw of 31
    // leaves 1 after the subtraction and takes the second.
    std::uint32_t draw = random.Next() % total;
    // The first row whose weight reaches the draw is taken (a weight equal to it included).
    for (const RoomRateRow& row : dungeonTable) {
        if (!BandHolds(row.First, row.Last, FloorNumber))
            continue;
        if (row.Weight >= draw)
            return inRange(row.RecordIndex) ? row.RecordIndex : -1;
        draw -= row.Weight;
    }
    return -1;
}

std::int32_t DungeonDescription::PickMonsterHouseIndex(Kavra::Random::IKavraRandomGenerator& random) const
{
    return PickRecordIndex(Floor.MonsterHouseRateTable, Dungeon.MonsterHouseRateTable, MonsterHouses.size(), random);
}

const ShopRecord* DungeonDescription::PickShopRecord(Kavra::Random::IKavraRandomGenerator& random) const
{
    const std::int32_t index = PickRecordIndex(Floor.ShopRateTable, Dungeon.ShopRateTable, Shops.size(), random);
    // The pointer leads into Shops and is good until the next Load empties that list.
    return index < 0 ? nullptr : &Shops[static_cast<std::size_t>(index)];
}

const TreasureRecord* DungeonDescription::PickTreasureRecord(Kavra::Random::IKavraRandomGenerator& random) const
{
    const std::int32_t index =
        PickRecordIndex(Floor.TreasureRateTable, Dungeon.TreasureRateTable, Treasures.size(), random);
    return index < 0 ? nullptr : &Treasures[static_cast<std::size_t>(index)];
}

// Looks at the tables in the same order as PickRecordIndex but not at weights or record indexes,
// so true does not promise that a later pick finds a record.
bool DungeonDescription::CanHaveMonsterHouse() const
{
    if (MonsterHouses.empty())
        return false;
    if (!Floor.MonsterHouseRateTable.empty())
        return true;
    for (const RoomRateRow& row : Dungeon.MonsterHouseRateTable)
        if (BandHolds(row.First, row.Last, FloorNumber))
            return true;
    return false;
}
