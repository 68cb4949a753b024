/*
 * Checks the item content under the content folder against the code that uses it: descriptions,
 * abilities, texts and cards. Most tests read the source tables and either look at them directly
 * or turn them into the game's own form and read that back with the game's readers. The source
 * tables are UTF-8 while the game's texts are Shift-JIS, so texts are converted before they are
 * compared. LoadOurTables fills global tables that the fixture frees after each test. The last
 * test starts the whole program headless and looks at the same tables while it runs.
 */
#include "app/AppProgramFixture.h"
#include "app/ItemDescTables.h"
#include "app/GameEnums.h"
#include "app/HeadlessRun.h"
#include "app/LuaHelpers.h"
#include "bmfont/Cp932CharacterSet.h"
#include "game/actors/StatusDefinition.h"
#include "items/AppearanceNames.h"
#include "items/CDungeonItemManager.h"
#include "items/CreateCardImpl.h"
#include "items/CPlainItemImpl.h"
#include "items/IItemImpl.h"
#include "items/ItemDescTable.h"
#include "items/ItemLibrary.h"
#include "items/ItemNameTree.h"
#include "items/ItemTextTable.h"
#include "items/ItemTypes.h"
#include "items/cards/CFriendCardImpl.h"
#include "items/cards/CardTextTable.h"
#include "items/kinds/CRankedItemImpl.h"
#include "itemdesc/ItemTables.h"
#include "kfapack/ShiftJis.h"
#include "platform/TextEncoding.h"

#include <gtest/gtest.h>
#include <lua.hpp>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <memory>
#include <regex>
#include <set>
#include <utility>

namespace {

const std::string kItemFolder = std::string(KAVRA_TEST_FIXTURES) + "/../../content/items";

class ItemContent : public ::testing::Test {
protected:
    void TearDown() override
    {
        // The tables are global, so they are freed after each test; otherwise the next one could
        // pass on what this one loaded.
        FreeItemDescTables();
        FreeItemTexts();
    }
    /// Our item tables made into chunks and read by the start-up reader, as the game loads them.
    static void LoadOurTables()
    {
        // Goes from the source tables to Lua chunks, runs each chunk in one Lua state and lets the
        // start-up reader take the result from there. A failed ASSERT only returns from this
        // function, so callers check HasFatalFailure before they use a table.
        const itemdesc::ItemTables tables = itemdesc::ReadItemTables(kItemFolder);
        const auto chunks = itemdesc::ItemDescChunks(tables);
        ASSERT_EQ(chunks.size(), static_cast<std::size_t>(kItemDescChunks));
        lua_State* state = luaL_newstate();
        // Only the base library is opened, so a chunk that needs another standard library fails
        // here.
        lua_pushcfunction(state, luaopen_base);
        lua_call(state, 0, 0);
        // The enum names go in before the first chunk runs, so that the chunks can use them.
        RegisterGameEnums(state);
        for (std::int32_t chunk = 0; chunk < kItemDescChunks; ++chunk) {
            // The chunks are built as UTF-8, but the game reads Shift-JIS, so the bytes are
            // converted before Lua sees them.
            const std::string source = kfapack::Utf8ToShiftJis(chunks[static_cast<std::size_t>(chunk)]);
            ASSERT_TRUE(LuaRunChunk(state, source.data(), source.size())) << chunk;
            EXPECT_TRUE(LoadItemDescTable(chunk, state)) << LastItemDescError();
        }
        // The tests use the tables after the state is closed, so the reader must have copied out
        // everything it keeps.
        lua_close(state);
    }
};

TEST_F(ItemContent, OurTablesMakeChunksTheStartUpReaderAccepts)
{
    LoadOurTables();
    // Stops here if the load broke off, since the lookups below use the returned pointers without
    // a null check.
    ASSERT_FALSE(HasFatalFailure());

    // The tables keep the rules the items rely on.
    for (std::int32_t id = 0; id < 99; ++id) {
        // Each ability below 99 needs at least one of the three slot flags; without one there
        // would be no equipment it could go into.
        const AbilityDesc* ability = GetAbilityDesc(id);
        EXPECT_TRUE(ability->flags & (kOrbWeapon | kOrbShield | kOrbAmulet)) << id;
    }
    for (std::int32_t kind = 28; kind < 58; ++kind) {
        const AmuletDesc* amulet = GetAmuletDesc(kind);
        // The limit of 20 is on the four slot groups together, not on each.
        EXPECT_LE(amulet->slotGroups[0] + amulet->slotGroups[1] + amulet->slotGroups[2] + amulet->slotGroups[3], 20);
    }
    for (std::int32_t kind = 0; kind < 28; ++kind)
        EXPECT_EQ(GetWeaponDesc(kind)->ranks.size(), 3u);
    EXPECT_TRUE(GetSukimaDesc(5)->flags == 0x2) << "the storage sukima only takes items in";
    // A candy raises the weapon or shield the player picks: using one must ask which.
    for (const std::int32_t candy : {2, 3})
        EXPECT_TRUE(CheckItemUseFlags(Other, candy, kUseChoose)) << "candy " << candy;
}

// Every ability a rule reads from one equipment slot only must be one that slot's items can
// take: weapons and shields the abilities flagged for them, ordinary amulets those flagged
// AMULET, partner amulets every ability from 99 up.
TEST_F(ItemContent, EveryAbilityARuleReadsFromOneSlotCanBePutInThatSlot)
{
    LoadOurTables();
    ASSERT_FALSE(HasFatalFailure());
    // The order matters: the values index kSlotFlags below, so a new slot needs its flag at the
    // same place there.
    enum Slot { WeaponSlot, ShieldSlot, AmuletSlot };
    struct Read {
        std::int32_t first, last; // the abilities, a range for the race tables
        Slot slot;
        const char* rule;
    };
    // Kept by hand: a rule that starts to read an ability from one slot only needs a row here, or
    // this test does not cover it. Both ends of a range count, so {0, 15} stands for sixteen
    // abilities.
    const Read reads[] = {
        {0, 15, WeaponSlot, "race damage bonus"},
        {56, 56, WeaponSlot, "Lengthen: reach and damage"},
        {57, 57, WeaponSlot, "BroadRange"},
        {58, 58, WeaponSlot, "Healing on a hit"},
        {59, 59, WeaponSlot, "Fatal"},
        {60, 60, WeaponSlot, "Hit"},
        {61, 61, WeaponSlot, "Weather: learning a race ability"},
        {63, 63, WeaponSlot, "Destruction"},
        {67, 67, WeaponSlot, "Sadist"},
        {76, 76, WeaponSlot, "Penetration"},
        {77, 77, WeaponSlot, "Uncovering"},
        {80, 80, WeaponSlot, "BlowOut"},
        {83, 83, WeaponSlot, "Liberation"},
        {87, 87, WeaponSlot, "MultipleAttack"},
        {89, 89, WeaponSlot, "Lost"},
        {16, 33, ShieldSlot, "race damage guard"},
        {49, 49, ShieldSlot, "Explosion: instant death softened"},
        {51, 51, ShieldSlot, "GuardSteal against the gap"},
        {52, 52, ShieldSlot, "Heavy: not blown away"},
        {53, 53, ShieldSlot, "Convert: a condition turned into damage"},
        {54, 54, ShieldSlot, "Avoid"},
        {55, 55, ShieldSlot, "Counter"},
        {64, 64, ShieldSlot, "Endowment"},
        {68, 68, ShieldSlot, "Masochist"},
        {74, 74, ShieldSlot, "Recording against map loss"},
        {79, 79, ShieldSlot, "Relief"},
        {92, 92, ShieldSlot, "Light"},
        {40, 40, AmuletSlot, "Stronger"},
        {41, 41, AmuletSlot, "Bagua"},
        {46, 46, AmuletSlot, "Miracle"},
        {73, 73, AmuletSlot, "Whiff"},
        {81, 81, AmuletSlot, "Psychography"},
        {91, 91, AmuletSlot, "ThrowingCoins"},
        {95, 95, AmuletSlot, "WideRange"},
        {102, 102, AmuletSlot, "DamageBoosterLow"},
        {105, 105, AmuletSlot, "ReduceDamageLow"},
        {116, 118, AmuletSlot, "DoubleAttack, Artfulness, Valiant"},
        {121, 122, AmuletSlot, "BloodSucker, Critical"},
        {124, 128, AmuletSlot, "Desperate, Adamancy, SelfDestruction, Telegnosis, Orientation"},
        {134, 159, AmuletSlot, "race killers and guards"},
        {160, 160, AmuletSlot, "OverDrive"},
        {162, 162, AmuletSlot, "Sweets"},
        {164, 164, AmuletSlot, "UnavoidableAttack"},
        {166, 167, AmuletSlot, "CherryPicking, TripleAttack"},
        {170, 171, AmuletSlot, "Flying, SpecterBuster"},
    };
    constexpr std::uint32_t kSlotFlags[] = {kOrbWeapon, kOrbShield, kOrbAmulet};
    constexpr std::int32_t kFirstPartnerAbility = 99;
    for (const Read& read : reads)
        for (std::int32_t id = read.first; id <= read.last; ++id) {
            // From 99 up the slot alone decides: 102 read from an amulet passes without a look at
            // its flags, while 102 read from a weapon would fail whatever its flags say.
            const bool partnerAmulet = read.slot == AmuletSlot && id >= kFirstPartnerAbility;
            const bool takes =
                partnerAmulet || (id < kFirstPartnerAbility && AbilityHasFlags(id, kSlotFlags[read.slot]));
            EXPECT_TRUE(takes) << "ability " << id << " (" << read.rule << ") cannot be put where it is read";
        }
}

TEST_F(ItemContent, EveryItemTextHasAGlyphInTheGameFonts)
{
    // Fonts 0-2 are rendered with every character of these groups.
    const auto all = bmfont::Cp932Characters(bmfont::kAllGroups);
    // Put into a set because each character of each text is looked up in it.
    const std::set<std::uint32_t> glyphs(all.begin(), all.end());
    // Counts the characters looked up, so that the test cannot pass just because the tables came
    // out empty.
    std::int32_t checked = 0;
    const auto check = [&](const std::string& utf8, const std::string& where) {
        std::string line;
        // The added line break makes the loop flush the last line too. A text of "ab", a break and
        // "cd" is checked as "ab" and then "cd", and the break itself is never looked up, since it
        // needs no glyph.
        for (char c : utf8 + "\n") {
            if (c != '\n') {
                line += c;
                continue;
            }
            for (std::uint32_t id : bmfont::CharactersOfText(line)) {
                EXPECT_TRUE(glyphs.count(id)) << where << ": U+" << std::hex << id;
                ++checked;
            }
            line.clear();
        }
    };
    const itemdesc::ItemTables tables = itemdesc::ReadItemTables(kItemFolder);
    const auto entries = itemdesc::ItemTextEntries(tables);
    for (std::int32_t category = 0; category < MaxItem; ++category) {
        std::vector<ItemKindText> texts;
        const auto& bytes = entries[static_cast<std::size_t>(category)];
        ASSERT_TRUE(ParseItemTexts(category, bytes, texts));
        // One text for each kind the game counts: a missing one would shift or cut off those after
        // it.
        ASSERT_EQ(static_cast<std::int32_t>(texts.size()), GetKindCount(category));
        for (const ItemKindText& text : texts)
            for (const std::string* part : {&text.name, &text.reading, &text.description})
                check(platform::Cp932ToUtf8(*part), "category " + std::to_string(category));
    }
    // The program's own item texts: appearances, the hidden texts and the names offered by reading.
    for (std::int32_t table = 0; table < 6; ++table)
        for (const char* name : AppearanceNames(table))
            check(platform::Cp932ToUtf8(name), "appearance");
    // The two hidden texts are joined only to be checked in one call; the order does not matter
    // for single characters.
    check(platform::Cp932ToUtf8(kHiddenReading) + platform::Cp932ToUtf8(kHiddenDescription), "hidden");
    ItemNameTree tree;
    tree.Build();
    for (std::int32_t category : {Amulet, Drug, Card, Tag, Sukima, Orb})
        for (const std::string& text : tree.CollectByPrefix("", category))
            check(platform::Cp932ToUtf8(text), "name tree");
    EXPECT_GT(checked, 10000);
}

TEST_F(ItemContent, EachDrugAndContainerDescribesWhatItDoes)
{
    const itemdesc::ItemTables tables = itemdesc::ReadItemTables(kItemFolder);
    const auto entries = itemdesc::ItemTextEntries(tables);
    for (std::int32_t category : {Drug, Sukima}) {
        std::vector<ItemKindText> texts;
        ASSERT_TRUE(ParseItemTexts(category, entries[static_cast<std::size_t>(category)], texts));
        // A new set for each category: two drugs may not share a description, but a drug and a
        // container are not compared.
        std::set<std::string> seen;
        for (const ItemKindText& text : texts)
            EXPECT_TRUE(seen.insert(text.description).second)
                << platform::Cp932ToUtf8(text.name) << " shares its description with another kind";
    }
}

// A partner card's description opens on the partner who performs it ("・<name>専用"): the name
// its kind's status script gives the partner, in the game's card table and in the data file's
// texts alike, which must agree word for word.
TEST_F(ItemContent, EachPartnerCardNamesItsOwnPartnerAndBothCopiesAgree)
{
    const itemdesc::ItemTables tables = itemdesc::ReadItemTables(kItemFolder);
    const auto& dataTexts = tables.texts[static_cast<std::size_t>(Card)];
    const std::string statusFolder = std::string(KAVRA_TEST_FIXTURES) + "/../../content/actor/status/";
    // Captures the first quoted string after "player = {". The pattern itself contains a closing
    // bracket followed by a quote, which would end a plain raw string early, hence the "re"
    // delimiter.
    const std::regex playerName(R"re(player = \{"([^"]+)")re");
    for (std::int32_t kind = 0; kind < kMaxCard; ++kind) {
        const CardText* text = GetCardText(kind);
        ASSERT_NE(text, nullptr);
        const std::string shown = platform::Cp932ToUtf8(text->description);
        ASSERT_LT(static_cast<std::size_t>(kind), dataTexts.size());
        // Both copies are compared as UTF-8, and for each card kind, before the cards without a
        // partner are skipped below.
        EXPECT_EQ(dataTexts[static_cast<std::size_t>(kind)].description, shown) << "card kind " << kind;
        std::unique_ptr<IItemImpl> card(CreateCardImpl(kind));
        // The cast gives null for a card that is not a partner card; such a card has no partner to
        // name.
        const auto* partnerCard = dynamic_cast<const CFriendCardImpl*>(card.get());
        if (!partnerCard)
            continue;
        // Room for seven characters and the terminator. Type 7 gives "07.lua", and a number of
        // three digits still fits.
        char file[8];
        std::snprintf(file, sizeof file, "%02d.lua", FriendTypeToActorType(partnerCard->GetFriendType()));
        std::ifstream status(statusFolder + file);
        // The extra brackets around the first iterator keep this from being parsed as a function
        // declaration. A file that cannot be opened gives an empty script, and the search below
        // then fails with the file's name.
        const std::string script((std::istreambuf_iterator<char>(status)), std::istreambuf_iterator<char>());
        // The matches point into `script`, so `script` must stay alive and unchanged while `found`
        // is used.
        std::smatch found;
        ASSERT_TRUE(std::regex_search(script, found, playerName)) << file;
        // Narrow literals are Shift-JIS here, as the game's own texts are.
        const std::string opening = "・" + kfapack::Utf8ToShiftJis(found[1].str()) + "専用";
        // Searching backwards from position 0 can only match at the very start, so a result of 0
        // means that the text begins with the opening.
        EXPECT_EQ(std::string(text->description).rfind(opening, 0), 0u) << "card kind " << kind << ": " << shown;
    }
}

// Each weapon and shield kind tells at every rank what it does there: the enemies its rank's
// fixed ability works on (at rank 0 the one it gains by ranking up) and the raised HP where the
// rank gives it. No two texts of a category are alike, so none is a text the category shares;
// the data file's text of a kind is the game's at rank 0.
TEST_F(ItemContent, EachWeaponAndShieldKindTellsWhatItDoesAtEachRank)
{
    const itemdesc::ItemTables tables = itemdesc::ReadItemTables(kItemFolder);
    // This ability names no enemies, so its text is looked for by the words for maximum HP
    // instead.
    constexpr std::int32_t kLifeBooster = 86;
    // The enemies an ability points at are its name without "特攻" or "耐性" ("耳系特攻": "耳系").
    const auto enemiesOf = [&](std::int32_t ability) {
        std::string name = tables.texts[static_cast<std::size_t>(Orb)][static_cast<std::size_t>(ability)].name;
        for (const char* sjis : {"特攻", "耐性"}) {
            const std::string suffix = platform::Cp932ToUtf8(sjis); // narrow literals are Shift-JIS here
            // The length test comes first because the sizes are unsigned: for a name shorter than
            // the suffix the subtraction would wrap round. A name that is nothing but the suffix
            // is left whole.
            if (name.size() > suffix.size() && name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0)
                name.erase(name.size() - suffix.size());
        }
        return name;
    };
    for (const auto& [category, rows] : {std::pair{Weapon, &tables.weapons}, std::pair{Shield, &tables.shields}}) {
        // Shared by all kinds and ranks of one category, so a text that stays the same from rank 0
        // to rank 1 fails as well.
        std::set<std::string> seen;
        for (std::size_t kind = 0; kind < rows->size(); ++kind) {
            const auto& ranks = (*rows)[kind].ranks;
            ASSERT_EQ(ranks.size(), 3u);
            for (std::int32_t rank = 0; rank < 3; ++rank) {
                SCOPED_TRACE(testing::Message() << "category " << category << " kind " << kind << " rank " << rank);
                const std::string text =
                    platform::Cp932ToUtf8(RankedItemDescription(category, static_cast<std::int32_t>(kind), rank));
                EXPECT_TRUE(seen.insert(text).second) << text << ": shared with another kind or rank";
                // Rank 0 is checked against the abilities of rank 1, the ones it gains by ranking
                // up. Ranks 1 and 2 are checked against their own.
                for (std::int32_t ability : ranks[static_cast<std::size_t>(std::max(rank, 1))].fixed) {
                    // The HP is not raised at rank 0 yet, so the text of that rank need not speak
                    // of it.
                    if (ability == kLifeBooster && rank == 0)
                        continue;
                    const std::string told = ability == kLifeBooster ? platform::Cp932ToUtf8("最大ＨＰ") : enemiesOf(ability);
                    EXPECT_NE(text.find(told), std::string::npos) << text << ": does not tell " << told;
                }
            }
            EXPECT_EQ(tables.texts[static_cast<std::size_t>(category)][kind].description,
                      platform::Cp932ToUtf8(RankedItemDescription(category, static_cast<std::int32_t>(kind), 0)));
        }
    }
}

using RealProgram = AppProgramFixture;

TEST_F(RealProgram, StartsWithOurItemPacks)
{
    // Installed before the run because the program loads and frees the item tables through these
    // hooks.
    InstallItemLibrary();
    std::vector<bool> ready;
    HeadlessRunRequest request;
    // The tables exist only while the program runs, so they are sampled from inside a frame. Each
    // call overwrites the last, which leaves the state of the final frame.
    request.frameHook = [&](CGameManager&, std::uint64_t, bool) {
        const ItemKindText* orb = GetItemKindText(Orb, 202);
        ready = {HasItemDescTable(kWeaponChunk), HasItemDescTable(kOtherChunk), ItemRegistry() != nullptr,
                 orb && !orb->name.empty(), GetAbilityDesc(202) != nullptr};
    };
    request.options = options_;
    request.frames = 3;
    const auto result = RunHeadless(request);
    EXPECT_EQ(result.exitCode, 0);
    // If the hook never ran, `ready` is still empty and differs from five times true, so that case
    // fails too.
    EXPECT_EQ(ready, std::vector<bool>(5, true)) << "tables, registry, texts";
    EXPECT_FALSE(HasItemDescTable(kWeaponChunk)) << "freed at shutdown";
    // The hooks and the factory are global and would reach into later tests, so both are reset
    // here.
    InstallItemDescHooks({});
    DungeonItemManagers::SetFactory({});
}

} // namespace
