/*
 * Plays one card at a time on small drawn floors and checks the lines it logs, then what became of
 * actors, cells and items. Most tests go through DeclareTexts and drop the declaration's own line
 * with FieldCardsTestEffect. Where the state between the declaration and its playing matters, a
 * test builds the CUseItemAction itself, calls Prepare and then PlayAction. Tests with several
 * cases rebuild the fixture for each one, so actors and items have to be fetched again after every
 * Build.
 */
#include "game/actions/items/CardFloor.h"

#include "app/GameProgressData.h"
#include "game/actions/items/CUseItemAction.h"
#include "game/actions/items/ItemActionSteps.h"
#include "game/attacks/TimedSteps.h"
#include "game/commands/CCmdIdleAnim.h"
#include "items/IForgeable.h"
#include "items/kinds/CSukimaImpl.h"
#include "support/RecordingFloorRunState.h"
#include "support/ScriptedRandom.h"

namespace {

using FieldCardsTest = CardFloor;

// Card kinds, given to Give together with the Card category; the numbers follow the item tables
// and not the order of the tests.
constexpr std::int32_t kFieldCardsTestBookOfLight = 0, kWallOfBerlin = 1, kEchigoShort = 2, kBuildUp = 6, kGoogle = 5, kPlanetQel = 10,
                       kNeuralyzer = 11, kResidentEvil = 13, kKingsField = 14, kPylorusExpander = 15;
// Values for the map's FloorKind; the normal floor is written as a plain 0 in the tests.
constexpr std::int32_t kFieldCardsTestBossFloor = 1, kStrongholdFloor = 2;
constexpr std::uint8_t kFieldCardsTestQuiet = 0x80;
// The one line expected after the declaration when a card finds nothing to do.
const char* const kFieldCardsTestNothing = "しかし、なにも起きなかった。";

// One cell with Seen at zero is enough for false, so this tells a floor shown whole from one shown
// in part.
bool AllSeen(const CDungeonMap& map)
{
    return std::all_of(map.Cells.begin(), map.Cells.end(), [](const auto& cell) { return cell->Seen != 0; });
}

// The lines after the declaration's own.
std::vector<std::string> FieldCardsTestEffect(std::vector<std::string> lines)
{
    // Erasing begin() of an empty list is undefined, so an empty log stays empty and fails the
    // caller's comparison instead of crashing.
    if (!lines.empty())
        lines.erase(lines.begin());
    return lines;
}

TEST_F(FieldCardsTest, TheBookOfLightShowsTheFloorAndTheMapIsThenNeverForgotten)
{
    // The first pass leaves the book out and shows that the second card does wipe the map; without
    // it the lit pass would prove nothing.
    for (const bool lit : {false, true}) {
        SCOPED_TRACE(lit);
        // The framework has already run SetUp once, so each pass first ends that floor and then
        // makes a new one, leaving the last for the framework's own TearDown.
        TearDown();
        SetUp();
        Build({"HHHHHHHHH", "H@......H", "H.......H", "HHHHHHHHH"});
        CActor& leader = Actor('@');
        rig->map.SetDark(true);
        // The condition is there for the book to lift; dark floor and disorder together give it
        // something to change in every check below.
        leader.AddCondition(MemoryDisorder, 10);
        if (lit) {
            EXPECT_EQ(FieldCardsTestEffect(DeclareTexts(leader, Give(leader, Card, kFieldCardsTestBookOfLight))),
                      std::vector<std::string>{"フロア全部を、見わたせるようになった！"});
            EXPECT_TRUE(AllSeen(rig->map));
            EXPECT_FALSE(rig->map.IsDark());
            EXPECT_FALSE(leader.conditions.IsActive(MemoryDisorder));
            // Bit 16 is kept in the progress data and not on the map; it is tested alone because
            // other flags may share the field.
            EXPECT_NE(rig->host.Progress().CurrentFloor.FloorFlags & 16, 0);
        }
        // Both passes meet the second card without the disorder and with every cell seen, so a
        // different outcome comes from what the book did.
        leader.RemoveCondition(MemoryDisorder);
        rig->map.SetAllCellsSeen(1);
        const std::string name = leader.GetName();
        EXPECT_EQ(FieldCardsTestEffect(DeclareTexts(leader, Give(leader, Card, kNeuralyzer))),
                  std::vector<std::string>{name + (lit ? "は、マップを忘れることはなかった！" : "は、マップを忘れてしまった！")});
        EXPECT_EQ(AllSeen(rig->map), lit);
    }
}

TEST_F(FieldCardsTest, ACardThatWasANueInDisguiseShowsHerAndTheDeclarationEnds)
{
    // Her smoke loops for ever: the reveal plays one pass of it, and the turn goes on.
    Build({"HHHHHHH", "H@....H", "H.....H", "HHHHHHH"});
    CActor& leader = Actor('@');
    IItemImpl* card = Give(leader, Card, kFieldCardsTestBookOfLight);
    card->SetDisguise(0, 1);
    // Counted before Prepare, so a line logged at the declaration is caught as well as one logged
    // while the action plays.
    const std::size_t before = rig->log.lines.size();
    CUseItemAction action(&leader, card, nullptr, nullptr);
    ASSERT_TRUE(Prepare(action));
    // PlayAction gives up after 2000 frames and answers -1, which is how a reveal that waited for
    // the looping smoke would show.
    const std::int32_t frames = PlayAction(action);
    EXPECT_GT(frames, 0) << "the declaration never ended";
    std::vector<std::string> lines;
    for (auto line = rig->log.lines.begin() + static_cast<std::ptrdiff_t>(before); line != rig->log.lines.end(); ++line)
        lines.push_back(line->text);
    ASSERT_FALSE(lines.empty());
    // Only the ending of the reveal is looked for, and in the first line, so the text before it
    // and any later lines are free to change.
    EXPECT_NE(lines.front().find("だった！"), std::string::npos) << lines.front();
}

TEST_F(FieldCardsTest, TheWallsFallOnANormalFloorOnly)
{
    // The same card is played on a normal and on a boss floor, and every check below turns on that
    // one difference.
    for (const std::int32_t floorType : {0, kFieldCardsTestBossFloor}) {
        SCOPED_TRACE(floorType);
        TearDown();
        SetUp();
        Build({"HHHHHHH", "H@.#..H", "H..#..H", "HHHHHHH"});
        rig->map.FloorKind = floorType;
        CActor& leader = Actor('@');
        CUseItemAction action(&leader, Give(leader, Card, kWallOfBerlin), nullptr, nullptr);
        ASSERT_TRUE(Prepare(action));
        // The command list is read between Prepare and PlayAction, when it is filled but nothing
        // has been played yet.
        const auto& commands = action.Commands().GetCommands();
        const bool idles = std::any_of(commands.begin(), commands.end(),
                                       [](const ICommand* command) { return dynamic_cast<const CCmdIdleAnim*>(command); });
        EXPECT_EQ(idles, floorType == 0);
        // Taken after Prepare: the two lines counted below are both logged while the action plays.
        const std::size_t before = rig->log.lines.size();
        ASSERT_GT(PlayAction(action), 0);
        ASSERT_EQ(rig->log.lines.size(), before + 2) << "the declaration and the effect";
        EXPECT_EQ(rig->log.lines.back().text, floorType == 0 ? "フロア全部の、壁がこわれた！" : kFieldCardsTestNothing);
        // Column 3 of the picture is the inner wall, so this cell changes to floor or stays as
        // drawn.
        EXPECT_EQ(rig->map.GetCell(3, 1)->Type, floorType == 0 ? eCellType::Floor : eCellType::Wall);
    }
}

TEST_F(FieldCardsTest, EchigoShortTurnsTheChosenItemIntoAWaffleAndChargesUnpaidGoods)
{
    // The two rolls sit on either side of the boundary: 10 of 100 still gives food 7, and 11 gives
    // food 1.
    const struct {
        std::int32_t roll, food;
        const char* line;
    } cases[] = {{10, 7, "%sは、なんと……越後ショートにかわった！"}, {11, 1, "%sは、おっきいワッフルにかわった！"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.roll);
        TearDown();
        SetUp();
        Build({"HHHHH", "H@..H", "HHHHH"});
        // The single room of the picture becomes the shop, so the unpaid weapon has somewhere to
        // be owed to.
        rig->map.ShopRoom = 0;
        CActor& leader = Actor('@');
        IItemImpl* weapon = Give(leader, Weapon, 0);
        leader.EquipWeapon(weapon);
        weapon->SetUnpaid();
        // Price and name are read now because the weapon is no longer registered once the card has
        // worked.
        const std::int32_t price = weapon->GetBuyPrice();
        const std::string name = ItemActionSteps::NameOf(weapon);
        IItemImpl* card = Give(leader, Card, kEchigoShort);
        CUseItemAction action(&leader, card, weapon, nullptr);
        ScriptedRandom roll;
        // The roll is drawn during Prepare, so the script is needed for that call alone. The
        // context gets the game's own random source back before the action plays, and must not
        // keep a pointer to this local.
        roll.QueueRange(1, 100, c.roll);
        ActorRunContext& run = rig->objects.ActorKind().run;
        run.random = &roll;
        ASSERT_TRUE(Prepare(action));
        run.random = &rig->game.GetRandom();
        EXPECT_EQ(leader.GetWeapon(), nullptr) << "taken off at the declaration";
        ASSERT_GT(PlayAction(action), 0);
        // The weapon was given first and held slot 0, with the card behind it; the food is
        // expected in the weapon's old slot.
        IItemImpl* food = leader.GetItemAt(0);
        ASSERT_NE(food, nullptr);
        EXPECT_EQ(food->GetCategory(), Food);
        EXPECT_EQ(food->GetKind(), c.food);
        EXPECT_FALSE(food->IsUnpaid());
        // Registered compares addresses and reads nothing through the pointer, so it can be asked
        // about an item that is already gone.
        EXPECT_FALSE(Registered(weapon));
        // The debt equals the weapon's price from before the change, while the food itself is not
        // marked unpaid.
        EXPECT_EQ(rig->host.ShopDebt, price);
        EXPECT_TRUE(Has(Lines(), TimedSteps::Format(c.line, name.c_str())));
    }
}

TEST_F(FieldCardsTest, ACardThatDestroysTheContainerItIsDeclaredFromLeavesNothingToUseUp)
{
    // The shortcake chosen on the spare container, or the water soaking it: declared from
    // that container, the card goes with it, and the use's last step must not touch either.
    constexpr std::int32_t kFieldCardsTestOtsdarva = 18;
    // Each card is declared once loose and once from inside the container; the container has to
    // end as the same item either way.
    const struct {
        std::int32_t card;
        bool fromContainer;
        std::int32_t category, kind; // what the container became
    } cases[] = {{kEchigoShort, false, Food, 1}, {kEchigoShort, true, Food, 1},
                 {kFieldCardsTestOtsdarva, false, Drug, 5}, {kFieldCardsTestOtsdarva, true, Drug, 5}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.card << (c.fromContainer ? " from the container" : " loose"));
        TearDown();
        SetUp();
        Build({"HHHHHH", "H..@~H", "HHHHHH"});
        CActor& leader = Actor('@');
        auto* spare = static_cast<CSukimaImpl*>(Give(leader, Sukima, CSukimaImpl::SpareSukima));
        spare->SetCapacity(3);
        IItemImpl* card = c.fromContainer ? spare->CreateInside(Card, c.card) : Give(leader, Card, c.card);
        ASSERT_NE(card, nullptr);
        // The shortcake needs the container as its chosen item. The other card has no target and
        // reaches it through the water, so it passes null; the last argument names the container
        // the card came from, if any.
        CUseItemAction action(&leader, card, c.card == kEchigoShort ? spare : nullptr, c.fromContainer ? spare : nullptr);
        ScriptedRandom rolls;
        rolls.AnswerWhenEmpty(0); // every soaking roll comes out 1
        // 50 lies above the boundary of 10, so the shortcake makes food 1, as the case table
        // expects.
        if (c.card == kEchigoShort)
            rolls.QueueRange(1, 100, 50);
        ActorRunContext& run = rig->objects.ActorKind().run;
        run.random = &rolls;
        ASSERT_TRUE(Prepare(action));
        run.random = &rig->game.GetRandom();
        ASSERT_GT(PlayAction(action), 0);
        // An empty slot 1 shows that one item is left: a loose card has been used up, and the
        // container was replaced in its slot rather than joined by a second item.
        ASSERT_EQ(leader.GetItemAt(1), nullptr);
        IItemImpl* left = leader.GetItemAt(0);
        ASSERT_NE(left, nullptr);
        EXPECT_EQ(left->GetCategory(), c.category);
        EXPECT_EQ(left->GetKind(), c.kind);
        // The registry is searched by category instead of asking about the card pointer, so a copy
        // left under another address would be found too.
        for (const IItemImpl* item : registry->Items())
            EXPECT_NE(item->GetCategory(), Card) << "the card is used up or gone with its container";
    }
}

TEST_F(FieldCardsTest, BuildUpStrengthensUpToTheLimitAndLiftsTheCurse)
{
    // A weapon one below its limit gains the last point. A cursed weapon at the limit gains none
    // but loses the curse, and a shield is refused although it has room to grow.
    const struct {
        std::int32_t category, belowLimit;
        bool cursed;
        bool strengthened;
    } cases[] = {{Weapon, 1, false, true}, {Weapon, 0, true, false}, {Shield, 1, false, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.category << " " << c.belowLimit << " " << c.cursed);
        TearDown();
        SetUp();
        Build({"HHHHH", "H@..H", "HHHHH"});
        CActor& leader = Actor('@');
        IItemImpl* item = Give(leader, c.category, 0);
        auto* forgeable = dynamic_cast<IForgeable*>(item);
        ASSERT_NE(forgeable, nullptr);
        const std::int32_t limit = forgeable->GetCorrectionLimit();
        ASSERT_GT(limit, 0);
        // Counting down from the limit keeps the cases valid whatever limit the item table gives,
        // as long as it is above zero.
        forgeable->SetCorrection(limit - c.belowLimit);
        if (c.cursed)
            item->SetStatus(kItemCursed);
        const std::vector<std::string> lines = FieldCardsTestEffect(DeclareTexts(leader, Give(leader, Card, kBuildUp), item));
        // The expected lines carry the item's name as it stands after the effect, so the display
        // name is refreshed before it is read.
        item->UpdateDisplayName();
        const std::string name = ItemActionSteps::NameOf(item);
        std::vector<std::string> expected;
        if (c.category != Weapon)
            expected.push_back(kFieldCardsTestNothing);
        if (c.strengthened)
            expected.push_back(name + "に、強化された！");
        if (c.cursed)
            expected.push_back(name + "の、呪いが解かれた！");
        EXPECT_EQ(lines, expected);
        // Both weapon cases end exactly at the limit, so a card that went one past it would fail
        // the second; the shield keeps its starting value.
        EXPECT_EQ(forgeable->GetCorrection(), c.category == Weapon ? limit : limit - c.belowLimit);
        EXPECT_FALSE(item->HasStatus(kItemCursed));
    }
}

TEST_F(FieldCardsTest, PlanetQelWeighsDownEveryoneWithGroupLinesExceptOnAStronghold)
{
    // A boss floor, where the wall card is refused, still takes this one; the stronghold is the
    // floor that refuses it.
    for (const std::int32_t floorType : {kFieldCardsTestBossFloor, kStrongholdFloor}) {
        SCOPED_TRACE(floorType);
        TearDown();
        SetUp();
        Build({"HHHHHHHH", "H@p.e.eH", "HHHHHHHH"});
        rig->map.FloorKind = floorType;
        CActor& leader = Actor('@');
        // The extra one skips the declaration's own line. The log records are read directly here
        // because the styles are checked as well as the texts.
        const std::size_t before = rig->log.lines.size() + 1;
        DeclareTexts(leader, Give(leader, Card, kPlanetQel));
        std::vector<RecordingMessageWindow::Line> lines(rig->log.lines.begin() + static_cast<std::ptrdiff_t>(before),
                                                        rig->log.lines.end());
        if (floorType == kStrongholdFloor) {
            ASSERT_EQ(lines.size(), 1u);
            EXPECT_EQ(lines[0].text, kFieldCardsTestNothing);
            continue;
        }
        // Two group lines, two lines for each of the four actors and one closing line make 11.
        ASSERT_EQ(lines.size(), 2u + 4u * 2u + 1u);
        EXPECT_EQ(lines[0].text, "みんな、鈍足になった！");
        EXPECT_EQ(lines[1].text, "みんな、アイテムがひろえなくなった！");
        // Runs over indexes 2 to 9, the lines of the single actors; the group lines and the
        // closing line are left out of the style check.
        for (std::size_t i = 2; i + 1 < lines.size(); ++i)
            EXPECT_EQ(lines[i].style, kFieldCardsTestQuiet) << lines[i].text;
        EXPECT_EQ(lines.back().text, "周囲の重力が、10倍になった！");
        for (CActor* actor : {&leader, &Actor('p'), &Actor('e', 0), &Actor('e', 1)}) {
            EXPECT_TRUE(actor->conditions.IsActive(Slow));
            EXPECT_TRUE(actor->conditions.IsActive(Gravity));
        }
    }
}

TEST_F(FieldCardsTest, PlanetQelPassesByAFallenPartnerOffTheMap)
{
    Build({"HHHHHHHH", "H@p.e..H", "HHHHHHHH"});
    CActor& leader = Actor('@');
    CActor& fallen = Actor('p');
    // Both marks of a fallen partner are set by hand: no hit points, and the flag that takes it
    // off the map. The partner still exists as an object, so the card could reach it.
    fallen.status.hp = 0;
    fallen.SetFlags(kGameObjOffMap);
    const std::size_t before = rig->log.lines.size() + 1;
    DeclareTexts(leader, Give(leader, Card, kPlanetQel));
    std::vector<std::string> lines;
    for (auto line = rig->log.lines.begin() + static_cast<std::ptrdiff_t>(before); line != rig->log.lines.end(); ++line)
        lines.push_back(line->text);
    EXPECT_FALSE(fallen.conditions.IsActive(Slow));
    EXPECT_FALSE(fallen.conditions.IsActive(Gravity));
    EXPECT_TRUE(Actor('e').conditions.IsActive(Gravity));
    for (const std::string& line : lines)
        EXPECT_EQ(line.find(fallen.GetName()), std::string::npos) << line;
    // Two group lines, two for each of two actors and one closing line make 7; a partner counted
    // by mistake would make it 9.
    EXPECT_EQ(lines.size(), 2u + 2u * 2u + 1u) << "the leader and the enemy, each slowed and weighed down";
}

TEST_F(FieldCardsTest, AFloaterOverWaterLosesItsFloatAndIsWarpedOut)
{
    // The second picture puts the enemy on a cell that the first one draws as water, which a
    // single letter per cell cannot say. The fixture's Build takes one picture, so the floor is
    // built directly and the turns are started by hand below.
    ASSERT_TRUE(rig->floor.Build({"HHHHHHH", "H@.~~.H", "H..~~.H", "HHHHHHH"}, {},
                                 {"       ", "    e  ", "       ", "       "}));
    rig->turns.Initialize(false, 0);
    CActor& leader = Actor('@');
    CActor& floater = Actor('e');
    floater.AddCondition(Float, -1);
    ASSERT_NE(floater.FindFloatCondition(), nullptr);
    DeclareQueued(leader, Give(leader, Card, kPlanetQel));
    EXPECT_EQ(floater.FindFloatCondition(), nullptr);
    // The cell is looked up from the floater's position after the card has played, so any place
    // that is not water will do.
    EXPECT_NE(rig->map.GetCell(floater.cell.x, floater.cell.y)->Type, eCellType::Water);
    EXPECT_TRUE(floater.conditions.IsActive(Gravity));
}

TEST_F(FieldCardsTest, GoogleAlwaysSearchesAndIdentifiesAHiddenKind)
{
    Build({"HHHHH", "H@..H", "HHHHH"});
    CActor& leader = Actor('@');
    registry->UnidentifyAll();
    IItemImpl* drink = Give(leader, Drug, 1);
    IItemImpl* other = Give(leader, Drug, 1);
    // The same drink is searched twice, first while its kind is hidden and then when it is known;
    // the card must log its search line both times. The shown name is read anew in each pass
    // because the first search changes it.
    for (IItemImpl* item : {drink, drink}) {
        const std::string shown = ItemActionSteps::NameOf(item);
        IItemImpl* card = Give(leader, Card, kGoogle);
        card->ClearStatus(kItemUnidentified);
        EXPECT_TRUE(Has(DeclareTexts(leader, card, item), shown + "を検索。\nもしかして：" + item->GetName()));
        // This second drink of the same kind was never chosen, so it shows that the kind was
        // identified and not the single item.
        EXPECT_FALSE(other->IsUnidentified()) << "the kind is known";
    }
}

TEST_F(FieldCardsTest, ThePylorusExpanderGrowsAContainerUpToTenPlaces)
{
    // From 9 places there is one step left; at 10 the card reports nothing and the size must not
    // move.
    for (const std::int32_t places : {9, 10}) {
        SCOPED_TRACE(places);
        TearDown();
        SetUp();
        Build({"HHHHH", "H@..H", "HHHHH"});
        CActor& leader = Actor('@');
        auto* sukima = static_cast<CSukimaImpl*>(Give(leader, Sukima, 0));
        sukima->SetCapacity(places);
        const std::string name = ItemActionSteps::NameOf(sukima);
        EXPECT_EQ(FieldCardsTestEffect(DeclareTexts(leader, Give(leader, Card, kPylorusExpander), sukima)),
                  std::vector<std::string>{places < 10 ? name + "が、すこし大きくなった。" : kFieldCardsTestNothing});
        EXPECT_EQ(sukima->GetPlaces(), 10);
    }
}

TEST_F(FieldCardsTest, KingsFieldLaysEightToFifteenTrapsOfTheFloorsTable)
{
    Build({"HHHHHHHHHH", "H@.......H", "H........H", "H........H", "H........H", "HHHHHHHHHH"});
    DungeonDescription& description = rig->description;
    // The table has one row, so there is a single kind of trap to lay. The floor's list below
    // points into this table, so the table has to be filled first and not resized afterwards.
    description.DropTables[DungeonDescription::Traps] = {DropRow{Trap, 0, 1, 0, 0, 0, 0, 0}};
    description.FloorDrops[DungeonDescription::Traps] = {&description.DropTables[DungeonDescription::Traps][0]};
    rig->map.SetDescription(&description);
    CActor& leader = Actor('@');
    EXPECT_TRUE(Has(DeclareTexts(leader, Give(leader, Card, kKingsField)), "罠が、ふえてしまった！"));
    std::int32_t traps = 0;
    // Traps are counted by where they are held, so one that was created but not laid does not help
    // the total.
    for (IItemImpl* item : registry->Items())
        traps += item->GetCategory() == Trap && item->GetHolderKind() == eItemHolder::Floor;
    // The number is drawn from the rig's own random source, so the bounds are tested and not an
    // exact count. The room has 32 cells, enough for 15 traps beside the leader.
    EXPECT_GE(traps, 8);
    EXPECT_LE(traps, 15);
}

// Adds a floor run state whose monster house number each test picks, and hooks it and the action
// queue into the actors' run context.
class ResidentEvilTest : public FieldCardsTest {
protected:
    // A room on the left, and the leader in a corridor on the right.
    void BuildFloor(std::int32_t monsterHouse)
    {
        ASSERT_TRUE(rig->floor.Build({"HHHHHHHHH", "H...H+++H", "H...E+++H", "H...H+++H", "HHHHHHHHH"}, {},
                                     {"         ", "         ", "      @  ", "         ", "         "}));
        rig->turns.Initialize(false, 0);
        DungeonDescription& description = rig->description;
        // One house record and one rate entry leave a single choice, so no random number needs to
        // be scripted.
        description.MonsterHouses.resize(1);
        description.Floor.MonsterHouseRateTable = {WeightedValue{0, 1}};
        rig->map.SetDescription(&description);
        floorRun.MonsterHouse = monsterHouse;
        // The context keeps a pointer to this fixture's member; TearDown drops the rig before the
        // members are destroyed.
        rig->objects.ActorKind().run.floorRun = &floorRun;
        rig->objects.ActorKind().run.actionQueue = &rig->actions;
    }
    RecordingFloorRunState floorRun;
};

TEST_F(ResidentEvilTest, FromACorridorTheUserIsWarpedAndTheRoomBecomesAMonsterHouseAfterTheParade)
{
    BuildFloor(-1);
    CActor& leader = Actor('@');
    IItemImpl* card = Give(leader, Card, kResidentEvil);
    // Goes through the queue instead of PlayAction, because the test waits for the whole chain,
    // including actions that run on after the card's own.
    rig->actions.PushAction(new CUseItemAction(&leader, card, nullptr, nullptr));
    bool cardGoneBeforeHouse = false;
    rig->playTurns = false;
    // The condition is polled while the game runs. Once the room is a monster house it looks
    // whether the card is still registered, and it ends the run when both action lists are empty
    // and the queue is idle.
    ASSERT_TRUE(rig->game.RunUntil([&] {
        if (rig->map.Rooms[0]->Kind == eRoomType::MonsterHouse && !cardGoneBeforeHouse)
            cardGoneBeforeHouse = !Registered(card);
        return rig->queueIdle && rig->actions.QueuedCount() == 0 && rig->actions.ConcurrentCount() == 0;
    }));
    // The leader began in the corridor, so standing in room 0 proves the warp.
    EXPECT_EQ(rig->map.GetRoomIndexAt(leader.cell.x, leader.cell.y), 0);
    EXPECT_EQ(rig->map.Rooms[0]->Kind, eRoomType::MonsterHouse);
    EXPECT_TRUE(cardGoneBeforeHouse) << "the parade outlives the card";
}

TEST_F(ResidentEvilTest, AFloorWhoseHouseCameFromALaterRecordRefuses)
{
    // The house number is 1 here against -1 in the test before; the floor and the card are
    // otherwise the same.
    BuildFloor(1);
    CActor& leader = Actor('@');
    const GridPoint at = leader.cell;
    EXPECT_EQ(FieldCardsTestEffect(DeclareTexts(leader, Give(leader, Card, kResidentEvil))), std::vector<std::string>{kFieldCardsTestNothing});
    // A refusal has to come before the warp, so the leader must not have moved either.
    EXPECT_EQ(leader.cell, at);
    EXPECT_EQ(rig->map.Rooms[0]->Kind, eRoomType::Normal);
}

} // namespace
