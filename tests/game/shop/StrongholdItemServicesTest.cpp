// The stronghold's services on real equipment and partners: the forge through a weapon, the
// tea, unsealing into storage and the prayer.

#include "app/GameProgressData.h"
#include "dungeon/map/CDungeonMap.h"
#include "game/shop/StrongholdServices.h"
#include "items/kinds/CRankedItemImpl.h"
#include "items/ItemTestTables.h"
#include "items/StorageItemManager.h"
#include "support/RecordingMapHost.h"
#include "support/RecordingShopDialog.h"
#include "support/ScriptedRandom.h"

namespace {

// Drives the stronghold's services against table-built equipment, live actors and a storage, and
// checks what each service leaves behind. A test sets the service's bit in the shared progress,
// queues the exact draws it expects, then runs the service on an object that Make builds afresh.
// Results are read back from the progress, the storage, the dialog or the item itself, since
// nothing survives in the short-lived service object. Draws have to be queued before the call, in
// the order the service will ask for them.
constexpr std::int32_t kFirstFlag = StrongholdServices::kFirstFlag;

class ItemServices : public ItemActorTest {
protected:
    // The chunk fills entries 1 to 24 with a plain row and then replaces entry 4, so the order
    // inside it matters. The 1000 in that entry is the upper end of the range the prayer test
    // queues.
    void SetUp() override
    {
        ItemActorTest::SetUp();
        LoadEquipmentTables();
        // The large candy's first number is what the prayer's rolls run up to.
        ASSERT_TRUE(RunDescChunk(kOtherChunk, "Desc = {}\nfor k = 1, 24 do Desc[k] = { {10, 5}, 0 } end\n"
                                              "Desc[4] = { {1000, 500}, 0 }\n"));
    }
    // Declaring this overload hides the base class's item-building Make, so the using-declaration
    // below has to bring that one back for Weapon and the amulet.
    StrongholdServices Make()
    {
        StrongholdServices::Context context;
        context.progress = progress.get();
        context.random = &serviceRandom;
        context.log = &log;
        context.dialog = &dialog;
        context.map = &map;
        context.storage = &storage;
        return StrongholdServices(context);
    }
    void SetFlag(std::int32_t id)
    {
        // Flags are packed eight to a byte, lowest bit first: flag 13 is bit 5 of byte 1, mask 32.
        // The OR leaves the neighbouring flags alone.
        const std::int32_t flag = kFirstFlag + id;
        progress->GameFlags[flag / 8] = static_cast<std::uint8_t>(progress->GameFlags[flag / 8] | (1u << (flag % 8)));
    }
    bool FlagSet(std::int32_t id) const { return progress->TestFlag(kFirstFlag + id); }
    CRankedItemImpl& Weapon(std::vector<std::int16_t> abilities = {})
    {
        return *dynamic_cast<CRankedItemImpl*>(Make(0, 0, std::move(abilities), 4));
    }
    // Adds up stack counts rather than stacks, so two equal orbs count as 2 whether they share a
    // stack or not.
    std::int32_t StoredOrbs(std::int32_t kind)
    {
        std::int32_t count = 0;
        for (const StorageDatum& stack : storage.Stacks())
            if (stack.item->GetCategory() == Orb && stack.item->GetKind() == kind)
                count += stack.count;
        return count;
    }
    using ItemActorTest::Make;

    std::unique_ptr<GameProgressData> progress = std::make_unique<GameProgressData>();
    ScriptedRandom serviceRandom;
    RecordingShopDialog dialog;
    RecordingMapHost mapHost;
    // The map is constructed from the host and the random source, so both must be declared before
    // it.
    CDungeonMap map{mapHost, serviceRandom};
    StorageItemManager storage;
};

TEST_F(ItemServices, TheForgeRaisesARealWeaponWithinItsLimit)
{
    CRankedItemImpl& weapon = Weapon();
    const std::int32_t limit = weapon.GetCorrectionLimit();
    ASSERT_GT(limit, 1);
    // One step of room is left, so a +3 can only end on the limit through clamping.
    weapon.SetCorrection(limit - 1);
    SetFlag(StrongholdServices::Forge);
    serviceRandom.QueueRange(1, 100, 1); // +3, clamped by the item
    EXPECT_TRUE(Make().RunForge(weapon, -1));
    EXPECT_EQ(weapon.GetCorrection(), limit);
    // No roll is queued for this call: at the limit the forge refuses before drawing.
    EXPECT_FALSE(Make().RunForge(weapon, -1));
}

TEST_F(ItemServices, TeaBefriendsAndStrengthensEachPartner)
{
    actor->status.satiety = 120;
    actor->status.maxSatiety = 160;
    actor->status.maxHpBonus = 995;
    CActor& second = *manager.CreateActor(5, 0, kActorFriend, 0, 0, false);
    second.status.satiety = 170;
    // A maximum of 250 keeps this partner's own limit out of the way, so the stop at 200 must come
    // from the tea.
    second.status.maxSatiety = 250;
    second.status.maxHpBonus = 0;
    map.Partners = {actor, &second};
    SetFlag(StrongholdServices::Tea);
    // One draw per partner, in the order of map.Partners. The second partner's 5 becomes a bonus
    // of 50; had the draws been swapped, its bonus would differ.
    serviceRandom.QueueRange(1, 5, 3);
    serviceRandom.QueueRange(1, 5, 5);
    ASSERT_TRUE(Make().Run(StrongholdServices::Tea, nullptr, nullptr));
    EXPECT_EQ(actor->status.satiety, 160);  // its own maximum
    EXPECT_EQ(actor->status.maxHpBonus, 999); // the bonus ceiling
    EXPECT_EQ(second.status.satiety, 200);  // the tea's ceiling
    EXPECT_EQ(second.status.maxHpBonus, 50);
    // A higher maximum must not leave the current HP above it.
    EXPECT_LE(second.status.hp, second.status.GetMaxHp());
    EXPECT_FALSE(FlagSet(StrongholdServices::Tea));
}

TEST_F(ItemServices, UnsealingStoresTheItemAndEachAbilityAsAnOrb)
{
    // The repeated 3 shows that duplicates are not merged: it has to yield two orbs of kind 3
    // beside the one of kind 7.
    CRankedItemImpl& weapon = Weapon({3, 3, 7});
    ASSERT_EQ(InventoryOf(*actor).Add(&weapon), &weapon);
    SetFlag(StrongholdServices::Unseal);
    ASSERT_TRUE(Make().RunUnseal(weapon, -1));
    EXPECT_TRUE(weapon.GetAbilities().empty());
    EXPECT_EQ(StoredOrbs(3), 2);
    EXPECT_EQ(StoredOrbs(7), 1);
    EXPECT_NE(storage.FindDatum(&weapon), nullptr);
    EXPECT_FALSE(FlagSet(StrongholdServices::Unseal));

    // Goods not yet paid for stay as they are.
    CRankedItemImpl& goods = Weapon({5});
    goods.SetUnpaid();
    SetFlag(StrongholdServices::Unseal);
    EXPECT_FALSE(Make().RunUnseal(goods, 1300));
    EXPECT_EQ(goods.GetAbilities().size(), 1u);
    // The dialog is not cleared after the first unsealing, so a count of 1 also proves that the
    // successful run showed nothing.
    ASSERT_EQ(dialog.shown.size(), 1u);
    EXPECT_EQ(dialog.shown[0].second, "お会計 が 済んでいません");
    EXPECT_EQ(dialog.voices, (std::vector<std::int32_t>{1300}));
    EXPECT_TRUE(FlagSet(StrongholdServices::Unseal));
}

TEST_F(ItemServices, PrayerLiftsACurseForAHundredOrBlessesForFiveHundred)
{
    struct Case {
        bool cursed;
        std::int32_t purse;
        std::int32_t roll; // -1: no roll
        bool ran;
        std::int32_t purseAfter;
        bool levelled, cursedAfter, blessed;
    };
    // The rows sit on the edges of price and roll. Lifting a curse costs 100 and blessing 500; a
    // roll of 100 or 500 still raises the level, while 101 or 501 does the service without it.
    // Lifting a curse does not bless as well.
    const Case cases[] = {
        {true, 100, 100, true, 0, true, false, false},
        {true, 150, 101, true, 50, false, false, false},
        {true, 99, -1, false, 99, false, true, false},    // too poor to lift it, too poor to bless
        {false, 500, 500, true, 0, true, false, true},
        {false, 700, 501, true, 200, false, false, true},
        {false, 499, -1, false, 499, false, false, false},
    };
    for (const Case& c : cases) {
        // A new weapon per case keeps status and level from carrying over; the purse and dialog
        // are shared and so are reset by hand.
        CRankedItemImpl& weapon = Weapon();
        if (c.cursed)
            weapon.SetStatus(kItemCursed);
        const std::int32_t level = weapon.GetLevel();
        progress->Purse = c.purse;
        dialog.shown.clear();
        SetFlag(StrongholdServices::Prayer);
        if (c.roll >= 0)
            serviceRandom.QueueRange(1, 1000, c.roll);
        EXPECT_EQ(Make().RunPrayer(weapon, -1), c.ran) << c.purse;
        // Catches a queued roll that the prayer never asked for.
        serviceRandom.ExpectAllDrawn();
        EXPECT_EQ(progress->Purse, c.purseAfter);
        EXPECT_EQ(weapon.GetLevel() > level, c.levelled) << c.purse;
        EXPECT_EQ(weapon.HasStatus(kItemCursed), c.cursedAfter);
        EXPECT_EQ(weapon.HasStatus(kItemBlessed), c.blessed);
        EXPECT_TRUE(FlagSet(StrongholdServices::Prayer)) << "the prayer is never used up";
        if (!c.ran) {
            EXPECT_EQ(dialog.shown.back().second, "お金 が たりません");
        }
    }
    // Only weapons and shields are prayed over.
    EXPECT_FALSE(Make().RunPrayer(*Make(Amulet, 0), -1));
}

} // namespace
