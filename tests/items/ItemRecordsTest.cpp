/*
 * Builds items in a small registry and storage, writes them as binary records and checks what
 * comes back when the bytes are read, whole or altered by hand. A saved list is a four-byte length
 * followed by records, each with a 36-byte head that starts with the record's size; ability ids
 * and an extra record may follow at offsets the head gives. Containers name their contents by
 * serial, the running index in the list, so a bad record must still take its place. The remaining
 * tests check the rules containers and storage stacks keep in memory.
 */
#include "ItemTestTables.h"

#include "app/Deserializer.h"
#include "app/Serializer.h"
#include "items/CInventory.h"
#include "items/kinds/CSukimaImpl.h"
#include "items/ItemRecords.h"
#include "items/kinds/CRankedItemImpl.h"
#include "items/StorageItemManager.h"

#include <cstring>

namespace {

class ItemRecords : public ItemTest {
protected:
    void SetUp() override
    {
        // The base call comes first here and last in TearDown, so the registry and the item tables
        // exist for the storage's whole life.
        ItemTest::SetUp();
        DeleteStorageItemManager(); // a storage an earlier test of the program left behind
        StorageItemManagers::SetFactory([] { return std::unique_ptr<ItemStorageBase>(std::make_unique<StorageItemManager>()); });
        CreateStorageItemManager();
        storage = ItemStorage();
        ASSERT_NE(storage, nullptr);
    }
    void TearDown() override
    {
        // The storage goes before the base deletes the registry and frees the tables. The factory
        // is global, so it is emptied too, or it would carry over into later tests.
        DeleteStorageItemManager();
        StorageItemManagers::SetFactory({});
        ItemTest::TearDown();
    }

    static Deserializer Reader(const std::vector<std::uint8_t>& bytes)
    {
        Deserializer in;
        in.Bytes = bytes;
        in.Position = 0;
        return in;
    }
    // Saving also renumbers the items to their running index, so a call changes the serials in the
    // registry as well as giving bytes.
    std::vector<std::uint8_t> SaveRegistry()
    {
        Serializer out;
        registry->Save(out);
        return out.Bytes;
    }
    // The cast relies on the registry making a CSukimaImpl for category Sukima. Ask for at most 10
    // places, because SetCapacity cuts larger numbers down to that.
    CSukimaImpl* Container(std::int32_t places)
    {
        auto* container = static_cast<CSukimaImpl*>(registry->CreateItem(Sukima, 0));
        container->SetCapacity(places);
        return container;
    }

    StorageItemManager* storage = nullptr;
};

// Overwrites four bytes in place, lowest byte first as the records store them: 500 becomes f4 01
// 00 00. The vector must already reach at + 4.
void Put32(std::vector<std::uint8_t>& bytes, std::size_t at, std::uint32_t value)
{
    for (int b = 0; b < 4; ++b)
        bytes[at + static_cast<std::size_t>(b)] = static_cast<std::uint8_t>(value >> (8 * b));
}

// Covers the smallest record, a container that refers to another item, and a kept item in one
// save, then compares a second save byte for byte.
TEST_F(ItemRecords, ABareItemIsItsHeadAndTheRegistryRoundTrips)
{
    IItemImpl* drug = Make(Drug, 3);
    IItemImpl* weapon = Make(Weapon, 2);
    weapon->SetStatus(kItemCursed | kItemUnidentified);
    weapon->SetDisguise(2, 7);
    CSukimaImpl* container = Container(3);
    container->SetGivenName("box");
    container->Insert(drug);
    registry->KeepAside(Make(Food, 1), 5);

    const std::vector<std::uint8_t> bytes = SaveRegistry();
    // The drug's record: 36 bytes with no ability or extra offsets.
    ASSERT_GE(bytes.size(), 4u + 36u);
    // Steps over the list length, so the indexes below are offsets in the record: size at 0,
    // category at 8, ability offset at 10, extra offset at 12. An offset of 0 means that part is
    // absent.
    const std::uint8_t* first = bytes.data() + 4;
    EXPECT_EQ(first[0], 36);
    EXPECT_EQ(first[8], Drug);
    EXPECT_EQ(first[10] | first[11] << 8, 0);
    EXPECT_EQ(first[12] | first[13] << 8, 0);

    Deserializer in = Reader(bytes);
    registry->Load(in);
    // Drug, weapon, container and food, in the order they were made. The food kept aside still
    // counts among the items; KeptItems only pairs it with its number 5.
    ASSERT_EQ(registry->Items().size(), 4u);
    const IItemImpl* sword = registry->Items()[1];
    EXPECT_EQ(sword->GetCategory(), Weapon);
    EXPECT_EQ(sword->GetStatus(), kItemCursed | kItemUnidentified);
    EXPECT_EQ(sword->GetDisguiseLevel(), 7);
    auto* box = dynamic_cast<CSukimaImpl*>(registry->Items()[2]);
    ASSERT_NE(box, nullptr);
    // The drug has a record of its own and the container's extra record holds its serial, so
    // loading must link the two again instead of making a second drug.
    ASSERT_EQ(box->Contents()->size(), 1u);
    EXPECT_EQ((*box->Contents())[0]->GetCategory(), Drug);
    EXPECT_STREQ(box->GetGivenName(), "box");
    EXPECT_EQ(box->GetPlaces(), 3);
    ASSERT_EQ(registry->KeptItems().size(), 1u);
    EXPECT_EQ(registry->KeptItems()[0].second, 5);
    EXPECT_EQ(SaveRegistry(), bytes); // save, load, save gives the same bytes
}

TEST_F(ItemRecords, EveryItemHasItsOwnSerialFromItsMakingAndAfterALoad)
{
    // Deferred steps find items by serial: a new item has one at once, never one in use,
    // and the save numbers the items as it always did.
    IItemImpl* drug = Make(Drug, 3);
    IItemImpl* food = Make(Food, 1);
    ASSERT_GE(drug->GetSerial(), 0);
    EXPECT_NE(drug->GetSerial(), food->GetSerial());
    EXPECT_EQ(registry->FindBySerial(food->GetSerial()), food);
    // The serial is copied out first, since the item may not be touched once DestroyItem has run.
    const std::int32_t gone = drug->GetSerial();
    registry->DestroyItem(drug, false);
    EXPECT_EQ(registry->FindBySerial(gone), nullptr);
    IItemImpl* later = Make(Drug, 3); // it may take the destroyed item's address, not its serial
    EXPECT_NE(later->GetSerial(), gone);

    Deserializer in = Reader(SaveRegistry());
    registry->Load(in);
    ASSERT_EQ(registry->Items().size(), 2u);
    // Loading numbers the items from 0 in list order, whatever serials they had before. The next
    // item made must therefore get a number above 1, or FindBySerial could find the wrong one.
    EXPECT_EQ(registry->Items()[0]->GetSerial(), 0);
    EXPECT_EQ(registry->Items()[1]->GetSerial(), 1);
    IItemImpl* fresh = Make(Food, 1);
    EXPECT_GT(fresh->GetSerial(), 1);
    EXPECT_EQ(registry->FindBySerial(fresh->GetSerial()), fresh);
}

// Pins the byte layout, so a change to the order or width of the head's fields fails here even
// when writing and reading still agree with each other.
TEST_F(ItemRecords, AbilityIdsFollowTheHead)
{
    IItemImpl* weapon = Make(Weapon, 2, {1, 2}, 4);
    Serializer out;
    WriteItemRecordList({weapon}, out);
    ASSERT_EQ(out.Bytes.size(), 4u + 48u) << "the head, two ids, the weapon's 8-byte extra record";
    // List length 48, then the record: size 48, two zero bytes, kind 2, category 0, two abilities,
    // and the ids at offset 36. The size is 36 + 2 x 2 + 8.
    EXPECT_EQ(std::vector<std::uint8_t>(out.Bytes.begin(), out.Bytes.begin() + 16),
              (std::vector<std::uint8_t>{48, 0, 0, 0, 48, 0, 0, 0, 0, 0, 2, 0, 0, 2, 36, 0}));
    EXPECT_EQ(out.Bytes[4 + 36], 1);
    EXPECT_EQ(out.Bytes[4 + 38], 2);
}

// A weapon's room for abilities comes from its level, so the reader must bring back level and
// abilities together or a full weapon would not fit its own list.
TEST_F(ItemRecords, AWeaponKeepsItsAbilitiesAndTheCapacityItsLevelGives)
{
    // The weapon table has to be loaded before the item is created, because the 2 base slots
    // counted below come from it.
    LoadEquipmentTables();
    auto* sword = static_cast<CRankedItemImpl*>(registry->CreateItem(Weapon, 2));
    sword->AddLevel(3); // capacity: level 3 + the kind's 2 base slots
    ASSERT_EQ(sword->GetCapacity(), 5);
    for (const std::int16_t id : {1, 2, 5, 6, 8}) // not 7, which a saved item never keeps
        ASSERT_TRUE(sword->AddAbility(id)) << id;
    EXPECT_FALSE(sword->AddAbility(9)) << "full";

    Serializer out;
    WriteItemRecordList({sword}, out);
    Deserializer in = Reader(out.Bytes);
    std::vector<IItemImpl*> read;
    ReadItemRecordList(in, read);
    ASSERT_EQ(read.size(), 1u);
    // Items read from a list belong to the caller and are not in the registry, hence the owning
    // pointer.
    std::unique_ptr<IItemImpl> copy(read[0]);
    ASSERT_EQ(copy->GetCategory(), Weapon) << "not turned into a gold orb";
    EXPECT_EQ(copy->GetAbilities(), (std::vector<std::int16_t>{1, 2, 5, 6, 8}));
    EXPECT_EQ(copy->GetCapacity(), 5);
    EXPECT_EQ(static_cast<CRankedItemImpl*>(copy.get())->GetLevel(), 3);
}

// Damages one list in three ways at once and checks that each later record still gets the index it
// would have had.
TEST_F(ItemRecords, ShortListsShortExtrasAndInvalidRecordsKeepTheirRunningIndex)
{
    Make(Drug, 0);
    Make(Drug, 1);
    Container(4);
    // Two drugs of 36 bytes and an empty container of 44 (head 36, extra 8) make a list of 116
    // bytes.
    std::vector<std::uint8_t> bytes = SaveRegistry();
    // The length says 500; only the three records follow (and the rest of the block is cut).
    const std::size_t records = bytes[0] | bytes[1] << 8;
    std::vector<std::uint8_t> list(bytes.begin(), bytes.begin() + 4 + static_cast<std::ptrdiff_t>(records));
    Put32(list, 0, 500);
    // The first record fails validation (a weapon kind past the table).
    list = [&] {
        std::vector<std::uint8_t> out(list.begin(), list.begin() + 4);
        // A record of 38 bytes replaces one of 36, so the reader has to step by the size the
        // record states, even when it rejects the contents.
        std::vector<std::uint8_t> bad(38, 0);
        Put32(bad, 0, 38);
        bad[6] = 99;
        bad[8] = Weapon;
        out.insert(out.end(), bad.begin(), bad.end());
        // The 4 + 36 skips the list length and the first drug, whose place the bad record takes.
        out.insert(out.end(), list.begin() + 4 + 36, list.end());
        return out;
    }();
    // The container's extra record is cut to two bytes: the rest reads as zero.
    const std::size_t containerAt = list.size() - 44;
    // 38 is the head plus the two extra bytes that stay, the places and the content count. Offset
    // 14 of the head holds the extra record's length and must agree.
    Put32(list, containerAt, 38);
    list[containerAt + 14] = 2;
    list.resize(containerAt + 38);

    std::vector<IItemImpl*> items;
    Deserializer in = Reader(list);
    ReadItemRecordList(in, items);
    ASSERT_EQ(items.size(), 3u);
    // The rejected record becomes a gold orb instead of vanishing. Without it the next drug would
    // move to serial 0, and serials stored in containers would point at the wrong items.
    EXPECT_EQ(items[0]->GetCategory(), Other);
    EXPECT_EQ(items[0]->GetKind(), kOtherGoldOrb);
    EXPECT_EQ(items[0]->GetSerial(), 0);
    EXPECT_EQ(items[1]->GetSerial(), 1);
    auto* container = dynamic_cast<CSukimaImpl*>(items[2]);
    ASSERT_NE(container, nullptr);
    EXPECT_EQ(container->GetSerial(), 2);
    EXPECT_EQ(container->GetPlaces(), 4);
    EXPECT_TRUE(container->Contents()->empty());
    for (IItemImpl* item : items)
        delete item;
}

// Checks that no item ends up with two holders, first through containers that name each other,
// then through two inventories that claim the same serials.
TEST_F(ItemRecords, CraftedSavesHoldEachItemOnce)
{
    CSukimaImpl* outer = Container(3);
    CSukimaImpl* inner = Container(3);
    IItemImpl* drug = Make(Drug, 0);
    outer->Insert(inner);
    inner->Insert(drug);
    std::vector<std::uint8_t> bytes = SaveRegistry();
    // The inner container also lists the outer one: a container may not hold what holds it.
    const std::size_t innerAt = 4 + 48;
    std::vector<std::uint8_t> patched(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(innerAt + 48));
    // Byte 1 of the extra record is the content count. One more serial makes the record 48 + 4 =
    // 52 bytes and its extra part 12 + 4 = 16, and the list length below grows by 4 as well.
    patched[innerAt + 36 + 1] = 2;
    Put32(patched, innerAt, 52);
    patched[innerAt + 14] = 16;
    const std::vector<std::uint8_t> extraSerial{0, 0, 0, 0};
    patched.insert(patched.end(), extraSerial.begin(), extraSerial.end());
    patched.insert(patched.end(), bytes.begin() + static_cast<std::ptrdiff_t>(innerAt + 48), bytes.end());
    Put32(patched, 0, static_cast<std::uint32_t>((bytes[0] | bytes[1] << 8) + 4));
    Deserializer in = Reader(patched);
    registry->Load(in);
    ASSERT_EQ(registry->Items().size(), 3u);
    auto* loadedOuter = static_cast<CSukimaImpl*>(registry->Items()[0]);
    auto* loadedInner = static_cast<CSukimaImpl*>(registry->Items()[1]);
    EXPECT_EQ(loadedOuter->Contents()->size(), 1u);
    // The outer container already holds the inner one when the reversed link is tried, so that
    // link is dropped and only the drug stays.
    ASSERT_EQ(loadedInner->Contents()->size(), 1u);
    EXPECT_EQ((*loadedInner->Contents())[0], registry->Items()[2]);

    // Two inventories name the same items, 25 serials each: the first takes every free one,
    // past the twenty a leader may carry, in order; the second takes none of them again.
    for (int n = 0; n < 22; ++n)
        Make(Food, 0);
    Serializer block;
    block.WriteDword(25);
    for (std::uint32_t serial = 0; serial < 25; ++serial)
        block.WriteDword(serial);
    // The foods were made after the load, so their serials need not follow on from 2. This save
    // numbers all 25 items from 0 to 24, as the block expects.
    registry->Save(*std::make_unique<Serializer>()); // renumber the serials
    CInventory first(nullptr), second(nullptr);
    Deserializer a = Reader(block.Bytes), b = Reader(block.Bytes);
    first.Load(a);
    second.Load(b);
    EXPECT_FALSE(a.Failed());
    ASSERT_EQ(first.Count(), 23); // the outer container and the 22 foods: the others are held
    EXPECT_EQ(first.Items()[0], loadedOuter);
    // Serials 1 and 2 are held inside containers and are skipped, so serial 24 lands at position
    // 22.
    EXPECT_EQ(first.Items()[22], registry->Items()[24]);
    EXPECT_EQ(second.Count(), 0);
    first.StashAll(*std::make_unique<std::vector<IItemImpl*>>());
    second.StashAll(*std::make_unique<std::vector<IItemImpl*>>());
}

TEST_F(ItemRecords, AnExtraOffsetPastItsRecordReadsAsEmpty)
{
    // The container is created before the argument of Insert is evaluated, which puts it at index
    // 0 and the drug at index 1.
    Container(3)->Insert(Make(Drug, 0));
    std::vector<std::uint8_t> bytes = SaveRegistry();
    // Offset 240 lies far beyond the 48-byte record. The reader must not follow it into other
    // data, and the drug then stays in the registry without a holder.
    bytes[4 + 12] = 0xf0; // the container's extra offset
    bytes[4 + 13] = 0x00;
    Deserializer in = Reader(bytes);
    registry->Load(in);
    ASSERT_EQ(registry->Items().size(), 2u);
    auto* container = static_cast<CSukimaImpl*>(registry->Items()[0]);
    EXPECT_TRUE(container->Contents()->empty());
    EXPECT_EQ(registry->Items()[1]->GetHolderKind(), eItemHolder::None);
}

TEST_F(ItemRecords, ContainersCountPlacesAndRefuseWhatDoesNotFit)
{
    CSukimaImpl* container = Container(3);
    EXPECT_EQ(std::string(container->GetDisplayName()), "スペアスキマ(3)");
    EXPECT_NE(container->Insert(Make(Drug, 0)), nullptr);
    EXPECT_NE(container->Insert(Make(Drug, 1)), nullptr);
    // The number in the name is the free places, not the capacity: 3 places less 2 drugs leaves 1.
    EXPECT_EQ(std::string(container->GetDisplayName()), "スペアスキマ(1)");
    EXPECT_NE(container->Insert(Make(Drug, 2)), nullptr);
    IItemImpl* fourth = Make(Drug, 3);
    EXPECT_EQ(container->Insert(fourth), nullptr);
    EXPECT_EQ(fourth->GetHolderKind(), eItemHolder::None);
    // All three places are taken, so none can be removed.
    EXPECT_FALSE(container->Shrink());
    EXPECT_EQ(container->Insert(container), nullptr);

    CSukimaImpl* empty = Container(0);
    empty->SetCapacity(12);
    EXPECT_EQ(empty->GetPlaces(), 10);
    EXPECT_FALSE(empty->Grow());
    container->SetCapacity(1);
    // Three drugs are inside, so a request for 1 place stops at 3 and nothing is pushed out.
    EXPECT_EQ(container->GetPlaces(), 3);
    // A container cannot go into one it holds.
    CSukimaImpl* inner = Container(2);
    empty->Insert(inner);
    EXPECT_EQ(inner->Insert(empty), nullptr);
    EXPECT_EQ(container->GetLastContent()->GetKind(), 2);

    // An own name keeps at most 255 bytes, cut before a character it would split.
    const std::string name = std::string(200, 'a') + std::string(60, '\x82');
    container->SetGivenName(name.c_str());
    ASSERT_NE(container->GetGivenName(), nullptr);
    // 0x82 starts a two-byte character. After 200 letters, 55 bytes remain up to the limit, which
    // is 27 whole pairs: 200 + 54 = 254.
    EXPECT_EQ(std::string(container->GetGivenName()).size(), 254u);
}

TEST_F(ItemRecords, ALostContentSerialLeavesTheOthersAndThePlaces)
{
    CSukimaImpl* container = Container(4);
    container->Insert(Make(Drug, 0));
    container->Insert(Make(Drug, 1));
    std::vector<std::uint8_t> bytes = SaveRegistry();
    // The second content's serial names nothing.
    Put32(bytes, 4 + 36 + 8 + 4, 77);
    Deserializer in = Reader(bytes);
    registry->Load(in);
    auto* loaded = static_cast<CSukimaImpl*>(registry->Items()[0]);
    // Serial 77 is past the end of the list, so that content is skipped while the drug before it
    // is still linked.
    ASSERT_EQ(loaded->Contents()->size(), 1u);
    EXPECT_EQ((*loaded->Contents())[0]->GetKind(), 0);
    EXPECT_EQ(loaded->GetPlaces(), 4);
}

TEST_F(ItemRecords, StorageStacksEqualItemsAndRefusesWithoutLosingThem)
{
    IItemImpl* first = Make(Weapon, 1);
    IItemImpl* second = Make(Weapon, 1);
    const StorageDatum* stack = storage->AddItem(first);
    ASSERT_NE(stack, nullptr);
    // An equal item raises the count of the existing stack, which goes on showing the first item.
    // Taking one of two out therefore yields a different object.
    EXPECT_EQ(storage->AddItem(second), stack);
    EXPECT_EQ(stack->count, 2);
    EXPECT_EQ(stack->item, first);
    IItemImpl* copy = storage->TakeOut(first);
    EXPECT_NE(copy, first);
    EXPECT_EQ(stack->count, 1);
    EXPECT_EQ(copy->GetHolderKind(), eItemHolder::None);

    storage->GetDatum(0)->count = StorageItemManager::kMaxStackCount;
    // On refusal the caller keeps the item: it stays in the registry, without a holder, and can
    // still be used.
    EXPECT_EQ(storage->AddItem(copy), nullptr);
    EXPECT_NE(std::find(registry->Items().begin(), registry->Items().end(), copy), registry->Items().end());
    EXPECT_EQ(copy->GetHolderKind(), eItemHolder::None);

    EXPECT_EQ(storage->AddNew(Other, kOtherMoney), nullptr);
    EXPECT_EQ(storage->AddNew(Tag, 0), nullptr);
    EXPECT_EQ(storage->AddNew(Sukima, 0), nullptr);
    EXPECT_NE(storage->AddNew(Drug, 2), nullptr);
}

TEST_F(ItemRecords, StorageRoundTripsAndClearsNestedContainers)
{
    CSukimaImpl* outer = Container(3);
    CSukimaImpl* inner = Container(2);
    inner->Insert(Make(Drug, 4));
    outer->Insert(inner);
    ASSERT_NE(storage->AddItem(outer), nullptr);
    storage->AddNew(Drug, 1);
    storage->AddNew(Drug, 1);
    // Storing a container takes it and everything nested in it out of the registry; the inner
    // items are then marked as held inside storage.
    EXPECT_EQ(registry->Items().size(), 0u);
    EXPECT_EQ(inner->GetHolderKind(), eItemHolder::StorageSukima);

    Serializer out;
    storage->Save(out);
    Deserializer in = Reader(out.Bytes);
    storage->Load(in);
    ASSERT_EQ(storage->CountStacks(), 2);
    EXPECT_EQ(storage->GetDatum(1)->count, 2);
    auto* loaded = dynamic_cast<CSukimaImpl*>(storage->GetDatum(0)->item);
    ASSERT_NE(loaded, nullptr);
    ASSERT_EQ(loaded->Contents()->size(), 1u);
    auto* loadedInner = dynamic_cast<CSukimaImpl*>((*loaded->Contents())[0]);
    ASSERT_NE(loadedInner, nullptr);
    EXPECT_EQ(loadedInner->Contents()->size(), 1u);
    Serializer again;
    storage->Save(again);
    // Equal bytes show that stack order, counts and nesting all survive the load.
    EXPECT_EQ(again.Bytes, out.Bytes);
    storage->Clear();
    EXPECT_TRUE(storage->Items().empty());
}

TEST_F(ItemRecords, StorageBlocksDropRepeatedSerialsAndBadCounts)
{
    storage->AddNew(Drug, 0);
    storage->AddNew(Drug, 1);
    Serializer out;
    storage->Save(out);
    std::vector<std::uint8_t> bytes = out.Bytes;
    // The stack block follows the item list: a stack count, then an item index and a quantity for
    // each stack, four bytes apiece. Hence + 4 + 4 is the first quantity and + 4 + 8 the second
    // index.
    const std::size_t stacksAt = 4 + (bytes[0] | bytes[1] << 8);
    Put32(bytes, stacksAt + 4 + 8, 0);     // the second stack names the first item again
    Put32(bytes, stacksAt + 4 + 4, 5000);  // the first stack's count is out of range
    Deserializer in = Reader(bytes);
    storage->Load(in);
    ASSERT_EQ(storage->CountStacks(), 1);
    EXPECT_EQ(storage->GetDatum(0)->count, StorageItemManager::kMaxStackCount);
    // With its stack dropped, nothing names the second item any longer, so it must not linger in
    // the storage.
    EXPECT_EQ(storage->Items().size(), 1u);
}

TEST_F(ItemRecords, StackSortingFollowsCategoryKindAndName)
{
    storage->AddNew(Drug, 5);
    storage->AddNew(Weapon, 3);
    storage->AddNew(Drug, 2);
    storage->SortStacks();
    // Category decides first, and kind orders the two drugs, 2 before 5, although 5 was added
    // earlier.
    EXPECT_EQ(storage->GetDatum(0)->item->GetCategory(), Weapon);
    EXPECT_EQ(storage->GetDatum(1)->item->GetKind(), 2);
    EXPECT_EQ(storage->GetDatum(2)->item->GetKind(), 5);
}

} // namespace
