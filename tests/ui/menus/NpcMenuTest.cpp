/*
 * Drives the character menu through the dungeon menu controller with button presses and frames,
 * and checks which answers it offers, what a service costs, which voices start and stop, and which
 * progress flags remain. The fixture sets up a small map and a leader whose talk action is
 * replaced by a recorder. A test places a character by its status type, sets the flag or debt its
 * service depends on, opens the menu with a kind number and steps frames until the wanted view is
 * up. Menu and tests share the rig's progress data, so a purse or flag written here is what the
 * menu works on. The last test needs no fixture and calls the question formatter directly.
 */
#include "support/UiRig.h"

#include "items/ItemTestTables.h"
#include "support/RecordingMapHost.h"

#include "app/AdvVoiceNames.h"
#include "app/GameProgressData.h"
#include "dungeon/map/CDungeonMap.h"
#include "game/actions/ActionMakers.h"
#include "game/actions/CActionManager.h"
#include "ui/DungeonMenuController.h"
#include "ui/menus/CInventoryMenu.h"
#include "ui/menus/NpcMenu.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

constexpr std::int32_t kNpcMenuTestDown = 2, kNpcMenuTestConfirm = 5, kNpcMenuTestCancel = 6;
// Kind numbers, passed to OpenMenu and NpcMenu::Kind. They are a separate numbering from the
// status types on the next line: Reimu is kind 9 but type 45, so the two must not be swapped.
constexpr std::int32_t kAya = 4, kNpcMenuTestKanako = 1, kReimu = 9;
constexpr std::int32_t kReimuType = 45, kKanakoType = 18, kAyaType = 2;

class NpcMenuTest : public ItemActorTest {
protected:
    void SetUp() override
    {
        ItemActorTest::SetUp();
        LoadEquipmentTables();
        // The manager is reachable globally for the length of one test; TearDown clears the
        // pointer before the base fixture is torn down, so a later test cannot pick up this one's
        // manager.
        CGameObjManager::SetInstance(&manager);
        manager.SetMap(&map);
        map.SetSize(12, 8);
        map.CreateCellGrid();
        leader = manager.CreateActor(5, 0, kActorPlayer, 0, 0, false);
        leader->run = &run;
        map.Leader = leader;
        run.actions = &makers;
        // Stands in for the talk action and notes each call. A null script name is stored as an
        // empty string, since a std::string must not be built from a null pointer; the newspaper
        // test reads that empty name as the ordinary talk.
        makers.talk.Set([this](IGameObj*, IGameObj* partner, const char* name) {
            talks.push_back({partner, name ? name : ""});
            return true;
        });
        controller.CreateMenus(actions);
        controller.SetActor(leader);
        menu = dynamic_cast<NpcMenu*>(controller.GetMenu(MenuNpc));
        // A fatal failure in SetUp keeps the test body from running, so the tests use `menu`
        // without checking it again.
        ASSERT_NE(menu, nullptr);
    }
    void TearDown() override
    {
        CGameObjManager::SetInstance(nullptr);
        ItemActorTest::TearDown();
    }
    // The actor is created with a fixed kind and its status type is then overwritten, because that
    // type is what ties it to a menu kind. Pass kActorFriend for a character who is to join the
    // party through Partner().
    CActor* Character(std::int32_t type, std::int32_t category = kActorNonPlayer)
    {
        CActor* made = manager.CreateActor(1, 0, category, 0, 0, false);
        made->status.type = static_cast<std::uint8_t>(type);
        made->run = &run;
        return made;
    }
    // Writes at index PartnerCount and then raises it. Lowering PartnerCount by hand therefore
    // frees the last slot for the next call, which the join and part test makes use of.
    void Partner(CActor* actor) { map.Partners[static_cast<std::size_t>(map.PartnerCount++)] = actor; }
    // Flags are packed eight to a byte, lowest bit first: flag 91 is in byte 11 (91 / 8) at bit 3
    // (91 % 8), so its mask is 8. The other seven flags of the byte are kept.
    void Flag(std::int32_t flag, bool on)
    {
        std::uint8_t& byte = rig.ui.progress->GameFlags[flag / 8];
        byte = static_cast<std::uint8_t>(on ? byte | (1u << (flag % 8)) : byte & ~(1u << (flag % 8)));
    }
    void Step() { rig.Frame([this](float dt) { controller.Update(dt); }); }
    void Press(std::int32_t button) { rig.Press(button, [this](float dt) { controller.Update(dt); }); }
    void Settle(int frames = 70)
    {
        for (int i = 0; i < frames; ++i)
            Step();
    }
    // Copies the answers into strings so that whole lists, order included, compare by their text.
    std::vector<std::string> Answers() const
    {
        std::vector<std::string> answers;
        for (int i = 0; i < menu->Choices().count; ++i)
            answers.push_back(menu->Choices().answers[i]);
        return answers;
    }
    /// The voices started since the device had made `from` sounds, by their bank names.
    std::vector<std::string> VoicesSince(std::size_t from) const
    {
        // Relies on the device's list growing at the end, so that its size at one moment marks
        // where later sounds begin. A source's head is the index of its name, and at() throws on
        // an index outside the name table.
        std::vector<std::string> names;
        for (std::size_t i = from; i < rig.device.created.size(); ++i)
            names.push_back(AdvVoiceNames::All().at(std::size_t(rig.device.created[i]->head)));
        return names;
    }
    /// Opens the menu and picks answer 1 (the service), past the plate's flash.
    void ChooseService(std::int32_t kind)
    {
        // Eight frames let the menu open before the first press. Answer 0 is the talk, so one down
        // reaches the service; a character whose service is not offered would not fit this path.
        controller.OpenMenu(MenuNpc, kind);
        Settle(8);
        Press(kNpcMenuTestDown);
        Press(kNpcMenuTestConfirm);
        Settle();
    }

    UiRig rig;
    RecordingMapHost host;
    // Members are built in the order written here: the map takes the host, and the controller
    // further down takes the rig's ui, so both must stay below what they refer to.
    CDungeonMap map{host, random};
    ActionMakers makers;
    CActionManager actions;
    DungeonMenuController controller{rig.ui};
    NpcMenu* menu = nullptr;
    CActor* leader = nullptr;
    struct Talk {
        IGameObj* partner;
        std::string name;
    };
    std::vector<Talk> talks;
};

TEST_F(NpcMenuTest, TheNewspaperScriptRunsWhileItsFlagIsSet)
{
    // The actor must exist before the menu is opened, since the recorded talk is expected to name
    // it as the partner.
    CActor* aya = Character(kAyaType);
    Flag(91, true);
    controller.OpenMenu(MenuNpc, kAya);
    Step();
    ASSERT_EQ(talks.size(), 1u);
    EXPECT_EQ(talks[0].partner, aya);
    EXPECT_EQ(talks[0].name, "talk_aya_newspaper_subscription");
    EXPECT_FALSE(rig.ui.progress->TestFlag(91));
    EXPECT_EQ(controller.GetCurrentMenu(), nullptr) << "such a kind never shows its box";

    controller.EndMenus();
    // The first run cleared flag 91 itself, so the same opening now takes the other path without
    // the test touching the flag.
    controller.OpenMenu(MenuNpc, kAya);
    Step();
    ASSERT_EQ(talks.size(), 2u);
    EXPECT_EQ(talks[1].name, "") << "without the flag the leader's ordinary talk runs";
}

TEST_F(NpcMenuTest, JoinAndPartNeedTheFirstRouteClearedAndFollowTheParty)
{
    CActor* reimu = Character(kReimuType);
    const std::string talk = NpcMenu::kTalk, service = NpcMenu::Kind(kReimu)->answer;
    // Flag 96 brings the service into the list; flag 12, set further down, is the one that lets
    // join and part appear.
    Flag(96, true);
    controller.OpenMenu(MenuNpc, kReimu);
    EXPECT_EQ(Answers(), (std::vector<std::string>{talk, service})) << "no join or part before route 1 is cleared";

    Flag(12, true);
    controller.OpenMenu(MenuNpc, kReimu);
    EXPECT_EQ(Answers(), (std::vector<std::string>{talk, service, NpcMenu::kJoin}));

    // Two partners and Reimu not among them: neither.
    Partner(Character(kKanakoType, kActorFriend));
    Partner(Character(58, kActorFriend));
    controller.OpenMenu(MenuNpc, kReimu);
    EXPECT_EQ(Answers(), (std::vector<std::string>{talk, service}));

    // Reimu in the party, and another Reimu on the floor before her in the actor list: the
    // menu speaks to the partner, who is the one to part with.
    map.PartnerCount = 1;
    // With the count back at 1, Kanako keeps slot 0 and this Reimu goes into slot 1. The party is
    // two strong again, yet part is offered, because here the character spoken to is a member.
    CActor* partnerReimu = Character(kReimuType, kActorFriend);
    Partner(partnerReimu);
    controller.OpenMenu(MenuNpc, kReimu);
    EXPECT_EQ(menu->GetNpc(), partnerReimu);
    EXPECT_NE(menu->GetNpc(), reimu);
    EXPECT_EQ(Answers(), (std::vector<std::string>{talk, service, NpcMenu::kPart}));
}

TEST_F(NpcMenuTest, PrayerAsksItsFeeByTheItemsCurse)
{
    Character(kReimuType);
    Flag(96, true);
    // The cursed weapon goes in first and the plain shield second, which makes them rows 0 and 1
    // of the list. The amulet is there to be filtered out.
    IItemImpl* cursed = Make(Weapon, 0);
    cursed->SetStatus(kItemCursed);
    ASSERT_NE(InventoryOf(*leader).Add(cursed), nullptr);
    ASSERT_NE(InventoryOf(*leader).Add(Make(Shield, 0)), nullptr);
    ASSERT_NE(InventoryOf(*leader).Add(Make(Amulet, 0)), nullptr);
    ChooseService(kReimu);
    ASSERT_EQ(menu->GetView(), NpcMenu::ViewItems);
    ASSERT_EQ(menu->ItemList().GetList().size(), 2u) << "the prayer takes weapons and shields only";

    struct Case {
        std::int32_t downs;
        const char* fee;
    };
    // The downs count from row 0 in both cases, because the first case picks row 0 and returns
    // from there. Row 0, the cursed weapon, costs 100円, and row 1, the uncursed shield, costs
    // 500円.
    for (const Case& c : {Case{0, "100円"}, Case{1, "500円"}}) {
        for (std::int32_t i = 0; i < c.downs; ++i)
            Press(kNpcMenuTestDown);
        Press(kNpcMenuTestConfirm);
        ASSERT_EQ(menu->GetView(), NpcMenu::ViewQuestion);
        const std::string line = menu->Dialog().GetLine(0);
        EXPECT_NE(line.find(c.fee), std::string::npos) << line;
        EXPECT_NE(line.find(menu->GetItem()->GetDisplayName()), std::string::npos) << line;
        Press(kNpcMenuTestCancel); // no: back to the item list
        EXPECT_EQ(menu->GetView(), NpcMenu::ViewItems);
    }
}

// The prayer is paid for each time and stays offered; an amulet, which it cannot take, is
// never offered, so the leader who carries nothing else is told so and the menus close.
TEST_F(NpcMenuTest, PrayerClosesTheMenusAndStaysOfferedAndNeverTakesAnAmulet)
{
    Character(kReimuType);
    Flag(96, true);
    random.AnswerWhenEmpty(0);
    // Enough for exactly two prayers at the 500 asked for an uncursed item: the loop below expects
    // 500 left after the first and 0 after the second.
    rig.ui.progress->Purse = 1000;
    IItemImpl* amulet = Make(Amulet, 0);
    ASSERT_NE(InventoryOf(*leader).Add(amulet), nullptr);
    ChooseService(kReimu);
    EXPECT_NE(menu->GetView(), NpcMenu::ViewItems) << "the amulet was offered";
    // Two presses cover both outcomes. If only the notice is up, the first dismisses it; had the
    // amulet been accepted, the second would say yes, and the purse and blessing checks would show
    // it.
    Press(kNpcMenuTestConfirm); // the notice, or the amulet
    Press(kNpcMenuTestConfirm); // or yes to its question
    Settle(10);
    EXPECT_EQ(controller.GetCurrentMenu(), nullptr) << "the menus are still open in view " << int(menu->GetView());
    EXPECT_EQ(rig.ui.progress->Purse, 1000);
    EXPECT_FALSE(amulet->HasStatus(kItemBlessed));
    controller.EndMenus();

    IItemImpl* sword = Make(Weapon, 0);
    ASSERT_NE(InventoryOf(*leader).Add(sword), nullptr);
    for (std::int32_t purseAfter : {500, 0}) {
        ChooseService(kReimu);
        ASSERT_EQ(menu->GetView(), NpcMenu::ViewItems);
        // The amulet is still carried, so a count of 1 shows that it was left out and that row 0
        // is the sword.
        ASSERT_EQ(menu->ItemList().GetList().size(), 1u);
        Press(kNpcMenuTestConfirm); // the sword
        Press(kNpcMenuTestConfirm); // yes
        Step();
        EXPECT_EQ(controller.GetCurrentMenu(), nullptr);
        EXPECT_EQ(rig.ui.progress->Purse, purseAfter);
        // In the second round the sword is blessed from the start, so it is the purse going from
        // 500 to 0 that shows the prayer was carried out again.
        EXPECT_TRUE(sword->HasStatus(kItemBlessed));
        EXPECT_TRUE(rig.ui.progress->TestFlag(96)) << "the prayer is offered again";
        controller.EndMenus();
    }
}

TEST_F(NpcMenuTest, ForgingVoicesTheListAndARefusalWithAllVoicesStoppedFirst)
{
    Character(kKanakoType);
    Flag(88, true);
    IItemImpl* sword = Make(Weapon, 0);
    ASSERT_TRUE(sword->SetCorrection(99)); // at its limit
    ASSERT_NE(InventoryOf(*leader).Add(sword), nullptr);
    // Taken before the menu opens, so the voice that greets the item list falls inside the range
    // searched.
    const std::size_t before = rig.device.created.size();
    ChooseService(kNpcMenuTestKanako);
    ASSERT_EQ(menu->GetView(), NpcMenu::ViewItems);
    const std::vector<std::string> opened = VoicesSince(before);
    EXPECT_NE(std::find(opened.begin(), opened.end(), "Kanako_voice_Event_000"), opened.end());

    Press(kNpcMenuTestConfirm); // the sword
    // A second mark, between the choice of the sword and the yes. The refusal's voice has to start
    // after it, and voices from opening the list cannot be mistaken for it.
    const std::size_t asked = rig.device.created.size();
    Press(kNpcMenuTestConfirm); // yes
    Step();
    ASSERT_EQ(menu->GetView(), NpcMenu::ViewQuestion) << "the forge refused";
    // The refusal says that the item cannot be forged any further. It appears in the question's
    // view, so the text is what tells it from the question before.
    EXPECT_STREQ(menu->Dialog().GetLine(0), "これ 以上 鍛える こと が できません");
    const std::vector<std::string> later = VoicesSince(asked);
    EXPECT_NE(std::find(later.begin(), later.end(), "Kanako_voice_Event_004"), later.end());
    // A stopped voice is still in the device's list, so the yes voice is looked up by its head and
    // asked whether it is playing.
    for (const auto& source : rig.device.created)
        if (source->head == AdvVoiceNames::IdOf("Kanako_voice_Event_002")) {
            EXPECT_FALSE(source->playing) << "the yes voice was stopped before the refusal";
        }
    EXPECT_TRUE(rig.ui.progress->TestFlag(88)) << "a refusal keeps the service";
}

TEST_F(NpcMenuTest, TheCounterIsOfferedOnlyWhileSomethingIsOwed)
{
    Character(48);
    const std::string counter = NpcMenu::Kind(6)->answer;
    Flag(93, true);
    controller.OpenMenu(MenuNpc, 6);
    EXPECT_EQ(Answers(), std::vector<std::string>{NpcMenu::kTalk}) << "the flag alone offers nothing";
    // The flag is taken back so that the debt alone accounts for the counter appearing: flag
    // without debt offers nothing, debt without flag offers it.
    Flag(93, false);
    rig.ui.progress->CarriedDebt = 10;
    controller.OpenMenu(MenuNpc, 6);
    EXPECT_EQ(Answers(), (std::vector<std::string>{NpcMenu::kTalk, counter}));
}

TEST_F(NpcMenuTest, LeavingTheItemListClosesTheMenusWithTheNoVoice)
{
    Character(kKanakoType);
    Flag(88, true);
    ASSERT_NE(InventoryOf(*leader).Add(Make(Weapon, 0)), nullptr);
    ChooseService(kNpcMenuTestKanako);
    ASSERT_EQ(menu->GetView(), NpcMenu::ViewItems);
    // Counted once the list is already open, so only voices started by the cancel are searched for
    // the parting one.
    const std::size_t before = rig.device.created.size();
    Press(kNpcMenuTestCancel);
    EXPECT_EQ(controller.GetCurrentMenu(), nullptr);
    const std::vector<std::string> voices = VoicesSince(before);
    EXPECT_NE(std::find(voices.begin(), voices.end(), "Kanako_voice_Event_003"), voices.end());
    EXPECT_TRUE(rig.ui.progress->TestFlag(88)) << "nothing was used";
}

// With nothing the service takes, no empty list opens: the character says so, and the menus
// close once the player has read it, the service still offered.
TEST_F(NpcMenuTest, AServiceWithNothingToTakeSaysSoInsteadOfAnEmptyList)
{
    Character(kKanakoType);
    Flag(88, true);
    ChooseService(kNpcMenuTestKanako); // the leader carries no weapon or shield
    // The notice shares the question's view, so the view alone would not prove it; the next check
    // reads the line, which says that the leader has nothing usable for this errand.
    ASSERT_EQ(menu->GetView(), NpcMenu::ViewQuestion);
    EXPECT_STREQ(menu->Dialog().GetLine(0), "この 用事 に 使える もの を もっていません");
    Press(kNpcMenuTestConfirm);
    Step();
    EXPECT_EQ(controller.GetCurrentMenu(), nullptr);
    EXPECT_TRUE(rig.ui.progress->TestFlag(88));
}

TEST(NpcQuestion, ALongNameIsCutOnACharacterBoundary)
{
    std::string name;
    for (int i = 0; i < 130; ++i)
        name += "\x82\xa0"; // a two-byte character, 260 bytes in all
    const char* question = NpcMenu::Kind(kReimu)->question;
    // A cut at 255 bytes would split the 128th character: the text keeps 127 of them.
    const std::string text = NpcMenu::FormatQuestion(question, name.c_str(), "500円");
    // The question begins with the item's name, so a name this long fills all the room and the
    // rest of the sentence, fee included, is dropped.
    EXPECT_EQ(text, name.substr(0, 254));
    // One leading byte more and all 255 bytes are whole characters.
    EXPECT_EQ(NpcMenu::FormatQuestion(question, ("x" + name).c_str(), "500円").size(), 255u);
    // A short name shows the normal form: the name comes first and a space follows it.
    EXPECT_EQ(NpcMenu::FormatQuestion(question, "abc", "100円").substr(0, 4), "abc ");
    // Null is accepted for both name and fee, and the question of kind 3 then comes back
    // unchanged.
    EXPECT_STREQ(NpcMenu::FormatQuestion(NpcMenu::Kind(3)->question, nullptr, nullptr).c_str(), NpcMenu::Kind(3)->question);
}

} // namespace
