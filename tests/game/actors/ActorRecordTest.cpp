#include "ActorFloorFixture.h"

#include "app/Deserializer.h"
#include "app/Serializer.h"

#include <cstring>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;

// Places in an actor's record (after the floor-object record of 140 bytes without events).
constexpr std::size_t kObjectBytes = 140, kPlayRate2At = 72;
constexpr std::size_t kStatusBytes = 106, kStrengthBonusAt = 30, kShieldIdAt = 54, kAmuletIdAt = 58;
constexpr std::size_t kConditionSlotBytes = 8;

class ActorRecordTest : public ActorFloorFixture {
protected:
    void SetUp() override
    {
        ActorFloorFixture::SetUp();
        ASSERT_TRUE(floor.Build({
            "HHHHHH",
            "H....H",
            "H....H",
            "HHHHHH",
        }));
    }

    /// An enemy carrying two weapons and an amulet, the first weapon and the amulet equipped,
    /// asleep and remembering a cell.
    CActor& ArmedEnemy()
    {
        CActor& enemy = Put(kActorEnemy, 2, 1);
        sword = items.Make({.category = kItemWeapon, .holder = &enemy});
        spare = items.Make({.category = kItemWeapon, .holder = &enemy});
        charm = items.Make({.category = kItemAmulet, .holder = &enemy});
        EXPECT_EQ(enemy.EquipWeapon(sword), 0);
        EXPECT_EQ(enemy.EquipAmulet(charm), 0);
        enemy.conditions.SetActive(Sleep, true);
        enemy.GetBehaviour()->rememberedCells = {Cell(4, 2)};
        enemy.SetAnim(33);
        return enemy;
    }

    Bytes SaveAll() const
    {
        Serializer out;
        manager.Save(out);
        return out.Bytes;
    }
    /// Loads the object lists into the emptied manager; false when the reader failed.
    bool LoadAll(const Bytes& bytes, std::uint32_t version = 0x10009)
    {
        manager.ClearAll(false);
        Deserializer in;
        in.Bytes = bytes;
        in.Version = version;
        manager.Load(in);
        return !in.Failed() && in.Remaining() == 0;
    }
    CActor* First() const { return static_cast<CActor*>(manager.First(kGameObjActor)); }

    IItemImpl* sword = nullptr;
    IItemImpl* spare = nullptr;
    IItemImpl* charm = nullptr;
};

TEST_F(ActorRecordTest, SaveLoadSaveIsIdenticalAndTheLoadDrawsNothing)
{
    CActor& enemy = ArmedEnemy();
    enemy.status.hp = 4;
    const Bytes first = SaveAll();
    // A new enemy would be given items from these tables; a loaded one must not be.
    items.EnemyItems = true;
    items.EnemyTables[0] = {DropRow{}};
    items.EnemyTables[1] = {DropRow{}};
    items.Given.clear();
    ASSERT_TRUE(LoadAll(first));
    EXPECT_EQ(random.Draws(), 0u);
    EXPECT_TRUE(items.Given.empty());

    CActor* loaded = First();
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->status.hp, 4);
    EXPECT_EQ(loaded->GetWeapon(), sword);
    EXPECT_EQ(loaded->GetAmulet(), charm);
    EXPECT_TRUE(loaded->conditions.IsActive(Sleep));
    EXPECT_EQ(loaded->GetBehaviour()->rememberedCells, (std::vector<CCell*>{Cell(4, 2)}));
    EXPECT_EQ(loaded->currentAnim, 33);
    EXPECT_EQ(loaded->animTime, 0.0f); // the motion starts over
    const Bytes second = SaveAll();
    ASSERT_EQ(second.size(), first.size());
    for (std::size_t i = 0; i < first.size(); ++i)
        EXPECT_EQ(second[i], first[i]) << "at " << i;
}

TEST_F(ActorRecordTest, OnlySerialsNamingAnItemOfTheSlotsCategoryAreEquipped)
{
    ArmedEnemy();
    Bytes bytes = SaveAll();
    // The head is a count and five words; the status follows the floor-object record.
    const std::size_t status = 4 + 20 + kObjectBytes;
    const std::int32_t spareSerial = items.Serial(spare), unknown = 999;
    std::memcpy(&bytes[status + kShieldIdAt], &spareSerial, 4); // a weapon named as the shield
    std::memcpy(&bytes[status + kAmuletIdAt], &unknown, 4);     // an item that no longer exists
    ASSERT_TRUE(LoadAll(bytes));
    CActor* loaded = First();
    EXPECT_EQ(loaded->GetWeapon(), sword);
    EXPECT_EQ(loaded->GetShield(), nullptr);
    EXPECT_EQ(loaded->GetAmulet(), nullptr);
}

TEST_F(ActorRecordTest, AnOldRecordHasNoInventoryAndAShorterStatus)
{
    CActor& enemy = ArmedEnemy();
    std::strcpy(enemy.status.name, "Old");
    const Bytes current = SaveAll();
    // Rewrite the record as format 0x10000 wrote it: no second playback rate, no strength
    // bonus, no inventory, 52 condition slots.
    const std::size_t head = 4 + 20, status = head + kObjectBytes, inventory = status + kStatusBytes;
    const std::size_t inventoryBytes = 4 + 4 * 3;
    Bytes old(current.begin(), current.begin() + static_cast<std::ptrdiff_t>(head + kPlayRate2At));
    old.insert(old.end(), current.begin() + static_cast<std::ptrdiff_t>(head + kPlayRate2At + 4),
               current.begin() + static_cast<std::ptrdiff_t>(status + kStrengthBonusAt));
    old.insert(old.end(), current.begin() + static_cast<std::ptrdiff_t>(status + kStrengthBonusAt + 2),
               current.begin() + static_cast<std::ptrdiff_t>(inventory));
    old.insert(old.end(), current.begin() + static_cast<std::ptrdiff_t>(inventory + inventoryBytes),
               current.end() - static_cast<std::ptrdiff_t>(kConditionSlotBytes) - 4 * 3);
    old.insert(old.end(), current.end() - 4 * 3, current.end()); // the other lists' counts
    ASSERT_TRUE(LoadAll(old, 0x10000));
    CActor* loaded = First();
    EXPECT_EQ(items.InventoryLoads, 0);
    EXPECT_EQ(loaded->GetWeapon(), nullptr);
    EXPECT_EQ(loaded->GetAmulet(), nullptr);
    EXPECT_STREQ(loaded->status.name, "Old");
    EXPECT_TRUE(loaded->conditions.IsActive(Sleep));
}

TEST_F(ActorRecordTest, ACategoryOutsideTheFourFailsTheLoad)
{
    Put(kActorEnemy, 1, 1);
    Bytes bytes = SaveAll();
    const std::int32_t category = 7;
    std::memcpy(&bytes[4], &category, 4);
    EXPECT_FALSE(LoadAll(bytes));
    EXPECT_EQ(manager.Count(kGameObjActor), 0);
}

} // namespace
