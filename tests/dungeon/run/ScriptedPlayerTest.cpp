// The scripted player on a small still floor of its own, without the program: whatever the
// floor, while the game waits for a command the player must give one.

#include "support/ScriptedPlayer.h"

#include "app/eActorType.h"
#include "items/ItemTypes.h"
#include "ui/menus/NpcMenu.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

namespace {

/// A floor drawn in rows ('#' wall, '.' open, '?' not yet seen, '@' the leader, 'E' an enemy,
/// 'B' the floor's boss, 'S' the stairs, 'i' an item, 't' a found trap, '*' a cell a boss has
/// marked, '&' the leader on a marked cell, 'M' an enemy on one, 'O' a pillar, '~' water, 'g' goods for sale, 'T' the leader on a found trap, 'I' the leader on an item) that waits for a command until
/// told that one was taken.
class StillFloorView : public IFloorView {
public:
    explicit StillFloorView(std::vector<std::string> rows) : rows_(std::move(rows))
    {
        for (std::int32_t y = 0; y < static_cast<std::int32_t>(rows_.size()); ++y)
            for (std::int32_t x = 0; x < static_cast<std::int32_t>(rows_[static_cast<std::size_t>(y)].size()); ++x)
                switch (rows_[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)]) {
                case 'T': traps_.push_back({x, y}); leader_ = {x, y}; break;
                case 'I': items_.push_back({x, y}); leader_ = {x, y}; break;
                case '&': marked_.push_back({x, y}); [[fallthrough]];
                case '@': leader_ = {x, y}; break;
                case '*': marked_.push_back({x, y}); break;
                case 'M': marked_.push_back({x, y}); enemies_.push_back({x, y}); break;
                case 'B': bosses_.push_back({x, y}); [[fallthrough]];
                case 'E': enemies_.push_back({x, y}); break;
                case 'S': stairs_ = Cell{x, y}; break;
                case 'i': items_.push_back({x, y}); break;
                case 't': traps_.push_back({x, y}); break;
                case 'O': pillars_.push_back({x, y}); break;
                case '~': water_.push_back({x, y}); break;
                case 'g': goods_.push_back({x, y}); break;
                default: break;
                }
    }

    bool InPlay() const override { return true; }
    bool StoryShowing() const override { return !story_.empty(); }
    std::string StoryLine() const override { return story_; }
    std::int32_t OpenMenu() const override { return openMenu_; }
    bool DialogShown() const override { return false; }
    std::int32_t FloorNumber() const override { return floor_; }
    bool AwaitsCommand() const override { return awaits_; }
    std::int32_t TurnNumber() const override { return turn_; }
    Cell Size() const override { return {static_cast<std::int32_t>(rows_[0].size()), static_cast<std::int32_t>(rows_.size())}; }
    Cell LeaderCell() const override { return leader_; }
    std::int32_t LeaderHp() const override { return hp_; }
    std::int32_t LeaderMaxHp() const override { return maxHp_; }
    std::int32_t LeaderSatiety() const override { return 100; }
    std::vector<std::int32_t> LeaderConditions() const override { return conditions_; }
    std::vector<std::int32_t> PartnersHp() const override { return partnersHp_; }
    std::vector<PartnerPanel> PartnerPanels() const override { return panels_; }
    bool TacticSelectShown() const override { return tacticSelect_; }
    Sight SightAt(Cell cell) const override
    {
        if (cell.x < 0 || cell.y < 0 || cell.x >= Size().x || cell.y >= Size().y)
            return Sight::Unknown;
        const char c = rows_[static_cast<std::size_t>(cell.y)][static_cast<std::size_t>(cell.x)];
        return c == '?' ? Sight::Unknown : c == '#' || c == '~' ? Sight::Wall : Sight::Open;
    }
    std::vector<Cell> VisibleEnemies() const override { return enemies_; }
    std::vector<Cell> VisibleBosses() const override { return bosses_; }
    std::vector<std::int32_t> ConditionsShownAt(Cell cell) const override
    {
        std::vector<std::int32_t> kinds;
        for (const auto& [at, kind] : shown_)
            if (at == cell)
                kinds.push_back(kind);
        return kinds;
    }
    std::int32_t AuraShownAt(Cell cell) const override
    {
        for (const auto& [at, effect] : auras_)
            if (at == cell)
                return effect;
        return -1;
    }
    Barrage LeaderBarrage() const override { return barrage_; }
    std::vector<Cell> VisibleItems() const override { return items_; }
    std::vector<Cell> VisibleTraps() const override { return traps_; }
    std::vector<Cell> KnownWater() const override { return water_; }
    std::vector<Cell> VisibleGoods() const override { return goods_; }
    std::vector<Cell> MarkedCells() const override { return marked_; }
    std::vector<Cell> VisiblePillars() const override { return pillars_; }
    std::vector<Character> VisibleCharacters() const override { return characters_; }
    KindsShown KindsInSight() const override { return kinds_; }
    std::optional<Cell> StairsCell() const override { return stairsShown_ ? stairs_ : std::nullopt; }
    std::optional<Cell> RouteGateCell() const override { return gate_; }
    ItemScreen ItemScreenShown() const override { return screen_; }
    RouteList RoutesShown() const override { return routes_; }
    Choices ChoicesShown() const override { return choices_; }

    bool awaits_ = true;
    /// Whether the view shows the 'S' stairs (it shows them once seen, or while on screen).
    bool stairsShown_ = true;
    std::int32_t floor_ = 1;
    std::int32_t turn_ = 1;
    std::vector<Character> characters_;
    std::string story_;
    std::optional<Cell> gate_;
    std::int32_t openMenu_ = -1;
    std::int32_t hp_ = 20;
    std::int32_t maxHp_ = 20;
    std::vector<std::int32_t> conditions_;
    std::vector<std::int32_t> partnersHp_;
    std::vector<PartnerPanel> panels_;
    bool tacticSelect_ = false;
    /// The condition marks drawn over the characters: cell and condition kind.
    std::vector<std::pair<Cell, std::int32_t>> shown_;
    /// The auras drawn over the characters: cell and effect.
    std::vector<std::pair<Cell, std::int32_t>> auras_;
    Barrage barrage_;
    Choices choices_;
    RouteList routes_;
    ItemScreen screen_;
    KindsShown kinds_;

private:
    std::vector<std::string> rows_;
    Cell leader_;
    std::vector<Cell> enemies_;
    std::vector<Cell> bosses_;
    std::vector<Cell> items_;
    std::vector<Cell> traps_;
    std::vector<Cell> marked_;
    std::vector<Cell> pillars_;
    std::vector<Cell> water_;
    std::vector<Cell> goods_;
    std::optional<Cell> stairs_;
};

using Keys = std::vector<int>;

/// Plays frames until the player holds the keys, each command refused (the game keeps
/// waiting); false when they do not come within the frames.
bool HoldsWithin(ScriptedPlayer& player, StillFloorView& view, const Keys& wanted, int frames)
{
    for (int frame = 0; frame < frames; ++frame) {
        Keys keys = player.NextKeys(&view);
        std::sort(keys.begin(), keys.end());
        if (keys == wanted)
            return true;
    }
    return false;
}

/// Plays one command: the keys of its first two frames, sorted; the game then takes it and a
/// turn passes.
std::pair<Keys, Keys> NextCommand(ScriptedPlayer& player, StillFloorView& view)
{
    Keys first, second;
    for (int frame = 0; frame < 100 && second.empty(); ++frame) {
        Keys keys = player.NextKeys(&view);
        std::sort(keys.begin(), keys.end());
        (first.empty() ? first : second) = keys;
    }
    view.awaits_ = false;
    player.NextKeys(&view);
    view.awaits_ = true;
    ++view.turn_;
    return {first, second};
}

/// The first keys a new player presses on the floor or menu the view shows, sorted.
Keys FirstKeys(StillFloorView& view)
{
    ScriptedPlayer player;
    Keys keys;
    for (int frame = 0; frame < 20 && keys.empty(); ++frame)
        keys = player.NextKeys(&view);
    std::sort(keys.begin(), keys.end());
    return keys;
}

TEST(ScriptedPlayer, ExploresTheFloorBeforeTakingItsStairs)
{
    // The stairs lie beside the leader; what the floor still holds lies the other way, and is
    // gone to first until the floor's budget of turns is spent.
    struct Case {
        const char* what;
        std::vector<std::string> rows;
        std::int32_t turn;
        int firstKey;
    };
    const Case cases[] = {
        {"an item in sight", {"#######", "#i..@S#", "#######"}, 1, ScriptedPlayer::kLeft},
        {"a found trap in sight", {"#######", "#t..@S#", "#######"}, 1, ScriptedPlayer::kLeft},
        {"a shop's ware in sight", {"#######", "#g..@S#", "#######"}, 1, ScriptedPlayer::kLeft},
        {"the unknown", {"#######", "#?..@S#", "#######"}, 1, ScriptedPlayer::kLeft},
        {"the budget spent", {"#######", "#i..@S#", "#######"}, 400, ScriptedPlayer::kRight},
        {"all explored", {"#######", "#...@S#", "#######"}, 1, ScriptedPlayer::kRight},
    };
    for (const Case& c : cases) {
        StillFloorView view(c.rows);
        ScriptedPlayer player;
        // The floor begins on the turn the budget counts from; then the case's turn comes.
        NextCommand(player, view);
        view.turn_ = c.turn;
        EXPECT_EQ(NextCommand(player, view).first, Keys{c.firstKey}) << c.what;
    }
}

TEST(ScriptedPlayer, GoesToStairsTheScreenShowedOnceTheViewNoLongerShowsThem)
{
    // Stairs shown on the screen from afar are not explored: the view stops showing them once
    // they leave the screen. The floor explored, the leader still makes for where they were
    // (it walked up and down a corridor until the floor's time ran out).
    StillFloorView seen({"#########", "#S..@..?#", "#########"});
    ScriptedPlayer player;
    EXPECT_EQ(NextCommand(player, seen).first, Keys{ScriptedPlayer::kRight}) << "the unknown first";
    for (const bool shown : {true, false}) {
        StillFloorView explored({"#########", "#S....@.#", "#########"});
        explored.turn_ = seen.turn_;
        explored.stairsShown_ = shown;
        ScriptedPlayer again = player;
        EXPECT_EQ(NextCommand(again, explored).first, Keys{ScriptedPlayer::kLeft}) << (shown ? "shown" : "off the screen");
    }
}

TEST(ScriptedPlayer, GoesDownIntoABossesHallWholeAndWithWhatItsRoadHolds)
{
    // Hurt and kept from resting (an enemy walled off close by), or past the floor's budget of
    // turns, the leader takes known stairs rather than explore, nearly felled with an enemy
    // coming too; stairs down into a boss's hall are no way out: it explores first, and one
    // step from them rests until nearly whole, an enemy coming or not.
    struct Case {
        const char* what;
        std::vector<std::string> rows;
        std::int32_t hp;
        bool hallBelow;
        Keys keys;
        /// The turn of the case's command (the floor began on turn 1; its budget is 250).
        std::int32_t turn = 2;
    };
    const Keys rest = {ScriptedPlayer::kCancel, ScriptedPlayer::kConfirm};
    const Case cases[] = {
        {"hurt, kept from resting, an item in sight", {"#######", "#i..@S#", "#######", "#E#####"}, 9, false,
         {ScriptedPlayer::kRight}},
        {"hurt, kept from resting, an item in sight, a hall below", {"#######", "#i..@S#", "#######", "#E#####"}, 9, true,
         {ScriptedPlayer::kLeft}},
        {"explored, a little hurt", {"#######", "#...@S#", "#######"}, 15, false, {ScriptedPlayer::kRight}},
        {"explored, a little hurt, a hall below", {"#######", "#...@S#", "#######"}, 15, true, rest},
        {"explored, whole, a hall below", {"#######", "#...@S#", "#######"}, 19, true, {ScriptedPlayer::kRight}},
        {"the budget spent, an item in sight", {"#######", "#i..@S#", "#######"}, 19, false, {ScriptedPlayer::kRight}, 400},
        {"the budget spent, an item in sight, a hall below", {"#######", "#i..@S#", "#######"}, 19, true,
         {ScriptedPlayer::kLeft}, 400},
        {"twice the budget spent, an item in sight, a hall below", {"#######", "#i..@S#", "#######"}, 19, true,
         {ScriptedPlayer::kRight}, 600},
        {"nearly felled, an enemy coming, the stairs beside", {"#######", "#E..@S#", "#######"}, 5, false,
         {ScriptedPlayer::kRight}},
        {"nearly felled, an enemy coming, the stairs beside, a hall below", {"#######", "#E..@S#", "#######"}, 5, true,
         rest},
    };
    for (const Case& c : cases) {
        StillFloorView view(c.rows);
        view.hp_ = c.hp;
        ScriptedPlayer player;
        player.SetHallBelow(c.hallBelow);
        // The floor begins on the turn the budget counts from; then the case's turn comes.
        NextCommand(player, view);
        view.turn_ = c.turn;
        EXPECT_EQ(NextCommand(player, view).first, c.keys) << c.what;
    }
}

TEST(ScriptedPlayer, TakesStairsDownOnlyWhenItMadeForThem)
{
    // The game asks whether to go down as the leader comes onto stairs: crossing them on its
    // way to an item beyond, the leader says no, whatever lies below; when it made for them,
    // yes.
    struct Case {
        const char* what;
        std::vector<std::string> rows;
        bool hallBelow;
        int answer;
    };
    const Case cases[] = {
        {"on its way to an item, a hall below", {"######", "#@Si.#", "######"}, true, ScriptedPlayer::kCancel},
        {"on its way to an item", {"######", "#@Si.#", "######"}, false, ScriptedPlayer::kCancel},
        {"made for them, a hall below", {"######", "#@S..#", "######"}, true, ScriptedPlayer::kConfirm},
        {"made for them", {"######", "#@S..#", "######"}, false, ScriptedPlayer::kConfirm},
    };
    for (const Case& c : cases) {
        StillFloorView view(c.rows);
        ScriptedPlayer player;
        player.SetHallBelow(c.hallBelow);
        ASSERT_EQ(NextCommand(player, view).first, Keys{ScriptedPlayer::kRight}) << c.what;
        view.openMenu_ = 4; // the stairs' question
        Keys answer;
        for (int frame = 0; frame < 16 && answer.empty(); ++frame)
            answer = player.NextKeys(&view);
        EXPECT_EQ(answer, Keys{c.answer}) << c.what;
    }
}

TEST(ScriptedPlayer, HeldFastByALegHoldWaitsRatherThanTryEachWay)
{
    // A step the hold keeps the leader from takes no turn: held, it passes the turn instead.
    const Keys rest = {ScriptedPlayer::kCancel, ScriptedPlayer::kConfirm};
    StillFloorView held({"#######", "#i..@S#", "#######"});
    held.conditions_ = {33};
    ScriptedPlayer player;
    EXPECT_EQ(NextCommand(player, held).first, rest) << "held";
    StillFloorView free({"#######", "#i..@S#", "#######"});
    ScriptedPlayer other;
    EXPECT_EQ(NextCommand(other, free).first, Keys{ScriptedPlayer::kLeft}) << "free";
}

TEST(ScriptedPlayer, LeavesAnEnemyTooStrongToFightForTheStairs)
{
    // The enemy beside the leader is struck until it has shrugged off eight blows, or until
    // a third of the leader's hit points went in one turn: then the leader makes for the stairs,
    // but for stairs down into a boss's hall. Iku, who parries every blow, is not struck at all,
    // and fled by any stairs.
    struct Case {
        const char* what;
        int blows;
        std::int32_t hpAfter;
        bool iku = false;
        bool hallBelow = false;
        bool toStairs = true;
    };
    const Case cases[] = {{"eight blows in vain", 8, 20},
                          {"a heavy blow", 1, 13},
                          {"a heavy blow, a hall below", 1, 13, false, true, false},
                          {"Iku", 0, 20, true},
                          {"Iku, a hall below", 0, 20, true, true}};
    for (const Case& c : cases) {
        // Stairs down into a hall are the leader's next step: onto them, or not.
        StillFloorView view({
            "#######",
            c.hallBelow ? "#E@S###" : "#E@..S#",
            "#######",
        });
        if (c.iku)
            view.kinds_.characters = {static_cast<std::int32_t>(eActorType::Iku)};
        ScriptedPlayer player;
        player.SetHallBelow(c.hallBelow);
        const Keys turn{ScriptedPlayer::kTurn};
        for (int blow = 0; blow < c.blows; ++blow)
            ASSERT_EQ(NextCommand(player, view).first, turn) << c.what << ", blow " << blow;
        view.hp_ = c.hpAfter;
        EXPECT_EQ(NextCommand(player, view).first == Keys{ScriptedPlayer::kRight}, c.toStairs) << c.what;
    }
}

TEST(ScriptedPlayer, NearlyFelledLeavesByCloseStairsRatherThanTradeBlows)
{
    // An enemy stands beside the leader and nothing heals it: below about a third of its hit
    // points it steps towards stairs it knows close by; with more left, or the stairs far or
    // unknown, it strikes.
    struct Case {
        const char* what;
        std::vector<std::string> rows;
        std::int32_t hp;
        int firstKey;
    };
    const Case cases[] = {
        {"nearly felled, the stairs close", {"########", "#E@...S#", "########"}, 5, ScriptedPlayer::kRight},
        {"whole enough", {"########", "#E@...S#", "########"}, 8, ScriptedPlayer::kTurn},
        {"the stairs far", {"#####################", "#E@...............S#", "#####################"}, 5,
         ScriptedPlayer::kTurn},
        {"the stairs unknown", {"########", "#E@....#", "########"}, 5, ScriptedPlayer::kTurn},
    };
    for (const Case& c : cases) {
        StillFloorView view(c.rows);
        ScriptedPlayer player;
        view.hp_ = c.hp;
        EXPECT_EQ(NextCommand(player, view).first, Keys{c.firstKey}) << c.what;
    }
}

TEST(ScriptedPlayer, LeftOneHitPointWithNothingToDrinkRestsUntilNoRestGivesAnyBack)
{
    // A land mine or a burst left the leader one hit point and it carries no tea: with no
    // enemy close it rests where it stands rather than go on to the found trap, the item or
    // the stairs; an enemy close, it leaves by the stairs; on a floor where twenty rests in a
    // row gave nothing back, it goes on.
    struct Case {
        const char* what;
        std::vector<std::string> rows;
        int fruitlessRests;
        bool rests;
        int firstKey;
    };
    const Case cases[] = {
        {"no enemy close", {"#########", "#t.i@..S#", "#########"}, 0, true, 0},
        {"an enemy close", {"##########", "#E..@...S#", "##########"}, 0, false, ScriptedPlayer::kRight},
        {"no rest gives any back", {"#########", "#t.i@..S#", "#########"}, 20, false, ScriptedPlayer::kRight},
    };
    Keys rest{ScriptedPlayer::kCancel, ScriptedPlayer::kConfirm};
    std::sort(rest.begin(), rest.end());
    for (const Case& c : cases) {
        StillFloorView view(c.rows);
        view.hp_ = 1;
        ScriptedPlayer player;
        for (int rested = 0; rested < c.fruitlessRests; ++rested)
            ASSERT_EQ(NextCommand(player, view).first, rest) << c.what << ", rest " << rested;
        const Keys keys = NextCommand(player, view).first;
        if (c.rests)
            EXPECT_EQ(keys, rest) << c.what;
        else
            EXPECT_EQ(keys, Keys{c.firstKey}) << c.what;
    }
}

TEST(ScriptedPlayer, TakesIntoThePartyACharacterWhoOffersToJoin)
{
    const std::string talk = "talk", service = "service", join = NpcMenu::kJoin;
    struct Case {
        const char* what;
        std::vector<std::string> answers;
        std::int32_t cursor;
        int key;
    };
    const Case cases[] = {
        {"the join answer below the cursor", {talk, service, join}, 0, ScriptedPlayer::kDown},
        {"the join answer under the cursor", {talk, service, join}, 2, ScriptedPlayer::kConfirm},
        {"no join answer", {talk, service}, 0, ScriptedPlayer::kCancel},
    };
    for (const Case& c : cases) {
        StillFloorView view({"###", "#@#", "###"});
        view.openMenu_ = 10;
        view.choices_ = {c.answers, c.cursor};
        EXPECT_EQ(FirstKeys(view), Keys{c.key}) << c.what;
    }
}

TEST(ScriptedPlayer, AsksAtHomeFirstTheCharactersWhoDidNotWalkTheLastRoute)
{
    // Reimu walked the last route with the party; back home she stands to the leader's right.
    // Kanako, on the left, is asked first; Reimu only once no one else is about, and, once
    // someone has offered to join, only after a walk to the yard's far side.
    constexpr std::int32_t kReimu = 45, kRiduzi = 30, kKanako = 18;
    const Keys turnLeft{ScriptedPlayer::kTurn, ScriptedPlayer::kLeft}, turnRight{ScriptedPlayer::kTurn, ScriptedPlayer::kRight};
    struct Case {
        const char* what;
        bool kanako;
        bool joinOffered;
        Keys second;
    };
    const Case cases[] = {
        {"Kanako first", true, false, turnLeft},
        {"Reimu when no one else is about", false, false, turnRight},
        {"the far side first once someone offered to join", false, true, Keys{ScriptedPlayer::kLeft}},
    };
    for (const Case& c : cases) {
        ScriptedPlayer player;
        if (c.joinOffered) {
            StillFloorView menu({"###", "#@#", "###"});
            menu.openMenu_ = 10;
            menu.choices_ = {{"talk", NpcMenu::kJoin}, 1};
            for (int frame = 0; frame < 20; ++frame)
                player.NextKeys(&menu);
        }
        StillFloorView route({"#####", "#@..#", "#####"});
        route.characters_ = {{{2, 1}, kReimu, true}, {{3, 1}, kRiduzi, true}};
        NextCommand(player, route);
        StillFloorView home({"###################", "#..............K@R#", "###############G###"});
        home.floor_ = 2;
        home.gate_ = IFloorView::Cell{15, 2};
        home.characters_ = {{{17, 1}, kReimu, false}};
        if (c.kanako)
            home.characters_.push_back({{15, 1}, kKanako, false});
        const auto [first, second] = NextCommand(player, home);
        EXPECT_EQ(c.joinOffered ? first : second, c.second) << c.what;
    }
}

TEST(ScriptedPlayer, ChoosesTheFirstRouteNotYetClearedOnAnyPage)
{
    struct Case {
        const char* what;
        IFloorView::RouteList routes;
        int key;
    };
    const Case cases[] = {
        {"one below not cleared", {{true, false, true}, 0, 0, 2}, ScriptedPlayer::kDown},
        {"under the cursor", {{true, false, true}, 1, 0, 2}, ScriptedPlayer::kConfirm},
        {"all of this page cleared, another page", {{true, true, true}, 0, 0, 2}, ScriptedPlayer::kRight},
        {"all cleared on the last page", {{true, true}, 0, 1, 2}, ScriptedPlayer::kConfirm},
    };
    for (const Case& c : cases) {
        StillFloorView view({"###", "#@#", "###"});
        view.openMenu_ = 5;
        view.routes_ = c.routes;
        EXPECT_EQ(FirstKeys(view), Keys{c.key}) << c.what;
    }
}

TEST(ScriptedPlayer, PassesTheTurnWhenItsOnlyWayIsRefusedAndThenTriesItAgain)
{
    // A dead end whose one way out the game refuses (a character or something unseen stands
    // there): the player must not fall silent.
    StillFloorView view({
        "#####",
        "#@.##",
        "#####",
    });
    ScriptedPlayer player;
    Keys rest{ScriptedPlayer::kCancel, ScriptedPlayer::kConfirm};
    std::sort(rest.begin(), rest.end());
    ASSERT_TRUE(HoldsWithin(player, view, {ScriptedPlayer::kRight}, 10)) << "it first tries the way out";
    ASSERT_TRUE(HoldsWithin(player, view, rest, 200)) << "refused, it passes the turn in place";
    // The rest is taken and a turn passes; what stood in the way may be gone, so the way out
    // is tried again.
    view.awaits_ = false;
    player.NextKeys(&view);
    view.awaits_ = true;
    ++view.turn_;
    EXPECT_TRUE(HoldsWithin(player, view, {ScriptedPlayer::kRight}, 40));
    EXPECT_EQ(player.Refused(), 1);
}

TEST(ScriptedPlayer, GoesForTheFloorsBossBeforeTheKinBesideIt)
{
    // The kin a boss calls may shrug off every blow: the player turns to the boss beside it,
    // walks round an enemy in its way to reach one further off, and, with no way round, strikes
    // through the kin towards her.
    struct Case {
        const char* what;
        std::vector<std::string> rows;
        Keys first;
    };
    const Case cases[] = {
        {"beside both, it turns to strike the boss",
         {"#####", "#.E.#", "#.@.#", "#..B#", "#####"},
         {ScriptedPlayer::kTurn, ScriptedPlayer::kRight, ScriptedPlayer::kDown}},
        {"an enemy beside, the boss off: it steps round the enemy",
         {"#######", "#.....#", "#@E..B#", "#######"},
         {ScriptedPlayer::kRight, ScriptedPlayer::kUp}},
        {"cornered by kin, the boss off: it strikes the one on the shortest way to her",
         {"########", "#B.....#", "#....EE#", "#....E@#", "########"},
         {ScriptedPlayer::kTurn, ScriptedPlayer::kLeft}},
    };
    for (const Case& c : cases) {
        StillFloorView view(c.rows);
        ScriptedPlayer player;
        Keys wanted = c.first;
        std::sort(wanted.begin(), wanted.end());
        Keys keys;
        for (int frame = 0; frame < 10 && (keys.empty() || keys == Keys{ScriptedPlayer::kTurn}); ++frame) {
            keys = player.NextKeys(&view);
            std::sort(keys.begin(), keys.end());
        }
        EXPECT_EQ(keys, wanted) << c.what;
    }
}

/// The first keys of the player's next command other than the lone turn key that starts a
/// strike, sorted; the game then takes it and a turn passes.
Keys CommandKeys(ScriptedPlayer& player, StillFloorView& view)
{
    Keys keys;
    for (int frame = 0; frame < 20 && (keys.empty() || keys == Keys{ScriptedPlayer::kTurn}); ++frame) {
        keys = player.NextKeys(&view);
        std::sort(keys.begin(), keys.end());
    }
    for (int frame = 0; frame < 20; ++frame)
        player.NextKeys(&view); // the rest of the command's keys
    view.awaits_ = false;
    player.NextKeys(&view);
    view.awaits_ = true;
    ++view.turn_;
    return keys;
}

TEST(ScriptedPlayer, WaitsBesideABossShownUnderTheMarkOfNoHarmRatherThanStrikeHer)
{
    // A boss shown under the mark of no harm takes none: the leader passes the turn beside her.
    const Keys rest = {ScriptedPlayer::kCancel, ScriptedPlayer::kConfirm};
    const Keys strikeUp = {ScriptedPlayer::kTurn, ScriptedPlayer::kUp};
    StillFloorView view({"#####", "#.B.#", "#.@.#", "#####"});
    view.shown_ = {{{2, 1}, 13}};
    ScriptedPlayer player;
    EXPECT_EQ(CommandKeys(player, view), rest) << "shown under no harm";
    StillFloorView bare({"#####", "#.B.#", "#.@.#", "#####"});
    ScriptedPlayer other;
    EXPECT_EQ(CommandKeys(other, bare), strikeUp) << "without the mark";
}

TEST(ScriptedPlayer, LeavesStandingTheLastKinBeforeTheCountAtWhichTheBossCalledMore)
{
    // Cornered by three of her kin: the leader strikes through them to her, until it has seen
    // her call a crowd when they were down to five; from then on it leaves six standing and
    // waits for her, unless four or more of them hem it in.
    const auto floor = [](int kin) {
        std::vector<std::string> rows = {"############", "#B.........#", "#..........#", "#........EE#", "#........E@#", "############"};
        for (int extra = 0; extra < kin - 3; ++extra) {
            const int cell = extra + 2; // row 1 from x 3, then row 2
            rows[static_cast<std::size_t>(1 + cell / 10)][static_cast<std::size_t>(1 + cell % 10)] = 'E';
        }
        return rows;
    };
    const Keys rest = {ScriptedPlayer::kCancel, ScriptedPlayer::kConfirm};
    const Keys strikeLeft = {ScriptedPlayer::kTurn, ScriptedPlayer::kLeft};
    ScriptedPlayer player;
    std::int32_t turn = 1;
    const auto play = [&](int kin) {
        StillFloorView view(floor(kin));
        view.turn_ = turn;
        const Keys keys = CommandKeys(player, view);
        turn = view.turn_;
        return keys;
    };
    EXPECT_EQ(play(6), strikeLeft) << "never seen calling";
    EXPECT_EQ(play(5), strikeLeft);
    EXPECT_EQ(play(10), strikeLeft) << "a crowd called at five shows up over two looks";
    EXPECT_EQ(play(15), strikeLeft);
    EXPECT_EQ(play(7), strikeLeft) << "seven: one may fall";
    EXPECT_EQ(play(6), rest) << "six: the next to fall calls a crowd";
    // Four of the six all round it: however many she calls, no more can reach it.
    StillFloorView hemmed({"############", "#B.EE......#", "#..........#", "#.......EEE#", "#.......E@.#", "############"});
    hemmed.turn_ = turn;
    EXPECT_NE(CommandKeys(player, hemmed), rest) << "six, four of them beside it";
}

TEST(ScriptedPlayer, InABossFightKeepsStrikingTheKinBesideItHoweverManyBlowsTheyShrugOff)
{
    // Away from a boss an enemy that outlasts eight blows in a row is left be; in her fight
    // the kin beside the leader stand between it and her, and there is nowhere else to go.
    StillFloorView view({"#######", "#B#...#", "###E@.#", "#######"});
    ScriptedPlayer player;
    const Keys strikeLeft = {ScriptedPlayer::kTurn, ScriptedPlayer::kLeft};
    for (int blow = 1; blow <= 12; ++blow)
        ASSERT_EQ(CommandKeys(player, view), strikeLeft) << "blow " << blow;
}

TEST(ScriptedPlayer, InABossFightStrikesOnlyKinWhoseAuraLetsItsBlowsThrough)
{
    // Her kin under the blue or green aura turn the leader's blows away and raise it again
    // before the next: with the boss out of reach, the leader strikes one under the red aura
    // (or none) beside it, and rests when every one beside it is shielded.
    constexpr std::int32_t kRed = 333, kBlue = 334, kGreen = 335;
    const Keys rest = {ScriptedPlayer::kCancel, ScriptedPlayer::kConfirm};
    const Keys strikeLeft = {ScriptedPlayer::kTurn, ScriptedPlayer::kLeft};
    const Keys strikeRight = {ScriptedPlayer::kTurn, ScriptedPlayer::kRight};
    struct Case {
        const char* what;
        std::int32_t left, right;
        Keys keys;
    };
    const Case cases[] = {
        {"red on the right", kBlue, kRed, strikeRight},
        {"none on the left", -1, kGreen, strikeLeft},
        {"both shielded", kBlue, kGreen, rest},
    };
    for (const Case& c : cases) {
        StillFloorView view({"#######", "#B#...#", "##E@E.#", "#######"});
        view.shown_ = {{{1, 1}, 13}};
        view.auras_ = {{{2, 2}, c.left}, {{4, 2}, c.right}};
        ScriptedPlayer player;
        EXPECT_EQ(CommandKeys(player, view), c.keys) << c.what;
    }
}

TEST(ScriptedPlayer, KeepsOutOfTheCellsABossHasMarkedForHerNextBlow)
{
    // The marks show where the blow falls that no defence keeps off: standing on one, the
    // leader leaves the marks before anything else, the shortest way; off them, it walks
    // round them, even to reach the boss.
    struct Case {
        const char* what;
        std::vector<std::string> rows;
        std::vector<Keys> steps; // any of these first keys
    };
    const Case cases[] = {
        {"on a mark beside the boss: it steps off rather than strike",
         {"#####", "#.B.#", "#.&.#", "#.*.#", "#####"},
         {{ScriptedPlayer::kUp, ScriptedPlayer::kRight}, {ScriptedPlayer::kRight}, {ScriptedPlayer::kDown, ScriptedPlayer::kRight},
          {ScriptedPlayer::kDown, ScriptedPlayer::kLeft}, {ScriptedPlayer::kLeft}, {ScriptedPlayer::kUp, ScriptedPlayer::kLeft}}},
        {"inside a wide band: it walks out by its open side",
         {"########", "#.*****#", "#.*&***#", "#.*****#", "########"},
         {{ScriptedPlayer::kLeft}, {ScriptedPlayer::kUp, ScriptedPlayer::kLeft}, {ScriptedPlayer::kDown, ScriptedPlayer::kLeft}}},
        {"off the marks, the boss beyond them: it goes round",
         {"#######", "#..B..#", "#.***.#", "#.....#", "#..@..#", "#######"},
         {{ScriptedPlayer::kUp, ScriptedPlayer::kRight}, {ScriptedPlayer::kUp, ScriptedPlayer::kLeft}}},
    };
    for (const Case& c : cases) {
        StillFloorView view(c.rows);
        ScriptedPlayer player;
        Keys keys;
        for (int frame = 0; frame < 10 && keys.empty(); ++frame) {
            keys = player.NextKeys(&view);
            std::sort(keys.begin(), keys.end());
        }
        const bool allowed = std::any_of(c.steps.begin(), c.steps.end(), [&](Keys step) {
            std::sort(step.begin(), step.end());
            return step == keys;
        });
        EXPECT_TRUE(allowed) << c.what;
    }
}

TEST(ScriptedPlayer, StrikesAPillarBesideItThatSlidesIntoTheBoss)
{
    // A struck pillar slides on until something stands in its way: with the boss straight
    // beyond it the leader strikes it rather than walk round; with her kin between, or the
    // pillar off her line, it walks on towards her.
    struct Case {
        const char* what;
        std::vector<std::string> rows;
        bool strikes;
    };
    const Case cases[] = {
        {"the boss straight beyond", {"#########", "#.......#", "#@O...B.#", "#.......#", "#########"}, true},
        {"the boss beyond on the diagonal", {"#######", "#@....#", "#.O...#", "#.....#", "#...B.#", "#######"}, true},
        {"her kin between", {"#########", "#.......#", "#@O.E.B.#", "#.......#", "#########"}, false},
        {"off her line", {"#########", "#.......#", "#@O.....#", "#.....B.#", "#########"}, false},
    };
    for (const Case& c : cases) {
        StillFloorView view(c.rows);
        EXPECT_EQ(FirstKeys(view) == Keys{ScriptedPlayer::kTurn}, c.strikes) << c.what;
    }
}

TEST(ScriptedPlayer, FiresABarrageThatReachesTheBossWhereHerAuraLetsShotsThrough)
{
    // The guard's blue aura turns blows away but lets shots through, as no aura does: the
    // leader fires the kind that reaches her (the plain shot along a clear line, the chain
    // through the kin crowding round her), stepping the head-up display's selection on to it
    // and turning to her; at double pace under any aura, for a first shot brings the field down
    // for the second; under the red or green aura otherwise, or beside her under none (a blow
    // costs nothing), it fires nothing, nor with the kind that would reach her shown empty.
    constexpr std::int32_t kRed = 333, kBlue = 334, kGreen = 335, kNone = -1;
    const std::vector<std::string> beside{"#####", "#.B.#", "#.@.#", "#####"};
    const std::vector<std::string> pastKin{"#######", "#@EEB.#", "#######"};
    const std::vector<std::string> clear{"#######", "#@..B.#", "#######"};
    struct Case {
        const char* what;
        std::vector<std::string> rows;
        std::int32_t aura;
        IFloorView::Barrage shown;
        bool fires;
        int facing;
        std::int32_t presses;
        bool quick = false;
    };
    const Case cases[] = {
        {"blue, beside: a plain shot rather than a blow", beside, kBlue, {0, 5}, true, ScriptedPlayer::kUp, 0},
        {"red, beside", beside, kRed, {0, 5}, false, 0, 0},
        {"none, beside", beside, kNone, {0, 5}, false, 0, 0},
        {"blue, her kin between: the chain, three kinds on", pastKin, kBlue, {0, 5}, true, ScriptedPlayer::kRight, 3},
        {"none ever shown (her armour): blows reach her whole", pastKin, kNone, {0, 5}, false, 0, 0},
        {"blue, a clear line: the plain shot, one kind on from the chain", clear, kBlue, {3, 5}, true, ScriptedPlayer::kRight, 1},
        {"green, her kin between", pastKin, kGreen, {0, 5}, false, 0, 0},
        {"green, her kin between, at double pace: a first shot to bring it down", pastKin, kGreen, {3, 5}, true,
         ScriptedPlayer::kRight, 0, true},
        {"red, beside, at double pace: blows", beside, kRed, {0, 5}, false, 0, 0, true},
        {"the chain shown empty, nothing else past her kin", pastKin, kBlue, {3, 0}, false, 0, 0},
    };
    for (const Case& c : cases) {
        StillFloorView view(c.rows);
        view.auras_ = {{view.VisibleBosses().front(), c.aura}};
        view.barrage_ = c.shown;
        if (c.quick)
            view.conditions_ = {2};
        ScriptedPlayer player;
        std::vector<Keys> held;
        for (int frame = 0; frame < 60 && held.size() < 18; ++frame) {
            Keys keys = player.NextKeys(&view);
            std::sort(keys.begin(), keys.end());
            if (!keys.empty() || !held.empty())
                held.push_back(keys);
        }
        const auto count = [&](Keys keys) {
            std::sort(keys.begin(), keys.end());
            return std::count(held.begin(), held.end(), keys);
        };
        EXPECT_EQ(count({15}) > 0, c.fires) << c.what;
        if (!c.fires)
            continue;
        EXPECT_EQ(count({ScriptedPlayer::kTurn, 16}), c.presses) << c.what;
        EXPECT_GT(count({ScriptedPlayer::kTurn, c.facing}), 0) << c.what;
        EXPECT_EQ(count({ScriptedPlayer::kConfirm}), 0) << c.what << ": no blow";
    }
    // Once a hit has brought her aura down, nothing turns the shots away.
    StillFloorView hall(pastKin);
    hall.auras_ = {{hall.VisibleBosses().front(), kBlue}};
    hall.barrage_ = {3, 5};
    ScriptedPlayer player;
    NextCommand(player, hall);
    hall.auras_.clear();
    hall.barrage_ = {3, 4};
    bool fired = false;
    for (int frame = 0; frame < 60 && !fired; ++frame)
        fired = player.NextKeys(&hall) == Keys{15};
    EXPECT_TRUE(fired) << "her aura brought down";
}

/// Plays until the turn, the item screen listing the pack a few frames after the cross menu's
/// up panel is pressed and its command window offering the one command: the lines under the
/// cursor when that command was confirmed (each takes a turn and leaves the pack). On a floor
/// whose item panel is shut the cross menu never opens the screen. With `targets`, the command
/// then lists the pack again to choose what it works on, and the line chosen is kept there.
std::vector<IFloorView::ItemLine> PlayWithPack(ScriptedPlayer& player, StillFloorView& view,
                                               std::vector<IFloorView::ItemLine>& pack, std::int32_t command,
                                               std::int32_t turn, bool panelShut = false,
                                               std::vector<IFloorView::ItemLine>* targets = nullptr)
{
    std::vector<IFloorView::ItemLine> chosen;
    // A view an earlier call left choosing goes on choosing here: without `targets` the line
    // chosen is kept nowhere.
    std::vector<IFloorView::ItemLine> unkept;
    std::vector<IFloorView::ItemLine>& kept = targets ? *targets : unkept;
    std::int32_t opening = 0;
    Keys held;
    for (int frame = 0; frame < 4000 && view.turn_ < turn; ++frame) {
        const Keys keys = player.NextKeys(&view);
        // The screen answers a key as it goes down, not while it is held.
        const auto pressed = [&](int key) {
            const auto in = [&](const Keys& set) { return std::find(set.begin(), set.end(), key) != set.end(); };
            return in(keys) && (view.openMenu_ != 1 || !in(held));
        };
        IFloorView::ItemScreen& screen = view.screen_;
        if (view.openMenu_ < 0 && pressed(ScriptedPlayer::kMenu)) {
            view.openMenu_ = 0;
        } else if (view.openMenu_ == 0 && !pressed(ScriptedPlayer::kMenu)) {
            view.openMenu_ = -1; // the cross menu shows while its button is held
        } else if (view.openMenu_ == 0 && pressed(ScriptedPlayer::kUp) && !panelShut) {
            view.openMenu_ = 1;
            screen = {false, false, 0, pack, 0, {}, 0};
            opening = 8;
        } else if (view.openMenu_ == 1 && !screen.open) {
            screen.open = --opening <= 0;
        } else if (view.openMenu_ == 1 && screen.choosing && !screen.commands.empty()) {
            // A container chosen as the target shows its own commands: the use on it, or open it.
            if (pressed(ScriptedPlayer::kDown))
                screen.commandCursor = std::min<std::int32_t>(screen.commandCursor + 1, 1);
            if (pressed(ScriptedPlayer::kConfirm) || pressed(ScriptedPlayer::kCancel)) {
                if (pressed(ScriptedPlayer::kConfirm) && screen.commands[static_cast<std::size_t>(screen.commandCursor)] == command) {
                    kept.push_back(pack[static_cast<std::size_t>(screen.cursor)]);
                    ++view.turn_;
                }
                screen = {};
                view.openMenu_ = -1;
            }
        } else if (view.openMenu_ == 1 && screen.choosing) {
            if (pressed(ScriptedPlayer::kDown) || pressed(ScriptedPlayer::kUp))
                screen.cursor = std::clamp<std::int32_t>(screen.cursor + (pressed(ScriptedPlayer::kDown) ? 1 : -1), 0,
                                                         static_cast<std::int32_t>(pack.size()) - 1);
            const bool container = pressed(ScriptedPlayer::kConfirm) && pack[static_cast<std::size_t>(screen.cursor)].category == Sukima;
            if (container) {
                constexpr std::int32_t kOpen = 5;
                screen.commands = {command, kOpen};
                screen.commandCursor = 0;
            } else if (pressed(ScriptedPlayer::kConfirm) || pressed(ScriptedPlayer::kCancel)) {
                if (pressed(ScriptedPlayer::kConfirm)) {
                    kept.push_back(pack[static_cast<std::size_t>(screen.cursor)]);
                    ++view.turn_;
                }
                screen = {};
                view.openMenu_ = -1;
            }
        } else if (view.openMenu_ == 1 && pressed(ScriptedPlayer::kDown) && screen.commands.empty()) {
            screen.cursor = std::min<std::int32_t>(screen.cursor + 1, static_cast<std::int32_t>(pack.size()) - 1);
        } else if (view.openMenu_ == 1 && pressed(ScriptedPlayer::kUp) && screen.commands.empty()) {
            screen.cursor = std::max(screen.cursor - 1, 0);
        } else if (view.openMenu_ == 1 && pressed(ScriptedPlayer::kConfirm) && screen.commands.empty()) {
            screen.commands = {command};
        } else if (view.openMenu_ == 1 && (pressed(ScriptedPlayer::kConfirm) || pressed(ScriptedPlayer::kCancel))) {
            if (pressed(ScriptedPlayer::kConfirm)) {
                chosen.push_back(pack[static_cast<std::size_t>(screen.cursor)]);
                pack.erase(pack.begin() + screen.cursor);
                if (targets) {
                    screen = {true, true, 0, pack, 0, {}, 0};
                    held = keys;
                    continue;
                }
                ++view.turn_;
            }
            screen = {};
            view.openMenu_ = -1;
        } else if (view.openMenu_ < 0 && !keys.empty()) {
            NextCommand(player, view); // a step or a strike, taken
        }
        held = keys;
    }
    return chosen;
}

/// The player after picking up an item and looking through its pack.
void PickUpWithPack(ScriptedPlayer& player, std::vector<IFloorView::ItemLine>& pack, std::int32_t command,
                    std::vector<IFloorView::ItemLine>* chosen = nullptr,
                    std::vector<IFloorView::ItemLine>* targets = nullptr)
{
    StillFloorView item({"#######", "#.....#", "#..@i.#", "#.....#", "#######"});
    PlayWithPack(player, item, pack, command, 2);
    StillFloorView pickedUp({"#######", "#.....#", "#...@.#", "#.....#", "#######"});
    pickedUp.turn_ = item.turn_;
    const auto looked = PlayWithPack(player, pickedUp, pack, command, pickedUp.turn_ + 3, false, targets);
    if (chosen)
        *chosen = looked;
}

TEST(ScriptedPlayer, DrinksTheDrugOfNoHarmOnceHarmedByTheBossOrBeforeABlowThatCouldFellItThenKeepsItsProtectionUp)
{
    ScriptedPlayer player;
    std::vector<IFloorView::ItemLine> pack{{Drug, 8}, {Drug, 8}, {Drug, 8}, {Drug, 8}};
    std::vector<IFloorView::ItemLine> chosen;
    PickUpWithPack(player, pack, 3, &chosen);
    EXPECT_TRUE(chosen.empty()) << "no boss in sight: no drink";
    // A leader stronger than any one blow of hers waits to be harmed.
    StillFloorView fight({"#######", "#B....#", "#...@.#", "#.....#", "#######"});
    fight.turn_ = 10;
    fight.hp_ = fight.maxHp_ = 150;
    EXPECT_TRUE(PlayWithPack(player, fight, pack, 3, fight.turn_ + 10).empty()) << "the boss in sight, unharmed: kept";
    fight.hp_ = 140;
    EXPECT_EQ(PlayWithPack(player, fight, pack, 3, fight.turn_ + 10).size(), 1u) << "harmed: one drink, then unharmed";
    fight.hp_ = 130;
    EXPECT_EQ(PlayWithPack(player, fight, pack, 3, fight.turn_ + 2).size(), 1u) << "harmed again (stripped): another";
    EXPECT_EQ(PlayWithPack(player, fight, pack, 3, fight.turn_ + 14).size(), 1u) << "the last running out: the third";
    // Her kin crowd round the leader and hide her: the fight goes on all the same.
    StillFloorView hidden({"#######", "#E....#", "#...@.#", "#.....#", "#######"});
    hidden.turn_ = fight.turn_;
    hidden.hp_ = fight.hp_;
    EXPECT_EQ(PlayWithPack(player, hidden, pack, 3, hidden.turn_ + 14).size(), 1u) << "running out, the boss hidden: the fourth";
    // A leader her heaviest fixed blow would fell drinks on meeting her, and keeps it up.
    ScriptedPlayer weak;
    std::vector<IFloorView::ItemLine> drugs{{Drug, 8}, {Drug, 8}};
    PickUpWithPack(weak, drugs, 3);
    StillFloorView met({"#######", "#B....#", "#...@.#", "#.....#", "#######"});
    met.turn_ = 10;
    EXPECT_EQ(PlayWithPack(weak, met, drugs, 3, met.turn_ + 2).size(), 1u) << "unharmed, 20 HP: drunk at once";
    EXPECT_EQ(PlayWithPack(weak, met, drugs, 3, met.turn_ + 14).size(), 1u) << "unharmed, running out: another";
    ScriptedPlayer walker;
    std::vector<IFloorView::ItemLine> kept{{Drug, 8}};
    PickUpWithPack(walker, kept, 3);
    StillFloorView road({"#######", "#E....#", "#...@.#", "#.....#", "#######"});
    road.turn_ = 10;
    // (Worn down a few hit points at a time: one heavy blow calls for the drug on any floor.)
    for (const std::int32_t hp : {15, 10, 5}) {
        road.hp_ = hp;
        NextCommand(walker, road);
    }
    EXPECT_TRUE(PlayWithPack(walker, road, kept, 3, road.turn_ + 10).empty()) << "harmed with no boss met: kept";
}

TEST(ScriptedPlayer, WearsTheStrongerWeaponOrShieldDrinksStrengthAndStrengthensTheWornWeapon)
{
    using Line = IFloorView::ItemLine;
    struct Case {
        const char* what;
        std::vector<Line> pack;
        std::int32_t command;
        std::optional<Line> taken;
    };
    const Line worn{Weapon, 2, true};
    const Case cases[] = {
        {"the drug of strength is drunk", {worn, {Drug, 4}}, 3, Line{Drug, 4}},
        {"the card strengthens the worn weapon", {worn, {Card, 6}}, 4, Line{Card, 6}},
        {"no weapon worn: the card is kept", {{Shield, 0, true}, {Card, 6}}, 4, std::nullopt},
        // A point of base strength weighs four of strengthening.
        {"a stronger weapon is worn", {{Weapon, 2, true, true, 0, 5, 3}, {Weapon, 8, false, true, 0, 9, 0}}, 0,
         Line{Weapon, 8, false, true, 0, 9, 0}},
        {"a stronger shield is worn", {{Shield, 2, true, true, 0, 4, 0}, {Shield, 1, false, true, 0, 4, 1}}, 0,
         Line{Shield, 1, false, true, 0, 4, 1}},
        {"a weaker weapon is not", {{Weapon, 2, true, true, 0, 5, 3}, {Weapon, 8, false, true, 0, 5, 2}}, 0, std::nullopt},
    };
    for (const Case& c : cases) {
        ScriptedPlayer player;
        std::vector<Line> pack = c.pack, chosen;
        PickUpWithPack(player, pack, c.command, &chosen);
        ASSERT_EQ(chosen.size(), c.taken ? 1u : 0u) << c.what;
        if (c.taken) {
            EXPECT_EQ(chosen[0], *c.taken) << c.what;
        }
    }
}

TEST(ScriptedPlayer, RaisesTheWornWeaponThenTheShieldWithACandyNeverPastTheLastRank)
{
    using Line = IFloorView::ItemLine;
    struct Case {
        const char* what;
        Line weapon, shield;
        std::optional<Line> raised;
    };
    const auto worn = [](std::int32_t category, std::int32_t rank) {
        return Line{category, 3, true, true, 0, rank * 10, 0, rank};
    };
    const Case cases[] = {
        {"both at the first rank: the weapon", worn(Weapon, 0), worn(Shield, 0), worn(Weapon, 0)},
        {"the weapon at its last rank: the shield", worn(Weapon, 2), worn(Shield, 1), worn(Shield, 1)},
        {"both at their last (a candy would turn them back): kept", worn(Weapon, 2), worn(Shield, 2), std::nullopt},
    };
    for (const Case& c : cases) {
        ScriptedPlayer player;
        std::vector<Line> pack{c.weapon, c.shield, {Other, 2}}, chosen, targets;
        PickUpWithPack(player, pack, 4, &chosen, &targets);
        ASSERT_EQ(chosen.size(), c.raised ? 1u : 0u) << c.what;
        if (c.raised) {
            EXPECT_EQ(chosen[0], (Line{Other, 2})) << c.what;
            ASSERT_EQ(targets.size(), 1u) << c.what;
            EXPECT_EQ(targets[0], *c.raised) << c.what;
        }
    }
}

TEST(ScriptedPlayer, InTheBossFightDrinksForPaceAndNoHarmWhenTheHeadUpDisplayNoLongerShowsThem)
{
    constexpr std::int32_t quick = 2, invincible = 13;
    ScriptedPlayer player;
    std::vector<IFloorView::ItemLine> pack{{Drug, 10}, {Drug, 10}, {Drug, 8}, {Drug, 8}};
    PickUpWithPack(player, pack, 3);
    StillFloorView fight({"#######", "#B....#", "#...@.#", "#.....#", "#######"});
    fight.turn_ = 10;
    fight.hp_ = fight.maxHp_ = 150; // stronger than any one blow of hers
    EXPECT_TRUE(PlayWithPack(player, fight, pack, 3, fight.turn_ + 5).empty()) << "the fight not yet on: nothing";
    // Harmed: the drug of no harm first, then pace.
    fight.hp_ = 140;
    fight.conditions_ = {};
    const auto drunk = PlayWithPack(player, fight, pack, 3, fight.turn_ + 2);
    ASSERT_EQ(drunk.size(), 2u);
    EXPECT_EQ(drunk[0], (IFloorView::ItemLine{Drug, 8}));
    EXPECT_EQ(drunk[1], (IFloorView::ItemLine{Drug, 10}));
    fight.conditions_ = {quick, invincible};
    fight.hp_ = 3; // a blow no drug keeps off
    EXPECT_TRUE(PlayWithPack(player, fight, pack, 3, fight.turn_ + 5).empty()) << "both still shown: nothing";
    fight.conditions_ = {}; // a wave stripped both
    const auto again = PlayWithPack(player, fight, pack, 3, fight.turn_ + 1);
    ASSERT_EQ(again.size(), 1u) << "stripped: the pace again";
    EXPECT_EQ(again[0], (IFloorView::ItemLine{Drug, 10}));
    fight.conditions_ = {quick};
    fight.hp_ = 1; // and harmed again: no harm again
    const auto harmed = PlayWithPack(player, fight, pack, 3, fight.turn_ + 1);
    ASSERT_EQ(harmed.size(), 1u);
    EXPECT_EQ(harmed[0], (IFloorView::ItemLine{Drug, 8}));
}

TEST(ScriptedPlayer, NearlyFelledInTheBossFightDrinksTeaBeforeAnyBlow)
{
    ScriptedPlayer player;
    std::vector<IFloorView::ItemLine> pack{{Drug, 0}};
    PickUpWithPack(player, pack, 3);
    StillFloorView fight({"#######", "#.....#", "#..B@.#", "#.....#", "#######"});
    fight.turn_ = 10;
    fight.hp_ = 15;
    EXPECT_TRUE(PlayWithPack(player, fight, pack, 3, fight.turn_ + 3).empty()) << "harmed, still whole enough: blows";
    fight.hp_ = 5;
    EXPECT_EQ(PlayWithPack(player, fight, pack, 3, fight.turn_ + 1).size(), 1u) << "nearly felled: the tea first";
}

TEST(ScriptedPlayer, DrinksTheDrugOfNoHarmWhileTheBossIsShownUntouchable)
{
    // She makes herself untouchable to ready blows that no defence lowers: an unprotected
    // leader, unharmed and stronger than any one blow of hers, drinks before they fall.
    constexpr std::int32_t invincible = 13;
    ScriptedPlayer player;
    std::vector<IFloorView::ItemLine> pack{{Drug, 8}, {Drug, 8}};
    PickUpWithPack(player, pack, 3);
    StillFloorView fight({"#######", "#B....#", "#...@.#", "#.....#", "#######"});
    fight.turn_ = 10;
    fight.hp_ = fight.maxHp_ = 150;
    EXPECT_TRUE(PlayWithPack(player, fight, pack, 3, fight.turn_ + 3).empty()) << "she can be harmed: kept";
    fight.shown_ = {{{1, 1}, invincible}};
    fight.conditions_ = {invincible};
    EXPECT_TRUE(PlayWithPack(player, fight, pack, 3, fight.turn_ + 3).empty()) << "already protected: kept";
    fight.conditions_ = {};
    EXPECT_EQ(PlayWithPack(player, fight, pack, 3, fight.turn_ + 1).size(), 1u) << "untouchable, the leader bare";
}

TEST(ScriptedPlayer, GoesBackTowardsTheBossOutOfSightRatherThanWanderHerHall)
{
    const Keys rest = {ScriptedPlayer::kCancel, ScriptedPlayer::kConfirm};
    StillFloorView seen({"###########", "#B.....@..#", "###########"});
    seen.hp_ = 8; // hurt: waited for where the leader stands
    ScriptedPlayer player;
    EXPECT_EQ(CommandKeys(player, seen), rest);
    StillFloorView gone({"###########", "#......@..#", "###########"});
    gone.turn_ = seen.turn_;
    EXPECT_EQ(CommandKeys(player, gone), Keys{ScriptedPlayer::kLeft}) << "towards where she was last seen";
    ScriptedPlayer stranger;
    EXPECT_EQ(CommandKeys(stranger, gone), Keys{ScriptedPlayer::kRight}) << "never seen: it wanders";
}

TEST(ScriptedPlayer, HoldsThePostWhereTheBossMadeHerselfUntouchableUntilSheComesClose)
{
    // She made herself untouchable at the west end and comes back there: the leader makes for
    // that post rather than go after her, and holds it while she keeps off; come close, or the
    // leader protected, she is met.
    const Keys rest = {ScriptedPlayer::kCancel, ScriptedPlayer::kConfirm};
    ScriptedPlayer player;
    StillFloorView untouchable({"############", "#B..@......#", "############"});
    untouchable.shown_ = {{{1, 1}, 13}};
    EXPECT_EQ(CommandKeys(player, untouchable), Keys{ScriptedPlayer::kLeft}) << "beside her post while she holds it";
    StillFloorView away({"############", "#...@.....B#", "############"});
    away.turn_ = untouchable.turn_;
    EXPECT_EQ(CommandKeys(player, away), Keys{ScriptedPlayer::kLeft}) << "back to the post, not after her";
    StillFloorView held({"############", "#@.....B...#", "############"});
    held.turn_ = away.turn_;
    EXPECT_EQ(CommandKeys(player, held), rest) << "on the post it waits for her";
    held.conditions_ = {13};
    EXPECT_EQ(CommandKeys(player, held), Keys{ScriptedPlayer::kRight}) << "protected: after her";
    held.conditions_ = {};
    StillFloorView near({"############", "#@..B......#", "############"});
    near.turn_ = held.turn_;
    EXPECT_EQ(CommandKeys(player, near), Keys{ScriptedPlayer::kRight}) << "three cells off: met";
    ScriptedPlayer stranger;
    StillFloorView unseen({"############", "#@.....B...#", "############"});
    EXPECT_EQ(CommandKeys(stranger, unseen), Keys{ScriptedPlayer::kRight}) << "no post seen: after her";
}

TEST(ScriptedPlayer, StruckFromAfarByTheBossGoesAfterHerHoweverHurt)
{
    // Hurt below half, the leader waits for the boss; struck from afar, waiting is no safer.
    const Keys rest = {ScriptedPlayer::kCancel, ScriptedPlayer::kConfirm};
    StillFloorView fight({"#########", "#B.....@#", "#########"});
    fight.hp_ = 8;
    ScriptedPlayer player;
    EXPECT_EQ(CommandKeys(player, fight), rest) << "not struck since the last look: it waits";
    fight.hp_ = 6;
    EXPECT_EQ(CommandKeys(player, fight), Keys{ScriptedPlayer::kLeft}) << "struck from afar: after her";
}

TEST(ScriptedPlayer, GoesOnWithoutItemsOnAFloorWhoseItemPanelIsShut)
{
    // Hurt with a tea in the pack, on a floor whose story shuts the cross menu's item panel:
    // the player gives up reaching for it and goes on, turn after turn.
    ScriptedPlayer player;
    std::vector<IFloorView::ItemLine> pack{{Drug, 0}};
    PickUpWithPack(player, pack, 3);
    StillFloorView shut({"#######", "#.....#", "#...@.#", "#.....#", "#######"});
    shut.turn_ = 10;
    shut.hp_ = 5;
    EXPECT_TRUE(PlayWithPack(player, shut, pack, 3, 20, true).empty());
    EXPECT_EQ(shut.turn_, 20);
}

TEST(ScriptedPlayer, DrinksTheDrugOfNoHarmBeforeABlowWhoseTurnsItKnows)
{
    // The ice fairy's freeze strikes the whole floor on every thirtieth turn, the hall's first
    // among them: unharmed, the player drinks on such a turn (its command comes before her
    // blow), and only with her in sight.
    struct Case {
        const char* what;
        std::int32_t turn;
        std::int32_t bossKind;
        std::size_t drunk;
    };
    const Case cases[] = {
        {"the hall's first turn", 0, 84, 1},
        {"the thirtieth", 30, 84, 1},
        {"a turn before it", 29, 84, 0},
        {"another boss in sight", 30, 85, 0},
        // The goddess's rain falls on nearly every turn she reaches: protection is kept up.
        {"the goddess in sight, any turn", 7, 86, 1},
    };
    for (const Case& c : cases) {
        ScriptedPlayer player;
        std::vector<IFloorView::ItemLine> pack{{Drug, 8}, {Drug, 8}};
        PickUpWithPack(player, pack, 3);
        StillFloorView hall({"#######", "#..B..#", "#.....#", "#..@..#", "#######"});
        hall.floor_ = 2;
        hall.turn_ = c.turn;
        hall.hp_ = hall.maxHp_ = 150; // stronger than any one fixed blow
        hall.kinds_.characters = {c.bossKind};
        EXPECT_EQ(PlayWithPack(player, hall, pack, 3, c.turn + 1).size(), c.drunk) << c.what;
    }
}

TEST(ScriptedPlayer, DrinksAThawedTeaOfItsOwnWhenHurtNeverAFrozenOneNorAShopsUnpaid)
{
    // A freeze left the pack's drugs frozen, as their marks show: hurt, the player does not
    // reach for a frozen tea (it cannot be drunk; trying takes no turn, and would be tried
    // again and again), and of a frozen and a thawed one it drinks the thawed. A shop's tea
    // carried unpaid, its price tag shown, it leaves as it is (drunk, it would go on the bill).
    using Line = IFloorView::ItemLine;
    Line frozenTea{Drug, 0};
    frozenTea.frozen = true;
    Line unpaidTea{Drug, 0};
    unpaidTea.unpaid = true;
    struct Case {
        const char* what;
        std::vector<Line> pack;
        std::size_t drunk;
    };
    const Case cases[] = {
        {"only a frozen tea: none", {frozenTea, {Drug, 4, false, true, 0, 0, 0, 0, true}}, 0},
        {"a frozen and a thawed tea: the thawed", {frozenTea, {Drug, 0}}, 1},
        {"only an unpaid tea: none", {unpaidTea, {Weapon, 1}}, 0},
        {"an unpaid tea and one of its own: its own", {unpaidTea, {Drug, 0}}, 1},
    };
    for (const Case& c : cases) {
        ScriptedPlayer player;
        std::vector<Line> pack = c.pack;
        PickUpWithPack(player, pack, 3);
        StillFloorView hurt({"#######", "#.....#", "#...@.#", "#.....#", "#######"});
        hurt.turn_ = 10;
        hurt.hp_ = 5;
        const std::vector<Line> chosen = PlayWithPack(player, hurt, pack, 3, 20);
        ASSERT_EQ(chosen.size(), c.drunk) << c.what;
        for (const Line& line : chosen)
            EXPECT_FALSE(line.frozen || line.unpaid) << c.what;
        EXPECT_EQ(hurt.turn_, 20) << c.what << ": the turns go on";
    }
}

TEST(ScriptedPlayer, LetsGoADrinkTheItemScreenDoesNotOfferAndReachesForNoItemAgainThatTurn)
{
    // Whatever the reason the screen gives no drink for the tea, the hurt player cancels,
    // rests instead, and tries again a turn later: the turns go on.
    using Line = IFloorView::ItemLine;
    constexpr std::int32_t kEat = 2; // the one command the screen offers
    ScriptedPlayer player;
    std::vector<Line> pack{{Drug, 0}};
    PickUpWithPack(player, pack, kEat);
    StillFloorView hurt({"#######", "#.....#", "#...@.#", "#.....#", "#######"});
    hurt.turn_ = 10;
    hurt.hp_ = 5;
    EXPECT_TRUE(PlayWithPack(player, hurt, pack, kEat, 14).empty()) << "only eating is offered";
    EXPECT_EQ(hurt.turn_, 14) << "the turns go on";
}

TEST(ScriptedPlayer, LeftAllButFelledByOneHeavyBlowDrinksTheDrugOfNoHarmBeforeATea)
{
    // Most of its hit points gone in one turn, by an enemy about or one out of sight, or worn down
    // by two beside it: the drug of no harm keeps the next blows off; the same hit points lost
    // little by little to one enemy call for the tea.
    using Line = IFloorView::ItemLine;
    struct Case {
        const char* what;
        std::int32_t hpBefore, hpAfter;
        std::int32_t drunk;
        std::vector<std::string> rows;
    };
    const std::vector<std::string> enemyBeside{"#######", "#.....#", "#...@.#", "#....E#", "#######"};
    const std::vector<std::string> twoBeside{"#######", "#.....#", "#...@E#", "#....E#", "#######"};
    const Case cases[] = {{"one heavy blow", 20, 2, 8, enemyBeside},
                          {"worn down", 6, 2, 0, enemyBeside},
                          {"worn down by two, no blow heavy", 11, 5, 8, twoBeside},
                          {"hurt among two, not yet worn down", 11, 7, 0, twoBeside},
                          {"one heavy blow from out of sight", 20, 2, 8, {"#######", "#.....#", "#...@.#", "#.....#", "#######"}}};
    for (const Case& c : cases) {
        ScriptedPlayer player;
        std::vector<Line> pack{{Drug, 0}, {Drug, 8}};
        PickUpWithPack(player, pack, 3);
        const std::vector<std::string>& rows = c.rows;
        StillFloorView before(rows);
        before.turn_ = 10;
        before.hp_ = c.hpBefore;
        NextCommand(player, before);
        StillFloorView hurt(rows);
        hurt.turn_ = before.turn_;
        hurt.hp_ = c.hpAfter;
        const std::vector<Line> chosen = PlayWithPack(player, hurt, pack, 3, hurt.turn_ + 1);
        ASSERT_EQ(chosen.size(), 1u) << c.what;
        EXPECT_EQ(chosen.front().kind, c.drunk) << c.what;
    }
}

TEST(ScriptedPlayer, ACrowdedPackPutsDownASurplusOfAKindButKeepsOneOfEachCardAHallAsksFor)
{
    using Line = IFloorView::ItemLine;
    struct Case {
        const char* what;
        std::vector<Line> pack;
        std::optional<Line> putDown;
    };
    // Sixteen loose things crowd the pack (one put down, it is no longer crowded); two of a
    // food or drug are kept. Twenty fill it: one of each is kept, and room is made first.
    const auto fill = [](std::vector<Line> lines, std::size_t to) {
        while (lines.size() < to)
            lines.push_back({Food, static_cast<std::int32_t>(10 + lines.size())});
        return lines;
    };
    const auto crowded = [&](std::vector<Line> lines) { return fill(lines, 16); };
    const Case cases[] = {
        {"the miasma's cards stay, the third tea goes",
         crowded({{Card, 38}, {Card, 39}, {Card, 40}, {Drug, 0}, {Drug, 0}, {Drug, 0}}), Line{Drug, 0}},
        {"a card never declared, nor asked for by a hall, goes", crowded({{Card, 38}, {Card, 6}}), Line{Card, 6}},
        {"a card used its own way stays", crowded({{Card, 38}, {Card, 18}, {Card, 19}}), std::nullopt},
        {"two of a kind are not too many", crowded({{Card, 38}, {Drug, 0}, {Drug, 0}}), std::nullopt},
        {"in a full pack they are", fill({{Card, 38}, {Drug, 0}, {Drug, 0}}, 20), Line{Drug, 0}},
        {"a full pack makes room (a second tea) before it declares", fill({{Card, 1}, {Drug, 0}, {Drug, 0}}, 20), Line{Drug, 0}},
        {"a second of a card a hall asks for goes", crowded({{Card, 38}, {Card, 39}, {Card, 39}}), Line{Card, 39}},
        {"every drug of no harm stays, the third tea goes",
         crowded({{Drug, 8}, {Drug, 8}, {Drug, 8}, {Drug, 0}, {Drug, 0}, {Drug, 0}}), Line{Drug, 0}},
        {"fifteen things are not a crowd", {{Card, 5}, {Drug, 0}, {Drug, 0}, {Drug, 0}, {Drug, 0}}, std::nullopt},
        {"a container it puts nothing into stays in a crowded pack", crowded({{Sukima, 0}, {Sukima, 1}}), std::nullopt},
        {"and goes from a full one", fill({{Sukima, 1}, {Sukima, 0}}, 20), Line{Sukima, 0}},
        {"the strengthening one stays even then", fill({{Sukima, 1}, {Sukima, 1}}, 20), std::nullopt},
    };
    for (const Case& c : cases) {
        ScriptedPlayer player;
        std::vector<Line> pack = c.pack, chosen;
        PickUpWithPack(player, pack, 12, &chosen);
        ASSERT_EQ(chosen.size(), c.putDown ? 1u : 0u) << c.what;
        if (c.putDown) {
            EXPECT_EQ(chosen[0], *c.putDown) << c.what;
        }
    }
}

TEST(ScriptedPlayer, ComesBackForAThingAFullPackLeftOnceItHasMadeRoom)
{
    // The pack is full as the leader comes onto a thing, which stays where it lies. Looking
    // through the pack, the leader puts down a third tea, steps off and comes back onto the
    // thing; with nothing in the pack to put down it goes on exploring.
    using Line = IFloorView::ItemLine;
    constexpr std::int32_t kPutDown = 12;
    const auto full = [](std::vector<Line> lines) {
        while (lines.size() < 20)
            lines.push_back({Food, static_cast<std::int32_t>(10 + lines.size())});
        return lines;
    };
    struct Case {
        const char* what;
        std::vector<Line> pack;
        int backKey;
    };
    const Case cases[] = {
        {"room made", full({{Drug, 0}, {Drug, 0}, {Drug, 0}}), ScriptedPlayer::kLeft},
        {"still full", full({}), ScriptedPlayer::kRight},
    };
    for (const Case& c : cases) {
        ScriptedPlayer player;
        std::vector<Line> pack = c.pack;
        StillFloorView before({"#########", "#..@i..?#", "#########"});
        PlayWithPack(player, before, pack, kPutDown, 2);
        StillFloorView onIt({"#########", "#...I..?#", "#########"});
        onIt.turn_ = before.turn_;
        PlayWithPack(player, onIt, pack, kPutDown, onIt.turn_ + 2); // the look through the pack, the step off
        EXPECT_EQ(pack.size(), c.pack.size() - (c.backKey == ScriptedPlayer::kLeft ? 1u : 0u)) << c.what;
        StillFloorView off({"#########", "#...i@.?#", "#########"});
        off.turn_ = onIt.turn_;
        EXPECT_EQ(NextCommand(player, off).first, Keys{c.backKey}) << c.what;
    }
}

TEST(ScriptedPlayer, HemmedInOnABossesMarksStrikesItsWayOffThroughTheKinOnTheWay)
{
    // Every cell off the marks lies past her kin: the one on the way out is struck, not the
    // first one the leader would face.
    StillFloorView view({"#######", "###M###", "#**&M.#", "#######"});
    ScriptedPlayer player;
    EXPECT_EQ(CommandKeys(player, view), (Keys{ScriptedPlayer::kTurn, ScriptedPlayer::kRight}));
}

TEST(ScriptedPlayer, KeepsOutOfTheGuardsKnownBeamFromHerPostAndBearsHerLaterCannonsUnderTheDrug)
{
    // Her post is where she first shows untouchable; the beam she fires from it runs east three
    // rows either side, and she marks it first there.
    constexpr std::int32_t invincible = 13, guard = 82;
    const Keys rest = {ScriptedPlayer::kCancel, ScriptedPlayer::kConfirm};
    {
        StillFloorView post({"##########", "#........#", "#........#", "#........#", "#B.......#", "#........#",
                             "#........#", "#.....@..#", "#........#", "##########"});
        post.shown_ = {{{1, 4}, invincible}};
        post.conditions_ = {invincible}; // no drug keeps the beam off
        post.kinds_.characters = {guard};
        ScriptedPlayer player;
        std::vector<IFloorView::ItemLine> none;
        PickUpWithPack(player, none, 3);
        post.turn_ = 10;
        const Keys keys = CommandKeys(player, post);
        EXPECT_TRUE(std::find(keys.begin(), keys.end(), ScriptedPlayer::kDown) != keys.end())
            << "unmarked yet, the beam's path is left for the row below it";
        ScriptedPlayer stranger;
        post.kinds_.characters = {};
        EXPECT_EQ(CommandKeys(stranger, post), rest) << "no beam known: it waits for her where it stands";
    }
    // West of her post, off the beam: the beam's marks, then the bombs' on the leader.
    ScriptedPlayer player;
    std::vector<IFloorView::ItemLine> none;
    PickUpWithPack(player, none, 3);
    StillFloorView beam({"#########", "#....B**#", "#.......#", "#.@.....#", "#########"});
    beam.shown_ = {{{5, 1}, invincible}};
    beam.kinds_.characters = {guard};
    beam.conditions_ = {invincible};
    beam.turn_ = 10;
    EXPECT_EQ(CommandKeys(player, beam), rest) << "protected, off the beam: it waits";
    StillFloorView between({"#########", "#....B..#", "#.......#", "#.@.....#", "#########"});
    between.shown_ = beam.shown_;
    between.kinds_ = beam.kinds_;
    between.conditions_ = beam.conditions_;
    between.turn_ = beam.turn_;
    EXPECT_EQ(CommandKeys(player, between), rest);
    StillFloorView bombs({"#########", "#....B..#", "#.***...#", "#.*&*...#", "#########"});
    bombs.shown_ = beam.shown_;
    bombs.kinds_ = beam.kinds_;
    bombs.conditions_ = beam.conditions_;
    bombs.turn_ = between.turn_;
    EXPECT_EQ(CommandKeys(player, bombs), rest) << "her later marks the drug keeps off: it stays";
    bombs.conditions_ = {};
    EXPECT_NE(CommandKeys(player, bombs), rest) << "unprotected with nothing to drink: it leaves them";
}

TEST(ScriptedPlayer, AgainstTheGuardKeepsItsDrugsForHerCrowdAndTheLastForHerCannons)
{
    constexpr std::int32_t invincible = 13, guard = 82;
    ScriptedPlayer player;
    std::vector<IFloorView::ItemLine> pack{{Drug, 8}, {Drug, 8}, {Drug, 10}};
    PickUpWithPack(player, pack, 3);
    StillFloorView armoured({"#########", "#B......#", "#...@...#", "#E......#", "#########"});
    armoured.kinds_.characters = {guard};
    armoured.turn_ = 10;
    armoured.hp_ = armoured.maxHp_ = 150;
    EXPECT_TRUE(PlayWithPack(player, armoured, pack, 3, armoured.turn_ + 1).empty());
    armoured.hp_ = 148;
    EXPECT_TRUE(PlayWithPack(player, armoured, pack, 3, armoured.turn_ + 2).empty()) << "harmed before her crowd: kept";
    StillFloorView crowd({"#########", "#..EEE.B#", "#..E@E..#", "#E.EEE..#", "#########"});
    crowd.kinds_ = armoured.kinds_;
    crowd.turn_ = armoured.turn_;
    crowd.hp_ = 140;
    crowd.maxHp_ = 150;
    const auto drunk = PlayWithPack(player, crowd, pack, 3, crowd.turn_ + 2);
    ASSERT_FALSE(drunk.empty()) << "her crowd come and harming: drunk";
    EXPECT_EQ(drunk[0], (IFloorView::ItemLine{Drug, 8}));
    crowd.conditions_ = {};
    crowd.hp_ = 120;
    for (const IFloorView::ItemLine& line : PlayWithPack(player, crowd, pack, 3, crowd.turn_ + 3))
        EXPECT_NE(line, (IFloorView::ItemLine{Drug, 8})) << "stripped while she roams: the last kept";
    crowd.shown_ = {{{7, 1}, invincible}};
    const auto atPost = PlayWithPack(player, crowd, pack, 3, crowd.turn_ + 1);
    ASSERT_EQ(atPost.size(), 1u) << "untouchable at her post: the last drunk for her cannons";
    EXPECT_EQ(atPost[0], (IFloorView::ItemLine{Drug, 8}));
}

TEST(ScriptedPlayer, NearlyFelledInABossFightDrinksTheStrongTeaOnlyWhenItsWholeHealIsOfUse)
{
    const struct {
        std::int32_t hp, maxHp, kind;
    } cases[] = {{40, 150, 1}, {15, 60, 0}};
    for (const auto& c : cases) {
        ScriptedPlayer player;
        std::vector<IFloorView::ItemLine> pack{{Drug, 0}, {Drug, 1}};
        PickUpWithPack(player, pack, 3);
        StillFloorView fight({"#######", "#.....#", "#..B@.#", "#.....#", "#######"});
        fight.turn_ = 10;
        fight.maxHp_ = c.maxHp;
        fight.hp_ = c.maxHp - 1;
        PlayWithPack(player, fight, pack, 3, fight.turn_ + 1); // harmed: the fight is on
        fight.hp_ = c.hp;
        const auto drunk = PlayWithPack(player, fight, pack, 3, fight.turn_ + 1);
        ASSERT_EQ(drunk.size(), 1u) << c.maxHp;
        EXPECT_EQ(drunk[0], (IFloorView::ItemLine{Drug, c.kind})) << c.maxHp;
    }
}

TEST(ScriptedPlayer, LooksThroughItsPackOnMeetingTheGuardBeforeAnythingElse)
{
    StillFloorView view({"######", "#B.@.#", "######"});
    view.kinds_.characters = {82};
    EXPECT_EQ(FirstKeys(view), Keys{ScriptedPlayer::kMenu});
    view.kinds_.characters = {};
    EXPECT_NE(FirstKeys(view), Keys{ScriptedPlayer::kMenu}) << "another boss: as it stands";
}

TEST(ScriptedPlayer, GoingAfterTheBossWhoThenLeavesItsSightGoesOnTowardsWhereSheWas)
{
    // Gone after, she is remembered where she was last seen, whatever the leader did then.
    ScriptedPlayer player;
    StillFloorView seen({"###########", "#B.....@..#", "###########"});
    EXPECT_EQ(CommandKeys(player, seen), Keys{ScriptedPlayer::kLeft}) << "whole: after her";
    StillFloorView gone({"###########", "#.....@...#", "###########"});
    gone.turn_ = seen.turn_;
    EXPECT_EQ(CommandKeys(player, gone), Keys{ScriptedPlayer::kLeft}) << "towards where she was last seen";
}

} // namespace

TEST(ScriptedPlayer, CarryingTheWaterwayCardLeavesAnExploredFloorFromTheWatersEdge)
{
    // The floor explored, its stairs beside the leader: with the card it goes to the water and
    // declares it at the edge; without, it takes the stairs.
    ScriptedPlayer player;
    std::vector<IFloorView::ItemLine> pack{{Card, 18}};
    PickUpWithPack(player, pack, 4);
    StillFloorView lake({"########", "#~~..@S#", "########"});
    EXPECT_EQ(NextCommand(player, lake).first, Keys{ScriptedPlayer::kLeft}) << "towards the water";
    StillFloorView edge({"########", "#~~@..S#", "########"});
    edge.turn_ = lake.turn_;
    const std::vector<IFloorView::ItemLine> declared = PlayWithPack(player, edge, pack, 4, edge.turn_ + 3);
    EXPECT_EQ(declared, (std::vector<IFloorView::ItemLine>{{Card, 18}})) << "declared at the edge";
    StillFloorView stairs({"########", "#~~..@S#", "########"});
    ScriptedPlayer without;
    EXPECT_EQ(NextCommand(without, stairs).first, Keys{ScriptedPlayer::kRight}) << "no card: the stairs";
    // A route's last floor has no floor after it for the water to take the party to.
    ScriptedPlayer last;
    std::vector<IFloorView::ItemLine> kept{{Card, 18}};
    PickUpWithPack(last, kept, 4);
    StillFloorView home({"########", "#~~..@S#", "########"});
    home.floor_ = 5;
    EXPECT_EQ(NextCommand(last, home).first, Keys{ScriptedPlayer::kRight}) << "the last floor: the stairs";
}

TEST(ScriptedPlayer, ThrowsTheEradicationCardAtAnEnemyInLine)
{
    // Turned to face the enemy, the leader opens its pack to throw; without the card it goes
    // to meet it.
    const Keys turnLeft = {ScriptedPlayer::kTurn, ScriptedPlayer::kLeft};
    ScriptedPlayer player;
    std::vector<IFloorView::ItemLine> pack{{Card, 19}};
    PickUpWithPack(player, pack, 9);
    StillFloorView line({"########", "#E...@.#", "########"});
    line.turn_ = 10;
    EXPECT_EQ(CommandKeys(player, line), turnLeft) << "turned to throw";
    StillFloorView walk({"########", "#E...@.#", "########"});
    ScriptedPlayer without;
    EXPECT_EQ(CommandKeys(without, walk), Keys{ScriptedPlayer::kLeft}) << "no card: a step towards it";
    // A shopkeeper in the line would take the throw (and turn on the party): none is thrown.
    StillFloorView keeper({"########", "#E...@.#", "########"});
    keeper.turn_ = line.turn_;
    keeper.characters_ = {{{3, 1}, static_cast<std::int32_t>(eActorType::Rinnosuke), false}};
    EXPECT_NE(CommandKeys(player, keeper), turnLeft) << "a keeper in the way";
}

TEST(ScriptedPlayer, ComesBackOntoAFoundTrapAFewTimesForItSpringsOnlyEveryOtherTime)
{
    ScriptedPlayer player;
    for (int arrival = 1; arrival <= 5; ++arrival) {
        StillFloorView beside({"######", "#t@.S#", "######"});
        beside.turn_ = 2 * arrival;
        EXPECT_EQ(NextCommand(player, beside).first, Keys{ScriptedPlayer::kLeft}) << "onto it, time " << arrival;
        StillFloorView on({"######", "#T..S#", "######"});
        on.turn_ = 2 * arrival + 1;
        EXPECT_EQ(NextCommand(player, on).first, Keys{ScriptedPlayer::kRight}) << "off it, time " << arrival;
    }
    StillFloorView beside({"######", "#t@.S#", "######"});
    beside.turn_ = 12;
    EXPECT_EQ(NextCommand(player, beside).first, Keys{ScriptedPlayer::kRight}) << "five times are enough: the stairs";
    // The map keeps a found trap: seen while the leader went to meet an enemy, it is come back
    // to once the enemy is gone, out of sight as it is then.
    ScriptedPlayer keeps;
    StillFloorView met({"##########", "#t...@.E.S", "##########"});
    EXPECT_EQ(NextCommand(keeps, met).first, Keys{ScriptedPlayer::kRight}) << "to meet the enemy first";
    StillFloorView gone({"##########", "#.....@..S", "##########"});
    gone.turn_ = met.turn_ + 1;
    EXPECT_EQ(NextCommand(keeps, gone).first, Keys{ScriptedPlayer::kLeft}) << "back to the trap the map keeps";
    // The land mine and the trap that sells a carried thing, once known, are not asked for again.
    for (const std::int32_t kind : {0, 14}) {
        ScriptedPlayer once;
        StillFloorView onto({"######", "#t@.S#", "######"});
        NextCommand(once, onto);
        StillFloorView caller({"######", "#T..S#", "######"});
        caller.turn_ = onto.turn_;
        caller.kinds_.trapUnderLeader = kind;
        NextCommand(once, caller);
        StillFloorView again({"######", "#t@.S#", "######"});
        again.turn_ = caller.turn_;
        EXPECT_EQ(NextCommand(once, again).first, Keys{ScriptedPlayer::kRight}) << "trap " << kind << ": the stairs";
    }
    // The fire (up to 10 a time), once known, is come back onto only with hit points to spare.
    for (const auto& [hp, back] : {std::pair{15, false}, std::pair{30, true}}) {
        ScriptedPlayer burnt;
        StillFloorView onto({"######", "#t@.S#", "######"});
        onto.hp_ = onto.maxHp_ = hp;
        NextCommand(burnt, onto);
        StillFloorView on({"######", "#T..S#", "######"});
        on.turn_ = onto.turn_;
        on.hp_ = on.maxHp_ = hp;
        on.kinds_.trapUnderLeader = 15;
        NextCommand(burnt, on);
        StillFloorView again({"######", "#t@.S#", "######"});
        again.turn_ = on.turn_;
        again.hp_ = again.maxHp_ = hp;
        EXPECT_EQ(NextCommand(burnt, again).first, Keys{back ? ScriptedPlayer::kLeft : ScriptedPlayer::kRight}) << hp << " HP";
    }
    // Too hurt to come onto a found trap, with nothing else to explore and no enemy in sight, the
    // leader rests before it takes the stairs.
    ScriptedPlayer hurt;
    StillFloorView low({"######", "#t@.S#", "######"});
    low.hp_ = 12;
    EXPECT_EQ(NextCommand(hurt, low).first, (Keys{ScriptedPlayer::kCancel, ScriptedPlayer::kConfirm})) << "hurt: a rest";
    // With the taboo among the traps in sight, none is stepped on.
    ScriptedPlayer wary;
    StillFloorView taboo({"######", "#t@.S#", "######"});
    taboo.kinds_.traps = {20};
    EXPECT_EQ(NextCommand(wary, taboo).first, Keys{ScriptedPlayer::kRight}) << "the taboo in sight: the stairs";
    // A leader of the last roads outlasts the Flandres the taboo calls: it steps on it.
    ScriptedPlayer strong;
    StillFloorView outlasted({"######", "#t@.S#", "######"});
    outlasted.kinds_.traps = {20};
    outlasted.hp_ = outlasted.maxHp_ = 150;
    EXPECT_EQ(NextCommand(strong, outlasted).first, Keys{ScriptedPlayer::kLeft}) << "the taboo, outlasted: onto it";
}

TEST(ScriptedPlayer, DeclaresAPartnersCardRoundHerOnlyWithAnEnemyInItsReachAndTheLeaderAbleToTakeIt)
{
    // The barrier strikes only the enemies beside her; the dragon ring everyone within three
    // steps, both ways counted (170, halved with each step: a whole leader stands only at its
    // edge, of 55 HP or more); the rain a few cells within three steps (a whole leader two
    // steps off takes it).
    constexpr std::int32_t kReimuKind = static_cast<std::int32_t>(eActorType::Reimu);
    constexpr std::int32_t kSuwakoKind = static_cast<std::int32_t>(eActorType::Suwako);
    struct Case {
        const char* what;
        std::int32_t card, partner;
        std::vector<std::string> rows;
        std::int32_t hp, maxHp;
        bool declared;
    };
    const Case cases[] = {
        {"the barrier, an enemy beside her and the leader too", 30, kReimuKind, {"#######", "#.....#", "#@rE..#", "#.....#", "#######"}, 50, 100, true},
        {"the barrier, the enemy a step off", 30, kReimuKind, {"#######", "#.....#", "#@r.E.#", "#.....#", "#######"}, 100, 100, false},
        {"the ring, the leader beside her", 32, kReimuKind, {"#######", "#.....#", "#@rE..#", "#.....#", "#######"}, 100, 100, false},
        {"the ring, the leader two steps off, whole", 32, kReimuKind, {"#######", "#.....#", "#@.rE.#", "#.....#", "#######"}, 100, 100, false},
        {"the ring, the leader out of its reach", 32, kReimuKind, {"########", "#......#", "#@...rE#", "#......#", "########"}, 50, 50, true},
        {"the ring, the leader at its edge, whole", 32, kReimuKind, {"#######", "#.....#", "#@..rE#", "#.....#", "#######"}, 100, 100, true},
        {"the ring, the leader at its edge, of few hit points", 32, kReimuKind, {"#######", "#.....#", "#@..rE#", "#.....#", "#######"}, 50, 50, false},
        {"the ring, the leader out of its reach on the slant", 32, kReimuKind, {"#######", "#@....#", "#.....#", "#..rE.#", "#######"}, 50, 50, true},
        {"the rain, the leader two steps off, whole", 28, kSuwakoKind, {"#######", "#.....#", "#@.rE.#", "#.....#", "#######"}, 100, 100, true},
        {"the rain, the leader two steps off, hurt", 28, kSuwakoKind, {"#######", "#.....#", "#@.rE.#", "#.....#", "#######"}, 80, 100, false},
        {"the rain, the leader two steps off, whole but of few hit points", 28, kSuwakoKind, {"#######", "#.....#", "#@.rE.#", "#.....#", "#######"}, 15, 15, false},
    };
    for (const Case& c : cases) {
        ScriptedPlayer player;
        std::vector<IFloorView::ItemLine> pack{{Card, c.card}};
        PickUpWithPack(player, pack, 4);
        std::vector<std::string> rows = c.rows;
        IFloorView::Cell her{};
        for (std::int32_t y = 0; y < static_cast<std::int32_t>(rows.size()); ++y)
            if (const auto x = rows[static_cast<std::size_t>(y)].find('r'); x != std::string::npos) {
                her = {static_cast<std::int32_t>(x), y};
                rows[static_cast<std::size_t>(y)][x] = '.';
            }
        StillFloorView room(rows);
        room.turn_ = 10;
        room.hp_ = c.hp;
        room.maxHp_ = c.maxHp;
        room.characters_ = {{her, c.partner, true}};
        const auto declared = PlayWithPack(player, room, pack, 4, room.turn_ + 1);
        EXPECT_EQ(!declared.empty(), c.declared) << c.what;
    }
}

/// Plays frames as the game answers the cross menu, its left panel and the head-up display's
/// tactic quick-select (a key counts as it goes down), until the quick-select has taken a
/// tactic for each partner and closed; the panels then show them. False when it never did.
bool PlayTacticSelect(ScriptedPlayer& player, StillFloorView& view)
{
    // The quick-select's keys, by partner slot and tactic (follow, fight back, run away, wait).
    const Keys tacticKeys[2] = {{ScriptedPlayer::kUp, ScriptedPlayer::kLeft, ScriptedPlayer::kRight, ScriptedPlayer::kDown},
                                {ScriptedPlayer::kMenu, ScriptedPlayer::kTurn, ScriptedPlayer::kConfirm, ScriptedPlayer::kCancel}};
    constexpr std::int32_t kPartnerCross = 7;
    Keys held;
    std::vector<bool> done(view.panels_.size());
    for (int frame = 0; frame < 600; ++frame) {
        const Keys keys = player.NextKeys(&view);
        const auto down = [&](int key) { return std::find(keys.begin(), keys.end(), key) != keys.end(); };
        const auto pressed = [&](int key) { return down(key) && std::find(held.begin(), held.end(), key) == held.end(); };
        if (view.tacticSelect_) {
            for (std::size_t slot = 0; slot < view.panels_.size() && slot < 2; ++slot)
                for (std::int32_t tactic = 0; tactic < 4; ++tactic)
                    if (pressed(tacticKeys[slot][static_cast<std::size_t>(tactic)])) {
                        view.panels_[slot].tactic = tactic;
                        done[slot] = true;
                    }
            if (std::all_of(done.begin(), done.end(), [](bool d) { return d; })) {
                view.tacticSelect_ = false;
                return true;
            }
        } else if (view.openMenu_ < 0 && down(ScriptedPlayer::kMenu)) {
            view.openMenu_ = 0;
        } else if (view.openMenu_ >= 0 && !down(ScriptedPlayer::kMenu)) {
            view.openMenu_ = -1; // the menus show while their button is held
        } else if (view.openMenu_ == 0 && pressed(ScriptedPlayer::kLeft)) {
            view.openMenu_ = kPartnerCross;
        } else if (view.openMenu_ == kPartnerCross && pressed(ScriptedPlayer::kLeft)) {
            view.openMenu_ = -1;
            view.tacticSelect_ = true;
        }
        held = keys;
    }
    return false;
}

TEST(ScriptedPlayer, TellsThePartnerToWaitForWhatSheLetsLooseRoundHerStepsBackAndCallsHerToFollowAgain)
{
    // The dragon ring strikes the party too, and so does the frog goddess's rain, and the party
    // walks close about them: she is told to wait (the second partner's slot here), the leader
    // steps back from her and the enemy, lets the card loose once the enemy has come within its
    // reach with the party out of it, and then tells her to follow again.
    constexpr std::int32_t kReimuKind = static_cast<std::int32_t>(eActorType::Reimu);
    constexpr std::int32_t kSuwakoKind = static_cast<std::int32_t>(eActorType::Suwako);
    constexpr std::int32_t kRiduziKind = static_cast<std::int32_t>(eActorType::Riduzi);
    for (const auto& [kind, card] : {std::pair{kReimuKind, 32}, std::pair{kSuwakoKind, 28}}) {
        ScriptedPlayer player;
        std::vector<IFloorView::ItemLine> pack{{Card, card}};
        PickUpWithPack(player, pack, 4);
        const auto party = [&](StillFloorView& view, IFloorView::Cell her, IFloorView::Cell riduzi, std::int32_t herTactic) {
            view.turn_ = 10;
            view.hp_ = view.maxHp_ = 40;
            view.partnersHp_ = {30, 30};
            view.panels_ = {{kRiduziKind, 0}, {kind, herTactic}};
            view.characters_ = {{her, kind, true}, {riduzi, kRiduziKind, true}};
        };
        StillFloorView together({"##############", "#............#", "#............#", "#.....@r....E#", "#............#", "##############"});
        party(together, {7, 3}, {6, 4}, 0);
        ASSERT_TRUE(PlayTacticSelect(player, together)) << "the quick-select was never worked through, card " << card;
        EXPECT_EQ(together.panels_[1].tactic, 3) << "she waits, card " << card;
        EXPECT_EQ(together.panels_[0].tactic, 0) << "the other partner follows, card " << card;
        const Keys back = CommandKeys(player, together);
        EXPECT_NE(std::find(back.begin(), back.end(), ScriptedPlayer::kLeft), back.end())
            << "a step back, away from her and the enemy, card " << card;

        StillFloorView apart({"##############", "#............#", "#............#", "#.@....r.E...#", "#............#", "##############"});
        party(apart, {7, 3}, {2, 4}, 3);
        EXPECT_FALSE(PlayWithPack(player, apart, pack, 4, apart.turn_ + 1).empty())
            << "the enemy in its reach, the party out of it, card " << card;

        StillFloorView after({"##############", "#............#", "#............#", "#.@....r.E...#", "#............#", "##############"});
        party(after, {7, 3}, {2, 4}, 3);
        after.turn_ = 12;
        ASSERT_TRUE(PlayTacticSelect(player, after)) << "once the card is let loose, card " << card;
        EXPECT_EQ(after.panels_[1].tactic, 0) << "she follows again, card " << card;
    }
}

TEST(ScriptedPlayer, TellsTheMagicianToWaitForHerLaserOnlyWhereNoShopsKeeperCanStandInItsWay)
{
    // Her laser strikes whoever stands in her line, and the party walks close about her: she is
    // told to wait, so that the enemies come to her, but only on a floor explored with no shop
    // seen (the beam flies on through walls to the floor's edge).
    constexpr std::int32_t kReimuKind = static_cast<std::int32_t>(eActorType::Reimu);
    constexpr std::int32_t kRiduziKind = static_cast<std::int32_t>(eActorType::Riduzi);
    const std::vector<std::string> rows{"##############", "#............#", "#............#", "#.....@r....E#", "#............#",
                                        "##############"};
    for (const bool explored : {true, false}) {
        ScriptedPlayer player;
        std::vector<IFloorView::ItemLine> pack{{Card, 34}};
        PickUpWithPack(player, pack, 4);
        if (explored) {
            std::vector<std::string> calmRows = rows;
            calmRows[3] = "#.....@r.....#";
            StillFloorView calm(calmRows);
            calm.turn_ = 5;
            PlayWithPack(player, calm, pack, 4, calm.turn_ + 1);
        }
        std::vector<std::string> shown = rows;
        if (!explored)
            shown[1] = "#????????????#"; // a corner of the floor not yet seen
        StillFloorView together(shown);
        together.turn_ = 10;
        together.hp_ = together.maxHp_ = 40;
        together.partnersHp_ = {30, 30};
        together.panels_ = {{kReimuKind, 0}, {kRiduziKind, 0}};
        together.characters_ = {{{7, 3}, kRiduziKind, true, 6}, {{6, 4}, kReimuKind, true}};
        if (explored) {
            ASSERT_TRUE(PlayTacticSelect(player, together)) << "the quick-select was never worked through";
            EXPECT_EQ(together.panels_[1].tactic, 3) << "the magician waits";
            EXPECT_EQ(together.panels_[0].tactic, 0) << "the shrine maiden follows";
        } else {
            const Keys first = CommandKeys(player, together);
            EXPECT_EQ(std::find(first.begin(), first.end(), ScriptedPlayer::kMenu), first.end())
                << "not yet explored: on with the look round";
        }
    }
}

TEST(ScriptedPlayer, WithALaserNotYetLetLooseWaitsOnAnExploredFloorForEnemiesBeforeTakingTheStairs)
{
    // A look round leaves few enemies in sight, and by the stairs none may come before they are
    // taken: the leader waits a while for them (passing the turn), then goes down.
    constexpr std::int32_t kRiduziKind = static_cast<std::int32_t>(eActorType::Riduzi);
    for (const bool laser : {true, false}) {
        ScriptedPlayer player;
        std::vector<IFloorView::ItemLine> pack{{Card, laser ? 34 : 36}};
        PickUpWithPack(player, pack, 4);
        StillFloorView explored({"#########", "#.......#", "#.r@...S#", "#.......#", "#########"});
        explored.turn_ = 10;
        explored.characters_ = {{{2, 2}, kRiduziKind, true}};
        const Keys first = CommandKeys(player, explored);
        const bool waits = std::find(first.begin(), first.end(), ScriptedPlayer::kCancel) != first.end();
        const bool onwards = std::find(first.begin(), first.end(), ScriptedPlayer::kRight) != first.end();
        EXPECT_EQ(waits, laser) << "it passes the turn only with a laser carried";
        EXPECT_EQ(onwards, !laser) << "else on to the stairs";
    }
}

TEST(ScriptedPlayer, DeclaresAPartnersLaserOnlyWithAnEnemyInItsPathAndTheLeaderOutOfIt)
{
    // The laser flies the way the partner's picture faces, on to the floor's edge through walls
    // and out of sight: a shop's keeper it strikes turns on the party, so it waits for a floor
    // explored with no shop seen.
    struct Case {
        const char* what;
        std::int32_t facing;
        bool explored;
        bool declared;
    };
    const Case cases[] = {
        {"facing the enemy, the leader behind her", 2, true, true},
        {"facing the enemy, the floor not yet explored", 2, false, false},
        {"facing the leader", 6, true, false},
        {"facing away from both", 0, true, false},
    };
    constexpr std::int32_t kRiduziKind = static_cast<std::int32_t>(eActorType::Riduzi);
    // A look round the floor with nothing in sight, the laser in the pack.
    const auto explore = [](ScriptedPlayer& player, std::vector<IFloorView::ItemLine>& pack, std::vector<std::string> rows) {
        for (std::string& row : rows)
            std::replace(row.begin(), row.end(), 'E', '.');
        StillFloorView calm(rows);
        calm.turn_ = 5;
        PlayWithPack(player, calm, pack, 4, calm.turn_ + 1);
    };
    for (const Case& c : cases)
        for (const std::int32_t laser : {33, 34}) {
            ScriptedPlayer player;
            std::vector<IFloorView::ItemLine> pack{{Card, laser}};
            PickUpWithPack(player, pack, 4);
            const std::vector<std::string> rows{"##########", "#........#", "#@......E#", "#........#", "##########"};
            if (c.explored)
                explore(player, pack, rows);
            StillFloorView room(rows);
            room.turn_ = 10;
            room.characters_ = {{{2, 2}, kRiduziKind, true, c.facing}};
            const auto declared = PlayWithPack(player, room, pack, 4, room.turn_ + 1);
            EXPECT_EQ(!declared.empty(), c.declared) << c.what << ", card " << laser;
        }
    // A shop seen well off its band lets it fly before the floor is explored; one near it not.
    for (const auto& [keeperAt, declared] : {std::pair{IFloorView::Cell{8, 7}, true}, std::pair{IFloorView::Cell{8, 4}, false}}) {
        ScriptedPlayer seen;
        std::vector<IFloorView::ItemLine> pack{{Card, 33}};
        PickUpWithPack(seen, pack, 4);
        StillFloorView room({"##########", "#........#", "#@......E#", "#........#", "#........#", "#........#",
                             "#........#", "#........#", "##########"});
        room.turn_ = 10;
        room.characters_ = {{{2, 2}, kRiduziKind, true, 2},
                            {keeperAt, static_cast<std::int32_t>(eActorType::Guard), false}};
        EXPECT_EQ(!PlayWithPack(seen, room, pack, 4, room.turn_ + 1).empty(), declared)
            << "a keeper " << (declared ? "five" : "two") << " rows off the beam";
    }
    // A floor whose arrival line tells of no shop lets it fly before the floor is explored; one
    // that tells of a shop not.
    for (const auto& [line, declared] : {std::pair{"湖の水面が光っている。", true}, std::pair{"湖畔に店が出ているようだ。", false}}) {
        ScriptedPlayer told;
        std::vector<IFloorView::ItemLine> pack{{Card, 33}};
        PickUpWithPack(told, pack, 4);
        const std::vector<std::string> rows{"##########", "#????????#", "#@......E#", "#........#", "##########"};
        StillFloorView arrival(rows);
        arrival.floor_ = 2;
        arrival.story_ = line;
        told.NextKeys(&arrival);
        StillFloorView room(rows);
        room.floor_ = 2;
        room.turn_ = 10;
        room.characters_ = {{{2, 2}, kRiduziKind, true, 2}};
        EXPECT_EQ(!PlayWithPack(told, room, pack, 4, room.turn_ + 1).empty(), declared) << line;
    }
    // A shopkeeper in its path would take the beam and turn on the party.
    ScriptedPlayer player;
    std::vector<IFloorView::ItemLine> pack{{Card, 34}};
    PickUpWithPack(player, pack, 4);
    explore(player, pack, {"##########", "#........#", "#@......E#", "#........#", "##########"});
    StillFloorView shop({"##########", "#........#", "#@......E#", "#........#", "##########"});
    shop.turn_ = 10;
    shop.characters_ = {{{2, 2}, kRiduziKind, true, 2}, {{5, 2}, static_cast<std::int32_t>(eActorType::Rinnosuke), false}};
    EXPECT_TRUE(PlayWithPack(player, shop, pack, 4, shop.turn_ + 1).empty()) << "a keeper in the path";
    // Facing south-east, the widest beam reaches two cells north and west of each cell of its
    // line: the leader level with her or a row above, one step east, stands in it (it felled a
    // leader so); one step north-west of her it does not.
    for (const auto& [leaderRow, declared] : {std::pair{"#..@...#", false}, std::pair{"#@.....#", true}}) {
        ScriptedPlayer widest;
        std::vector<IFloorView::ItemLine> card{{Card, 35}};
        PickUpWithPack(widest, card, 4);
        explore(widest, card, {"########", leaderRow, "#......#", "#......#", "#....E.#", "#......#", "########"});
        StillFloorView diagonal({"########", leaderRow, "#......#", "#......#", "#....E.#", "#......#", "########"});
        diagonal.turn_ = 10;
        diagonal.characters_ = {{{2, 2}, kRiduziKind, true, 3}};
        EXPECT_EQ(!PlayWithPack(widest, diagonal, card, 4, diagonal.turn_ + 1).empty(), declared) << leaderRow;
    }
}

TEST(ScriptedPlayer, DeclaresTheReviveCardOnceAPartnersPanelShowsHerFallen)
{
    for (const bool fallen : {true, false}) {
        ScriptedPlayer player;
        std::vector<IFloorView::ItemLine> pack{{Card, 23}};
        StillFloorView item({"#######", "#.....#", "#..@i.#", "#.....#", "#######"});
        item.partnersHp_ = {fallen ? 0 : 12, 15};
        PlayWithPack(player, item, pack, 4, 2);
        StillFloorView pickedUp({"#######", "#.....#", "#...@.#", "#.....#", "#######"});
        pickedUp.turn_ = item.turn_;
        pickedUp.partnersHp_ = item.partnersHp_;
        const auto declared = PlayWithPack(player, pickedUp, pack, 4, pickedUp.turn_ + 3);
        EXPECT_EQ(!declared.empty(), fallen) << (fallen ? "a partner fallen" : "both standing");
        // Felled in a fight, she is called back while it goes on.
        if (fallen)
            continue;
        StillFloorView fight({"#######", "#.....#", "#...@E#", "#.....#", "#######"});
        fight.turn_ = pickedUp.turn_;
        fight.partnersHp_ = {0, 15};
        EXPECT_FALSE(PlayWithPack(player, fight, pack, 4, fight.turn_ + 3).empty()) << "a partner felled in a fight";
    }
}

TEST(ScriptedPlayer, TakesAKeeperSeenInTheWayToStandThereStillOutOfSight)
{
    // The short way to the unknown runs up past where a keeper stood; a step on, the keeper is
    // out of sight (a dark floor), and the leader keeps to the long way rather than turn back.
    const IFloorView::Character keeper{{3, 2}, static_cast<std::int32_t>(eActorType::Rinnosuke), false};
    ScriptedPlayer player;
    StillFloorView seen({"########", "#?.....#", "###.##.#", "###.##.#", "###@...#", "########"});
    seen.characters_ = {keeper};
    EXPECT_EQ(NextCommand(player, seen).first, Keys{ScriptedPlayer::kRight}) << "the keeper in the way";
    StillFloorView on({"########", "#?.....#", "###.##.#", "###.##.#", "###.@..#", "########"});
    on.turn_ = seen.turn_;
    EXPECT_EQ(NextCommand(player, on).first, Keys{ScriptedPlayer::kRight}) << "out of sight";
}

TEST(ScriptedPlayer, FleeingWhatItCannotFellGoesOnToKnownStairsRatherThanRest)
{
    // Hurt after eight blows in vain, the enemy out of sight: the leader makes for the stairs it
    // knows (what it fled would find it resting); hurt with nothing fled, it rests.
    const Keys rest = {ScriptedPlayer::kCancel, ScriptedPlayer::kConfirm};
    StillFloorView fight({"#######", "#E@..S#", "#######"});
    ScriptedPlayer player;
    for (int blow = 0; blow < 8; ++blow)
        NextCommand(player, fight);
    StillFloorView away({"#######", "#.@..S#", "#######"});
    away.turn_ = fight.turn_;
    away.hp_ = 8;
    EXPECT_EQ(NextCommand(player, away).first, Keys{ScriptedPlayer::kRight}) << "fleeing: the stairs";
    StillFloorView hurt({"#######", "#.@..S#", "#######"});
    hurt.hp_ = 8;
    ScriptedPlayer calm;
    EXPECT_EQ(NextCommand(calm, hurt).first, rest) << "nothing fled: a rest";
}

TEST(ScriptedPlayer, ChoosesAFullContainerAsACardsTarget)
{
    // Only putting something into a container asks for a free place in it: the naming card
    // names a full one (chosen, a container shows its own commands, of which the use is taken).
    ScriptedPlayer player;
    const IFloorView::ItemLine full{Sukima, 1, false, true, 0};
    std::vector<IFloorView::ItemLine> pack{full, {Card, 5}};
    std::vector<IFloorView::ItemLine> chosen, targets;
    PickUpWithPack(player, pack, 4, &chosen, &targets);
    EXPECT_EQ(chosen, (std::vector<IFloorView::ItemLine>{{Card, 5}}));
    EXPECT_EQ(targets, (std::vector<IFloorView::ItemLine>{full}));
}

TEST(ScriptedPlayer, PicksUpAShopsWareToSeeItAndPutsItBackAFewTurnsLater)
{
    // A shop's keepers step to its door only while something of theirs is carried unpaid: on
    // the screen that opens on the ware stepped onto, the leader picks it up, waits a few turns
    // and puts that ware back down (not the paid one of its kind); once a floor.
    constexpr std::int32_t kThrow = 9, kPickUp = 11, kPutDown = 12;
    IFloorView::ItemLine ware{Food, 2};
    ware.inPack = false;
    ware.unpaid = true;
    ScriptedPlayer player;
    StillFloorView shop({"#######", "#.....#", "#..@g.#", "#.....#", "#######"});
    NextCommand(player, shop);
    // Whether the screen opened on the ware gets the ware picked up from its command window.
    const auto onWare = [&](StillFloorView& view) {
        view.openMenu_ = 1;
        view.screen_ = {true, false, 0, {ware}, 0, {}, 0};
        Keys held;
        for (int frame = 0; frame < 200 && view.openMenu_ == 1; ++frame) {
            const Keys keys = player.NextKeys(&view);
            const auto pressed = [&](int key) {
                return std::find(keys.begin(), keys.end(), key) != keys.end() &&
                       std::find(held.begin(), held.end(), key) == held.end();
            };
            IFloorView::ItemScreen& screen = view.screen_;
            if (pressed(ScriptedPlayer::kConfirm) && screen.commands.empty()) {
                screen.commands = {kThrow, kPickUp};
            } else if (pressed(ScriptedPlayer::kDown) && !screen.commands.empty()) {
                screen.commandCursor = 1;
            } else if (pressed(ScriptedPlayer::kConfirm) || pressed(ScriptedPlayer::kCancel)) {
                const bool picked = pressed(ScriptedPlayer::kConfirm) &&
                                    screen.commands[static_cast<std::size_t>(screen.commandCursor)] == kPickUp;
                screen = {};
                view.openMenu_ = -1;
                if (picked)
                    ++view.turn_;
                return picked;
            }
            held = keys;
        }
        return false;
    };
    StillFloorView standing({"#######", "#.....#", "#...@.#", "#.....#", "#######"});
    standing.turn_ = shop.turn_;
    ASSERT_TRUE(onWare(standing));
    IFloorView::ItemLine carried = ware;
    carried.inPack = true;
    std::vector<IFloorView::ItemLine> pack{{Food, 2}, carried};
    const std::int32_t pickedOn = standing.turn_;
    const auto put = PlayWithPack(player, standing, pack, kPutDown, pickedOn + 5);
    EXPECT_EQ(put, std::vector<IFloorView::ItemLine>{carried});
    EXPECT_GT(player.ItemCommands(kPutDown), 0);
    EXPECT_EQ(player.ItemCommands(kPickUp), 1);
    EXPECT_FALSE(onWare(standing)) << "one ware a floor";
}

TEST(ScriptedPlayer, DeclaresWhatHastensTheFloorsEnemiesBesideItsStairsOnlyWhereNoShopCanBe)
{
    // The card strikes a shop's keepers too, wherever they stand, and they turn on the party:
    // it waits for a floor explored with no shop seen.
    struct Case {
        const char* what;
        std::vector<std::string> before;
        std::int32_t turnAtStairs;
        bool keeperSeen;
        bool declared;
    };
    const Case cases[] = {
        {"the floor explored, no shop seen", {"#########", "#...@iS.#", "#########"}, 2, false, true},
        {"a shop's wares seen on the floor", {"#########", "#g..@iS.#", "#########"}, 2, false, false},
        {"a shop's keeper seen in its door", {"#########", "#...@iS.#", "#########"}, 2, true, false},
        {"the floor left unexplored in a hurry", {"#########", "#?..@iS.#", "#########"}, 400, false, false},
    };
    for (const Case& c : cases) {
        ScriptedPlayer player;
        std::vector<IFloorView::ItemLine> pack{{Card, 8}};
        StillFloorView item(c.before);
        if (c.keeperSeen)
            item.characters_ = {{{1, 1}, static_cast<std::int32_t>(eActorType::Guard), false}};
        PlayWithPack(player, item, pack, 4, 2);
        std::vector<std::string> rows = c.before;
        rows[1].replace(4, 2, ".@"); // the leader where the card lay, beside the stairs
        if (rows[1][1] == 'g')
            rows[1][1] = '.'; // the shop out of sight
        StillFloorView besideStairs(rows);
        besideStairs.turn_ = std::max(item.turn_, c.turnAtStairs);
        const auto declared = PlayWithPack(player, besideStairs, pack, 4, besideStairs.turn_ + 3);
        EXPECT_EQ(!declared.empty(), c.declared) << c.what;
    }
}

TEST(ScriptedPlayer, StrikesTheRoomOnceAnEnemyHasComeClose)
{
    // Declared on sight, the stars felled the kinds standing a few steps off before any had
    // made a move: they wait for an enemy two cells from the leader or nearer, or for three
    // turns of enemies in sight.
    struct Case {
        const char* what;
        std::vector<std::string> rows;
        std::int32_t turns;
        bool declared;
    };
    const Case cases[] = {
        {"three cells off", {"#########", "#.......#", "#...@..E#", "#########"}, 1, false},
        {"two cells off", {"#########", "#.......#", "#...@.E.#", "#########"}, 1, true},
        {"beside", {"#########", "#.......#", "#...@E..#", "#########"}, 1, true},
        {"far off, in sight three turns", {"############", "#..........#", "#@.........E#", "############"}, 4, true},
    };
    for (const Case& c : cases) {
        ScriptedPlayer player;
        std::vector<IFloorView::ItemLine> pack{{Card, 37}};
        PickUpWithPack(player, pack, 4);
        StillFloorView room(c.rows);
        room.turn_ = 10;
        EXPECT_EQ(!PlayWithPack(player, room, pack, 4, room.turn_ + c.turns).empty(), c.declared) << c.what;
    }
}

TEST(ScriptedPlayer, KeepsWhatStrikesTheRoomOrTheFloorFromAShopsKeepers)
{
    // A keeper struck turns on the party (two guards felled a level-17 leader in a turn): the
    // stars on the room wait for no keeper in sight; the curse on the floor's enemies for a floor
    // explored with no shop seen (not on the look at what was just picked up), and is then
    // declared without anything more picked up.
    const IFloorView::Character keeper{{2, 1}, static_cast<std::int32_t>(eActorType::Guard), false};
    for (const std::int32_t card : {37, 9}) // the stars on the room, the sleep on those about
        for (const bool keeperInSight : {false, true}) {
            ScriptedPlayer player;
            std::vector<IFloorView::ItemLine> pack{{Card, card}};
            PickUpWithPack(player, pack, 4);
            StillFloorView room({"#########", "#.......#", "#...@.E.#", "#########"});
            room.turn_ = 10;
            if (keeperInSight)
                room.characters_ = {keeper};
            EXPECT_EQ(!PlayWithPack(player, room, pack, 4, room.turn_ + 1).empty(), !keeperInSight)
                << "card " << card << ", a keeper in sight: " << keeperInSight;
        }
    // On a floor whose arrival line told of a shop, a keeper may stand in the room unseen (the
    // leader in its door sees little of it): the stars wait for another floor.
    {
        ScriptedPlayer told;
        std::vector<IFloorView::ItemLine> stars{{Card, 37}};
        PickUpWithPack(told, stars, 4);
        const std::vector<std::string> rows{"#########", "#.......#", "#...@.E.#", "#########"};
        StillFloorView arrival(rows);
        arrival.floor_ = 2;
        arrival.story_ = "湖畔に店が出ているようだ。";
        told.NextKeys(&arrival);
        StillFloorView room(rows);
        room.floor_ = 2;
        room.turn_ = 10;
        EXPECT_TRUE(PlayWithPack(told, room, stars, 4, room.turn_ + 1).empty()) << "stars on a floor told of a shop";
    }
    constexpr std::int32_t kSuwakoKind = static_cast<std::int32_t>(eActorType::Suwako);
    for (const bool keeperSeen : {false, true}) {
        ScriptedPlayer player;
        std::vector<IFloorView::ItemLine> pack{{Card, 29}};
        std::vector<IFloorView::Character> about{{{5, 2}, kSuwakoKind, true}};
        if (keeperSeen)
            about.push_back(keeper);
        StillFloorView item({"#######", "#.....#", "#..@ir#", "#.....#", "#######"});
        item.characters_ = about;
        PlayWithPack(player, item, pack, 4, 2);
        StillFloorView pickedUp({"#######", "#.....#", "#...@r#", "#.....#", "#######"});
        pickedUp.turn_ = item.turn_;
        pickedUp.characters_ = about;
        EXPECT_EQ(!PlayWithPack(player, pickedUp, pack, 4, pickedUp.turn_ + 6).empty(), !keeperSeen)
            << "the curse on the floor's enemies, a keeper seen: " << keeperSeen;
    }
    // The omikuji's fortunes may fall on every enemy of the floor: it waits likewise.
    for (const bool keeperSeen : {false, true}) {
        ScriptedPlayer player;
        std::vector<IFloorView::ItemLine> pack{{Card, 36}};
        StillFloorView item({"#######", "#.....#", "#..@i.#", "#.....#", "#######"});
        if (keeperSeen)
            item.characters_ = {keeper};
        PlayWithPack(player, item, pack, 4, 2);
        StillFloorView pickedUp({"#######", "#.....#", "#...@.#", "#.....#", "#######"});
        pickedUp.turn_ = item.turn_;
        pickedUp.characters_ = item.characters_;
        EXPECT_EQ(!PlayWithPack(player, pickedUp, pack, 4, pickedUp.turn_ + 6).empty(), !keeperSeen)
            << "the omikuji, a keeper seen: " << keeperSeen;
    }
}

TEST(ScriptedPlayer, DeclaresTheShopCardInAnotherRoomThanTheStairsOnAFloorWithoutAShop)
{
    // It opens a shop in the room the leader stands in, but none in the stairs' room nor on a
    // floor that has one.
    struct Case {
        const char* what;
        std::vector<std::string> before, after;
        bool declared;
    };
    const Case cases[] = {
        {"far from the stairs", {"#################", "#S...........@i.#", "#################"},
         {"#################", "#S............@.#", "#################"}, true},
        {"near the stairs", {"#################", "#..........S@i..#", "#################"},
         {"#################", "#..........S.@..#", "#################"}, false},
        {"a shop on the floor", {"#################", "#Sg..........@i.#", "#################"},
         {"#################", "#Sg...........@.#", "#################"}, false},
        {"the stairs still to be found, in a room", {"#######", "#.....#", "#..@i.#", "#.....#", "#######"},
         {"#######", "#.....#", "#...@.#", "#.....#", "#######"}, true},
        {"the stairs still to be found, in a corridor", {"#################", "#............@i.#", "#################"},
         {"#################", "#.............@.#", "#################"}, false},
    };
    for (const Case& c : cases) {
        ScriptedPlayer player;
        std::vector<IFloorView::ItemLine> pack{{Card, 22}};
        StillFloorView item(c.before);
        PlayWithPack(player, item, pack, 4, 2);
        StillFloorView pickedUp(c.after);
        pickedUp.turn_ = item.turn_;
        const auto declared = PlayWithPack(player, pickedUp, pack, 4, pickedUp.turn_ + 3);
        EXPECT_EQ(!declared.empty(), c.declared) << c.what;
    }
    // Picked up beside the stairs, it is declared once the leader has walked into another room,
    // with nothing more picked up.
    ScriptedPlayer player;
    std::vector<IFloorView::ItemLine> pack{{Card, 22}};
    StillFloorView item({"#################", "#..........S@i..#", "#################"});
    PlayWithPack(player, item, pack, 4, 2);
    StillFloorView pickedUp({"#################", "#..........S.@..#", "#################"});
    pickedUp.turn_ = item.turn_;
    ASSERT_TRUE(PlayWithPack(player, pickedUp, pack, 4, pickedUp.turn_ + 3).empty()) << "beside the stairs";
    StillFloorView away({"#################", "#S...........@..#", "#################"});
    away.turn_ = pickedUp.turn_;
    EXPECT_FALSE(PlayWithPack(player, away, pack, 4, away.turn_ + 3).empty()) << "walked away from them";
    // Where no shop could open (a room too narrow for goods), nothing happened and no shop shows:
    // another shop card found is declared too.
    pack = {{Card, 22}};
    StillFloorView another({"#################", "#S...........@i.#", "#################"});
    another.turn_ = away.turn_ + 3;
    PlayWithPack(player, another, pack, 4, another.turn_ + 2);
    StillFloorView anotherPickedUp({"#################", "#S............@.#", "#################"});
    anotherPickedUp.turn_ = another.turn_;
    EXPECT_FALSE(PlayWithPack(player, anotherPickedUp, pack, 4, anotherPickedUp.turn_ + 3).empty()) << "a second card";
}
