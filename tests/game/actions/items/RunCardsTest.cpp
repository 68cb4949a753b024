// The field cards that reach past the user's surroundings: the floor's enemies grow, the purse
// is gambled, the waterway carries the player on, an enemy kind is erased, madness spreads,
// the partners are called back or revived, a branch shop opens.
#include "game/actions/items/CardFloor.h"

#include "app/GameProgressData.h"
#include "game/actions/items/CThrowAction.h"
#include "game/actions/items/ItemActionSteps.h"
#include "dungeon/DungeonDescription.h"
#include "dungeon/run/CDungeonEffect.h"
#include "game/actors/ITurnRunHost.h"
#include "game/objects/CEffect.h"
#include "items/cards/CardSteps.h"
#include "support/FixedMapCamera.h"
#include "support/RecordingSpriteDrawer.h"
#include "support/ScriptedController.h"
#include "support/ScriptedRandom.h"

#include <array>
#include <functional>
#include <cmath>
#include <map>
#include <set>

namespace {

using RunCardsTest = CardFloor;

// These numbers are kinds within the Card category: each is handed to Give together with Card, so
// it only means something beside that category.
constexpr std::int32_t kSanaeMustDie = 16, kEspoir = 17, kOtsdarva = 18, kIde = 19, kDeadSpace = 20,
                       kDimensionConnect = 21, kPedoroTheVendor = 22, kWarCry = 23;
// Written into map.FloorKind to make a floor on which Otsdarva refuses to work; the ordinary cases
// there use 0.
constexpr std::int32_t kRunCardsTestBossFloor = 1;
// Several cards report this line when they find nothing to act on. The tests compare it whole, so
// a change of wording or punctuation fails them all together.
const char* const kRunCardsTestNothing = "しかし、なにも起きなかった。";

// The lines after the declaration's own.
std::vector<std::string> RunCardsTestEffect(std::vector<std::string> lines)
{
    // Erasing begin() of an empty vector is undefined, so a card that logged nothing passes
    // through as an empty list and the caller's own size checks report it.
    if (!lines.empty())
        lines.erase(lines.begin());
    return lines;
}

// Three enemies cover three ways of growing: one by level close to the top, one by rank, and one
// that must be left alone. What the card did is read from the levelsSet and ranksSet records of
// each enemy's controller, not from the actors' status.
TEST_F(RunCardsTest, SanaeMustDieRaisesEveryEnemyButTheFloorsOwnBoss)
{
    Build({"HHHHHHHH", "H@.e.e.H", "H......H", "HHHHHHHH"});
    CActor& leader = Actor('@');
    CActor& high = Actor('e', 0);
    CActor& boss = Actor('e', 1);
    CActor& ranked = rig->Place(1, kActorEnemy, {3, 2}, 1); // a kind of several ranks
    ranked.status.level = 0;                                // that grows by rank
    // With at least three ranks the last index is 2 or more, so the expected value below cannot be
    // mistaken for rank 0 or 1.
    ASSERT_GT(ranked.statusDef.rankCount, 2);
    high.ApplyLevel(98);
    boss.ApplyLevel(20);
    // This bit is what should spare the boss. It is added to the race bits already there, so the
    // enemy keeps the rest of its kind's traits.
    boss.status.raceBits |= RaceBit(RaceExtraBoss);
    DeclareQueued(leader, Give(leader, Card, kSanaeMustDie));
    // The rig's controllers keep the levels and ranks they are given.
    const std::vector<std::int32_t>& highLevels = TurnRig::Control(high).levelsSet;
    EXPECT_TRUE(highLevels.empty() || highLevels == std::vector<std::int32_t>{99}) << "98 stays or becomes 99";
    // Ranks count from zero, so a kind with 3 ranks must be set to 2. Comparing the whole list
    // also proves that the rank was set exactly once, in one jump and not step by step.
    EXPECT_EQ(TurnRig::Control(ranked).ranksSet, std::vector<std::int32_t>{ranked.statusDef.rankCount - 1})
        << "a kind that grows by rank reaches its last";
    EXPECT_TRUE(TurnRig::Control(boss).levelsSet.empty());
}

// Shared by the two Espoir tests. It separates the moment of the draw, which falls in the
// declaration, from the playing of the scene, which the caller watches frame by frame.
class EspoirTest : public RunCardsTest {
protected:
    /// On a fresh floor, the leader declares Espoir with the purse and the draw that decides it;
    /// `each` runs after every frame. Answers the frames played (0 or less: it never ended).
    std::int32_t Gamble(std::uint32_t draw, std::int32_t& purse, const std::function<void(std::int32_t frame)>& each)
    {
        // The fixture is rebuilt by hand so that each case of a loop begins with a new rig and an
        // empty log. References to actors taken before this call belong to the old rig and must
        // not be used afterwards.
        TearDown();
        SetUp();
        Build({"HHHHH", "H@..H", "HHHHH"});
        CActor& leader = Actor('@');
        ActorRunContext& run = rig->objects.ActorKind().run;
        // The run context keeps a pointer, so the card writes straight into the caller's variable.
        // That lets the caller's frame callback see the very frame in which the amount changes.
        run.purse = &purse;
        CUseItemAction action(&leader, Give(leader, Card, kEspoir), nullptr, nullptr);
        ScriptedRandom roll{draw};
        // The scripted draw is in place only while the action is prepared. The game's own
        // generator is put back before playing, so draws made by the scene cannot touch the
        // decision, and the pointer to the local roll does not outlive this function.
        run.random = &roll;
        EXPECT_TRUE(Prepare(action));
        run.random = &rig->game.GetRandom();
        return PlayAction(action, each);
    }
};

TEST_F(EspoirTest, EspoirDecidesAtTheDeclarationAndSettlesThePurseFourSecondsLater)
{
    // Draws 1 and 3 win and draw 2 loses. The first purse shows the ceiling: a win on 600,000,000
    // stops at 999,999,999. The second shows that a win on an empty purse leaves 0 and still logs
    // the winner's line, not the loser's.
    const struct {
        std::uint32_t draw;
        std::int32_t purse, after;
        const char* line;
    } cases[] = {{1, 600'000'000, 999'999'999, "所持金が、999999999円になった。"},
                 {3, 0, 0, "所持金が、0円になった。"},
                 {2, 500, 0, "全額、失ってしまった……。"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.purse);
        std::int32_t purse = c.purse;
        // Minus one stands for not settled yet. The callback stores only the first frame on which
        // the purse differs from its starting value, turned into seconds by the frame length.
        float settledAt = -1;
        ASSERT_GT(Gamble(c.draw, purse,
                         [&](std::int32_t frame) {
                             if (settledAt < 0 && purse != c.purse)
                                 settledAt = static_cast<float>(frame) * TurnRig::kDt;
                         }),
                  0);
        EXPECT_EQ(purse, c.after);
        // A purse that begins and ends at 0 never differs, so settledAt stays at -1 and there is
        // no moment to check in that case.
        if (c.purse != c.after) {
            EXPECT_GT(settledAt, 4.0f) << "the purse changes when the scene reaches the step";
        }
        EXPECT_EQ(Lines().back(), c.line);
    }
}

TEST_F(EspoirTest, EspoirDealsSevenCardsEachHeldOnItsFaceAndFlownOnItsKeys_TheLastShowsTheOutcome)
{
    // What is remembered of one card over the scene. Screen y grows downward, so the highest point
    // is the smallest y and the lowest point the largest; the starting extremes are chosen so that
    // the first sample replaces both.
    struct Dealt {
        float heldAt = -1;
        float highest = 1e9f, lowest = -1e9f;
        float lastY = 0;
        std::int32_t lastAlpha = 255;
    };
    // The faces are a multiset because 0.1 occurs twice in each row. Five of the seven times are
    // common to both draws; the other two, 0 and 0.1333333 against 0.0666667 and 0.2333333, tell
    // the win from the loss.
    const struct {
        std::uint32_t draw;
        std::multiset<float> faces; // the animation times the seven cards are held at
    } cases[] = {{1, {0.1666667f, 0.1f, 0.1f, 0.2f, 0.0333333f, 0.0f, 0.1333333f}},
                 {2, {0.1666667f, 0.1f, 0.1f, 0.2f, 0.0333333f, 0.0666667f, 0.2333333f}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.draw);
        std::int32_t purse = 100;
        // The key order matters: the last entry of the map is taken below as the last card dealt,
        // which holds as long as later objects get greater ids.
        std::map<std::int32_t, Dealt> cards; // by object id, in the order they were made
        ASSERT_GT(Gamble(c.draw, purse, [&](std::int32_t) {
                      for (IGameObj* object = rig->objects.First(kGameObjEffect); object;
                           object = CGameObjManager::Next(object)) {
                          auto* effect = dynamic_cast<CEffect*>(object);
                          // Other effects may be on the floor during the scene, so only effect 278
                          // counts, and only while visible; a hidden card would add positions that
                          // nobody sees.
                          if (!effect || effect->GetEffectId() != 278 || !effect->visible)
                              continue;
                          Dealt& card = cards[effect->GetId()];
                          // The first paused frame gives the face, since the animation time stops
                          // there. A card that never pauses keeps -1, which matches no expected
                          // face.
                          if (effect->paused && card.heldAt < 0)
                              card.heldAt = effect->animTime;
                          card.highest = std::min(card.highest, effect->position.y);
                          card.lowest = std::max(card.lowest, effect->position.y);
                          card.lastY = effect->position.y;
                          card.lastAlpha = effect->alpha;
                      }
                  }),
                  0);
        ASSERT_EQ(cards.size(), 7u);
        std::multiset<float> faces;
        for (const auto& [id, card] : cards) {
            // Both sides are rounded to whole thirtieths of a second, so that floats can be
            // compared for equality. A card held at 0.1333333 gives 4 after scaling and becomes
            // 4/30, exactly as the expected value does.
            faces.insert(std::round(card.heldAt * 30) / 30);
            EXPECT_GT(card.lowest - card.highest, 300) << id << " flies in from below the view";
        }
        std::multiset<float> expected;
        for (const float face : c.faces)
            expected.insert(std::round(face * 30) / 30);
        EXPECT_EQ(faces, expected);
        // The last card rises to the middle of the view; lost, it drops away and fades.
        const Dealt& last = cards.rbegin()->second;
        // ViewOrigin gives the top edge of the view, and 360 is half its height of 720. The card
        // needs to come within 30 of that middle at its highest point, not at its last.
        const float middle = CardSteps::ViewOrigin(Actor('@')).y + 360;
        EXPECT_NEAR(last.highest, middle, 30);
        if (c.draw == 2) {
            EXPECT_LT(last.lastAlpha, 128);
        }
    }
}

// The screen effect is driven by the test itself: the callback updates and draws it once a frame
// into a recording drawer, and every frame with a fill counts as white. The frames are then
// grouped into flashes, whose number, spacing and length are checked.
TEST_F(RunCardsTest, DeadSpaceFlashesTheScreenWhiteAsItFallsAndAsItTakesHold)
{
    Build({"HHHHH", "H@.eH", "HHHHH"});
    CDungeonEffect screen(nullptr);
    rig->objects.ActorKind().run.screenEffect = &screen;
    CActor& leader = Actor('@');
    Kavra::Testing::RecordingSpriteDrawer drawer;
    std::vector<std::int32_t> whiteFrames;
    auto watch = [&](std::int32_t frame) {
        screen.Update(TurnRig::kDt);
        drawer.ClearRecords();
        screen.Draw(drawer);
        // No fill recorded means that nothing covers the screen on this frame. Such frames are
        // left out of the list, and the gaps they make are what separates one flash from the next.
        if (drawer.fills.empty())
            return;
        const auto& colour = drawer.fills.back().color;
        // Only red, green and blue are compared. The fourth component changes while the flash
        // fades and is left free.
        EXPECT_EQ((std::array{colour[0], colour[1], colour[2]}), (std::array{1.0f, 1.0f, 1.0f}));
        whiteFrames.push_back(frame);
    };
    CUseItemAction action(&leader, Give(leader, Card, kDeadSpace), nullptr, nullptr);
    ASSERT_TRUE(Prepare(action));
    const std::int32_t ended = PlayAction(action, watch);
    ASSERT_GT(ended, 0);
    for (std::int32_t frame = ended + 1; frame <= ended + 64; ++frame) // the last fade outlives the action
        watch(frame);
    // The effect is a local of this test and the rig outlives it until TearDown, so the pointer is
    // taken out before it would dangle.
    rig->objects.ActorKind().run.screenEffect = nullptr;
    // Two fades of half a second each, two seconds apart.
    ASSERT_FALSE(whiteFrames.empty()) << "the screen never turned white";
    std::vector<std::pair<std::int32_t, std::int32_t>> runs;
    // Consecutive frames merge into one run and a gap opens a new one. White frames 10, 11, 12, 70
    // and 71 would give the runs 10 to 12 and 70 to 71.
    for (const std::int32_t frame : whiteFrames)
        if (runs.empty() || frame > runs.back().second + 1)
            runs.push_back({frame, frame});
        else
            runs.back().second = frame;
    ASSERT_EQ(runs.size(), 2u);
    // Both times are turned into frames by dividing by the frame length. The tolerance of two
    // frames absorbs rounding at the start and end of a fade.
    EXPECT_NEAR(runs[1].first - runs[0].first, 2.0f / TurnRig::kDt, 2);
    for (const auto& [first, last] : runs)
        EXPECT_NEAR(last - first, 0.5f / TurnRig::kDt, 2);
}

TEST_F(RunCardsTest, OtsdarvaRefusesOffTheWaterOrOnABossFloor_ByTheWaterTheNextFloorComesAfterFiveSeconds)
{
    // The first user stands three cells from the water. The second stands beside it but on a floor
    // of the refusing type, so only the floor can be the cause. The third has the water and an
    // ordinary floor; its null line marks success.
    const struct {
        const char* row;
        std::int32_t floorType;
        const char* line;
    } cases[] = {{"H@..~H", 0, "しかし、なにも起こらなかった。\n水際で使わないと、効果がないようだ。"},
                 {"H..@~H", kRunCardsTestBossFloor, "しかし、なにも起こらなかった。\nここでは、効果がないようだ。"},
                 {"H..@~H", 0, nullptr}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.row);
        TearDown();
        SetUp();
        Build({"HHHHHH", c.row, "HHHHHH"});
        rig->map.FloorKind = c.floorType;
        CActor& leader = Actor('@');
        CUseItemAction action(&leader, Give(leader, Card, kOtsdarva), nullptr, nullptr);
        // A refusal is not a failed declaration: Prepare succeeds in all three cases, and the
        // refused card is still played to its end with its explanation logged.
        ASSERT_TRUE(Prepare(action));
        // Holds the time of the first frame on which the next-floor flag is seen. It starts below
        // zero, so a flag that never comes fails the five-second check.
        float flaggedAt = -1;
        ASSERT_GT(PlayAction(action, [&](std::int32_t frame) {
                      if (flaggedAt < 0 && (rig->dungeon.flags & kNextFloor))
                          flaggedAt = static_cast<float>(frame) * TurnRig::kDt;
                  }),
                  0);
        if (c.line) {
            EXPECT_EQ(Lines().back(), c.line);
            EXPECT_EQ(rig->dungeon.flags & kNextFloor, 0u);
            continue;
        }
        EXPECT_TRUE(Has(Lines(), std::string(leader.GetName()) + "は、水路に飲みこまれた！！"));
        EXPECT_GE(flaggedAt, 5.0f) << "after the blocking wait";
    }
}

TEST_F(RunCardsTest, OtsdarvaSoaksATenthOfTheLooseThingsCarriedWhenTheNextFloorComes)
{
    // The leader stands beside the water, so the card takes effect. The things are given in the
    // order in which they are later looked up: weapon 0, first food 1, second food 2, filled
    // container 3, spare container 4, and the card itself last.
    Build({"HHHHHH", "H..@~H", "HHHHHH"});
    CActor& leader = Actor('@');
    IItemImpl* worn = Give(leader, Weapon, 0);
    leader.EquipWeapon(worn);
    IItemImpl* soaked = Give(leader, Food, 0);
    IItemImpl* dry = Give(leader, Food, 0);
    auto* filled = static_cast<CSukimaImpl*>(Give(leader, Sukima, CSukimaImpl::StrengthenSukima));
    filled->SetCapacity(2);
    auto* spare = static_cast<CSukimaImpl*>(Give(leader, Sukima, CSukimaImpl::SpareSukima));
    spare->SetCapacity(2);
    // The spare container must hold something, otherwise the check at the end could not show that
    // its contents are lost along with it.
    ASSERT_NE(spare->CreateInside(Food, 0), nullptr);
    CUseItemAction action(&leader, Give(leader, Card, kOtsdarva), nullptr, nullptr);
    // The rare voice, then one roll for each loose thing in carried order (not the worn weapon,
    // not the card): 10 or less soaks it.
    ScriptedRandom rolls;
    // In order: 50 goes to the voice, 10 soaks the first food, 11 just spares the second, 1 soaks
    // the filled container and 10 the spare one. The pair 10 and 11 pins the limit from both
    // sides.
    for (const std::int32_t roll : {50, 10, 11, 1, 10})
        rolls.QueueRange(1, 100, roll);
    ActorRunContext& run = rig->objects.ActorKind().run;
    run.random = &rolls;
    ASSERT_TRUE(Prepare(action));
    // All five rolls must be used up by the declaration alone. What gets soaked is therefore
    // settled here, although the items change only later.
    rolls.ExpectAllDrawn();
    run.random = &rig->game.GetRandom();
    bool soakedBeforeTheFloor = false;
    ASSERT_GT(PlayAction(action, [&](std::int32_t) {
                  // This latches: one frame with slot 1 already changed and the flag still unset
                  // is enough to fail. A swap on the same frame as the flag is allowed.
                  soakedBeforeTheFloor = soakedBeforeTheFloor ||
                                         ((rig->dungeon.flags & kNextFloor) == 0 && leader.GetItemAt(1) != soaked);
              }),
              0);
    EXPECT_FALSE(soakedBeforeTheFloor) << "the water comes with the next floor, after the wait";
    // The tests know water by its category and kind, and a null slot counts as not water, so an
    // item that vanished fails the check instead of crashing it.
    auto isWater = [](const IItemImpl* item) {
        return item && item->GetCategory() == Drug && item->GetKind() == 5;
    };
    EXPECT_EQ(leader.GetItemAt(0), worn);
    EXPECT_TRUE(isWater(leader.GetItemAt(1))) << "a soaked food turns into water in its place";
    EXPECT_EQ(leader.GetItemAt(2), dry);
    EXPECT_EQ(leader.GetItemAt(3), filled) << "a container keeps its place";
    // The container had a capacity of 2 and nothing in it, so two waters must be added and none
    // beyond its capacity.
    ASSERT_EQ(filled->Contents()->size(), 2u);
    for (const IItemImpl* inside : *filled->Contents())
        EXPECT_TRUE(isWater(inside)) << "its free places fill with water";
    EXPECT_TRUE(isWater(leader.GetItemAt(4))) << "a spare container turns into water with what it held";
}

class IdeTest : public RunCardsTest {
protected:
    // The leader throws the card east along the row.
    void Throw(CActor& leader)
    {
        // The setting reaches the throw through the map, so the description has to be handed over
        // before the action is prepared.
        rig->description.Floor.EnableMiss = false; // the throw lands
        rig->map.SetDescription(&rig->description);
        CThrowAction action(&leader, Give(leader, Card, kIde), 2, 25, nullptr);
        ASSERT_TRUE(Prepare(action));
        ASSERT_GT(PlayAction(action), 0);
    }
};

TEST_F(IdeTest, AKindThrownAtVanishesWholeAndIsBarredFromLaterSpawns)
{
    // The three enemies stand on a diagonal, so the card flying along the first row can strike
    // only one of them. The other two can vanish only because they share its kind.
    Build({"HHHHHHH", "H@.e..H", "H...e.H", "H....eH", "HHHHHHH"});
    CActor& leader = Actor('@');
    const std::int32_t kind = Actor('e').status.type;
    Throw(leader);
    EXPECT_TRUE(Has(Lines(), std::string(Actor('e').GetName()) + "の存在が、消滅した。"));
    std::int32_t enemies = 0;
    // The walk covers the actors still listed on the floor. Erased enemies may still be reached by
    // their letter, as the line above does for the name, so asking Actor would not prove that they
    // are gone.
    for (IGameObj* object = rig->objects.First(kGameObjActor); object; object = CGameObjManager::Next(object))
        enemies += static_cast<CActor*>(object)->status.category == kActorEnemy;
    EXPECT_EQ(enemies, 0);
    // The erased kind is kept in the run's progress, not on the floor. The tests in which no kind
    // is erased expect -1 here.
    EXPECT_EQ(rig->host.Progress().RunState.RunWord, kind);
    // Cell (2,2) is open floor with nobody on it, so the refusal comes from the barred kind and
    // not from the place.
    EXPECT_EQ(rig->map.SpawnEnemyAt(kind, 0, 1, {2, 2}), nullptr);
}

TEST_F(IdeTest, AnErasedEnemyTakesWhatItCarriedWhenTheTurnEnds)
{
    Build({"HHHHHHH", "H@.e..H", "HHHHHHH"});
    CActor& leader = Actor('@');
    // Only the number is kept, because the item is expected to be destroyed and a pointer to it
    // could not be used for the search afterwards.
    const std::int32_t serial = Give(Actor('e'), Food, 1)->GetSerial();
    Throw(leader);
    // The enemy retires at once, while its item is checked only after the turn has been played on.
    // This assertion keeps the two moments apart.
    ASSERT_TRUE(Actor('e').IsRetired());
    ScriptedController::Of(leader).input = [](CActor&) { return true; }; // the leader waits
    rig->playTurns = true;
    ASSERT_TRUE(rig->RunToTurn(rig->turns.GetTurnNumber() + 1));
    EXPECT_EQ(registry->FindBySerial(serial), nullptr) << "registered still, held by nobody";
}

TEST_F(IdeTest, AKeeperThrownAtGoesAloneAndItsKindStaysPossible)
{
    Build({"HHHHHHH", "H@.e..H", "H....eH", "HHHHHHH"});
    CActor& leader = Actor('@');
    CActor& keeper = Actor('e', 0);
    CActor& other = Actor('e', 1);
    // Only the struck enemy gets the guard bit. The second one stays ordinary, so its survival
    // shows that the card did not spread to the kind.
    keeper.status.raceBits |= RaceBit(RaceGuard);
    Throw(leader);
    EXPECT_TRUE(keeper.IsRetired());
    EXPECT_FALSE(other.IsRetired());
    EXPECT_EQ(rig->host.Progress().RunState.RunWord, -1);
}

TEST_F(IdeTest, ABossStaysAndNothingHappens)
{
    Build({"HHHHHH", "H@.e.H", "HHHHHH"});
    CActor& leader = Actor('@');
    CActor& boss = Actor('e');
    // The bit alone turns this enemy into a boss. The card still hits, since misses are switched
    // off, so the line expected below is about immunity and not about a failed throw.
    boss.status.raceBits |= RaceBit(RaceBoss);
    Throw(leader);
    EXPECT_EQ(Lines().back(), kRunCardsTestNothing);
    EXPECT_FALSE(boss.IsRetired());
    EXPECT_EQ(rig->host.Progress().RunState.RunWord, -1);
}

TEST_F(RunCardsTest, DeadSpaceWithoutEnemiesSaysNothingForThemAndThePlayerStillSeesThings)
{
    Build({"HHHHH", "H@..H", "HHHHH"});
    CActor& leader = Actor('@');
    const std::vector<std::string> lines = RunCardsTestEffect(DeclareTexts(leader, Give(leader, Card, kDeadSpace)));
    // At least two lines, not exactly two: the card goes on to affect the player, and whatever
    // that logs after them is left open here.
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines[0], "周囲は、狂気の空気でみたされた");
    EXPECT_EQ(lines[1], kRunCardsTestNothing);
    EXPECT_TRUE(leader.conditions.IsActive(Trip));
}

TEST_F(RunCardsTest, DimensionConnectInACorridorCallsThePartnersNextToTheUser)
{
    // The ground and the actors come as separate pictures, so that the cells under the actors can
    // be corridor too. The partners start 7 and 4 columns away, well beyond the distance allowed
    // below.
    ASSERT_TRUE(rig->floor.Build({"HHHHHHHHHHH", "H+++++++++H", "H+++++++++H", "HHHHHHHHHHH"}, {},
                                 {"           ", " @      p  ", "     p     ", "           "}));
    rig->turns.Initialize(false, 0);
    ASSERT_LT(rig->map.GetRoomIndexAt(1, 1), 0) << "a corridor";
    CActor& leader = Actor('@');
    const std::vector<std::string> lines = RunCardsTestEffect(DeclareTexts(leader, Give(leader, Card, kDimensionConnect)));
    for (std::size_t i = 0; i < 2; ++i) {
        CActor& partner = Actor('p', i);
        // The larger of the two axis distances is used, so a diagonal neighbour counts as next to
        // the user.
        EXPECT_LE(std::max(std::abs(partner.cell.x - leader.cell.x), std::abs(partner.cell.y - leader.cell.y)), 1);
        EXPECT_TRUE(Has(lines, std::string(partner.GetName()) + "を呼びよせた！"));
    }
    EXPECT_NE(Actor('p', 0).cell, Actor('p', 1).cell);
}

TEST_F(RunCardsTest, DimensionConnectWithoutPartnersPullsAFloorItemUnlessTheUserStandsOnOne)
{
    for (const bool standing : {false, true}) {
        SCOPED_TRACE(standing);
        TearDown();
        SetUp();
        Build({"HHHHHHH", "H@...pH", "HHHHHHH"});
        CActor& leader = Actor('@');
        // A partner without hit points does not count as one to be called. The card therefore
        // falls back to the floor item, although a partner is still on the map.
        Actor('p').status.hp = 0;
        IItemImpl* far = registry->CreateItem(Drug, 1);
        Lay(far, {4, 1});
        if (standing)
            Lay(registry->CreateItem(Drug, 2), leader.cell);
        const std::vector<std::string> lines = RunCardsTestEffect(DeclareTexts(leader, Give(leader, Card, kDimensionConnect)));
        ASSERT_FALSE(lines.empty());
        if (standing) {
            // With something already under the user the pull has nowhere to put the item, so the
            // far one must be found where it was laid.
            EXPECT_EQ(lines.back(), kRunCardsTestNothing);
            EXPECT_EQ(ItemAt({4, 1}), far);
        } else {
            EXPECT_EQ(ItemAt(leader.cell), far);
            EXPECT_EQ(lines.back(), std::string(leader.GetName()) + "は" + ItemActionSteps::NameOf(far) + "を、近くに呼びよせた！");
        }
    }
}

TEST_F(RunCardsTest, PedoroTheVendorDoesNothingWhereAShopStands)
{
    Build({"HHHHH", "H@..H", "HHHHH"});
    // Room 0 is declared to be the shop before the card is used, and that is enough to stop it.
    // The whole list is compared, so no other line may follow the refusal.
    rig->map.ShopRoom = 0;
    CActor& leader = Actor('@');
    EXPECT_EQ(RunCardsTestEffect(DeclareTexts(leader, Give(leader, Card, kPedoroTheVendor))), std::vector<std::string>{kRunCardsTestNothing});
}

TEST_F(RunCardsTest, PedoroTheVendorOpensTheShopInTheUsersRoomOrWarpsTheUserIntoOneFirst)
{
    const std::vector<std::string> picture = {
        "HHHHHHHHHHH",
        "H.....H+++H",
        "H.....++++H",
        "H.....H+++H",
        "H.....HHHHH",
        "H.....HHHHH",
        "HHHHHHHHHHH",
    };
    for (const bool inRoom : {true, false}) {
        SCOPED_TRACE(inRoom ? "in the room" : "in the corridor");
        TearDown();
        SetUp();
        std::vector<std::string> objects(picture.size(), std::string(picture[0].size(), ' '));
        // Column 3 of this row lies in the room and column 8 in the corridor at the right. The
        // picture has a single room, so index 0 is the only place a warp into a room can lead.
        objects[3][inRoom ? 3 : 8] = '@';
        ASSERT_TRUE(rig->floor.Build(picture, {}, objects));
        rig->turns.Initialize(false, 0);
        // The rate table and the shop list have one entry each, so there is only one shop to
        // choose and the outcome does not depend on a draw.
        rig->description.Floor.ShopRateTable = {{0, 1}};
        rig->description.Shops = {ShopRecord{{{9, 1}, {4, 3}}, {{.Category = 3, .Kind = 1, .Weight = 1, .First = 1}}}};
        rig->map.SetDescription(&rig->description);
        CActor& leader = Actor('@');
        ASSERT_EQ(rig->map.GetRoomIndexAt(leader.cell.x, leader.cell.y) >= 0, inRoom);
        DeclareQueued(leader, Give(leader, Card, kPedoroTheVendor));
        EXPECT_EQ(rig->map.GetRoomIndexAt(leader.cell.x, leader.cell.y), 0) << "the user stands in the room";
        EXPECT_EQ(rig->map.ShopRoom, 0) << "which is now the shop";
        EXPECT_EQ(rig->map.GetRoom(0)->Kind, eRoomType::Shop);
    }
}

TEST_F(RunCardsTest, AViewCentredOnACellIsRaisedAsTheCameraRaisesTheLeadersView)
{
    Build({"HHHHH", "H@..H", "HHHHH"});
    CActor& leader = Actor('@');
    FixedMapCamera camera;
    camera.verticalOffset = 75;
    rig->map.SetCameraView(&camera);
    const GridPoint cell{3, 1};
    const FloatPoint origin = CardSteps::ViewOriginAround(leader, &cell);
    // The camera is a local, so the map lets go of it as soon as the origin has been computed.
    rig->map.SetCameraView(nullptr);
    // The leader's own cell would sit where the camera puts the leader: 75 below the middle.
    const FloatPoint centre = leader.CellToPosition(cell);
    EXPECT_FLOAT_EQ(origin.x, centre.x - 640);
    // The view is 1280 by 720, so half of each is taken from the cell's position, and the camera's
    // offset of 75 is taken off the height as well. Without that last step the view would sit 75
    // too low.
    EXPECT_FLOAT_EQ(origin.y, centre.y - 360 - 75);
}

TEST_F(RunCardsTest, TheWarCryRevivesOnlyTheFallenPartnerWholeAndWithoutConditions)
{
    Build({"HHHHHHHH", "H@.p..pH", "HHHHHHHH"});
    CActor& leader = Actor('@');
    CActor& fallen = Actor('p', 0);
    CActor& standing = Actor('p', 1);
    // The fallen partner gets a condition and a filled gauge besides zero hit points, so the test
    // can tell a full revival from a mere refill.
    fallen.status.hp = 0;
    fallen.AddCondition(Sleep, 10);
    fallen.gauge = 150;
    standing.status.hp = 3;
    const std::vector<std::string> lines = RunCardsTestEffect(DeclareTexts(leader, Give(leader, Card, kWarCry)));
    // Comparing the whole list shows that the partner still standing is not mentioned; its 3 hit
    // points below show that it is not healed either.
    EXPECT_EQ(lines, std::vector<std::string>{std::string(fallen.GetName()) + "は、復活した。"});
    EXPECT_EQ(fallen.status.hp, fallen.status.GetMaxHp());
    EXPECT_FALSE(fallen.conditions.IsActive(Sleep));
    EXPECT_EQ(fallen.gauge, 0);
    EXPECT_TRUE(fallen.visible);
    EXPECT_EQ(standing.status.hp, 3);
}

TEST_F(RunCardsTest, TheWarCryRevivesTwoFallenPartnersOntoTwoCellsWhereOnlyOneIsFreeNearTheUser)
{
    // Within four steps of the user only the corridor cell beside it is free; the room lies
    // farther off, so the second partner is revived there.
    ASSERT_TRUE(rig->floor.Build({"HHHHHHHHHHHH", "H++HHHHH...H", "HHHHHHHH...H", "HHHHHHHHHHHH"}, {},
                                 {"            ", " @      p   ", "          p ", "            "}));
    rig->turns.Initialize(false, 0);
    CActor& leader = Actor('@');
    CActor* partners[] = {&Actor('p', 0), &Actor('p', 1)};
    for (CActor* partner : partners)
        partner->status.hp = 0;
    DeclareTexts(leader, Give(leader, Card, kWarCry));
    // Both partners need a place, but only cell (2,1) is free near the user at (1,1). If the
    // search did not see the first partner's new cell as taken, both would end up there.
    EXPECT_NE(partners[0]->cell, partners[1]->cell);
    for (CActor* partner : partners) {
        SCOPED_TRACE(partner->cell.x);
        EXPECT_EQ(partner->status.hp, partner->status.GetMaxHp());
        // The cell has to point back at the partner, not just the partner at the cell. Two
        // partners sharing one cell would fail here for at least one of them.
        EXPECT_EQ(rig->map.GetCell(partner->cell.x, partner->cell.y)->Occupant(kGameObjActor), partner)
            << "the cell names the partner standing on it";
    }
}

TEST_F(RunCardsTest, TheCardsThatMoveThePartnersLeaveNoCellsFlagByteReserved)
{
    const struct {
        std::int32_t card;
        bool fallen;
    } cases[] = {{kDimensionConnect, false}, {kWarCry, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.card);
        TearDown();
        SetUp();
        Build({"HHHHHHHHHH", "H@......pH", "H.......pH", "HHHHHHHHHH"});
        CActor& leader = Actor('@');
        // The calling card needs living partners and the reviving card fallen ones, so the same
        // floor serves both with different hit points.
        for (std::size_t i = 0; i < 2; ++i)
            Actor('p', i).status.hp = c.fallen ? 0 : 5;
        DeclareTexts(leader, Give(leader, Card, c.card));
        // The partners begin seven columns from the leader. Unless one has really moved, the
        // search for left-over reservations below would prove nothing.
        ASSERT_LE(std::abs(Actor('p', 0).cell.x - leader.cell.x), 4) << "the card moved the partner";
        // The loops cover the whole ten by four grid, walls included, because a reservation could
        // be left on any cell the search passed over.
        for (std::int32_t y = 0; y < 4; ++y)
            for (std::int32_t x = 0; x < 10; ++x) {
                const CCell* cell = rig->map.GetCell(x, y);
                EXPECT_EQ(cell->Flags & CCell::kActorReserved, 0) << x << "," << y << ": the flag byte holds no reservation";
                EXPECT_EQ(cell->Search & CCell::kActorReserved, 0) << x << "," << y << ": every reservation is cleared";
            }
    }
}


} // namespace
