#include "support/ScriptedPlayer.h"

#include "app/eActorType.h"
#include "items/ItemTypes.h"
#include "ui/menus/NpcMenu.h"

#include <algorithm>
#include <iterator>
#include <array>
#include <limits>
#include <cstdlib>

namespace {

using Cell = IFloorView::Cell;

constexpr std::int32_t kStairMenu = 4;
constexpr std::int32_t kRouteMenu = 5;
constexpr std::int32_t kCharacterMenu = 10;
/// Partners the party takes at most, and the turns of a visit home spent talking.
constexpr std::size_t kPartyRoom = 2;
constexpr std::int32_t kTalkTurns = 150;
/// Cells (either way) from everywhere the leader has stood that count as not yet looked round.
constexpr std::int32_t kLookRound = 8;
/// Frames the game may keep waiting after a command's keys before the command counts as
/// refused.
constexpr std::int32_t kRefusedAfter = 20;
/// Turns on a floor after which the stairs win over items, found traps and the unknown.
constexpr std::int32_t kFloorTurnBudget = 250;
/// How many budgets a road down into a boss's hall may take.
constexpr std::int32_t kHallRoadBudgetTimes = 2;
/// Below this satiety the leader eats what food it carries.
constexpr std::int32_t kEatBelow = 25;
/// With this many loose things in the pack (of the 20 it holds) the leader puts one down that
/// it has no use for, so that what lies further on still fits.
constexpr std::size_t kCrowdedPack = 16;
/// The places of the pack: full, it takes up nothing more, such as what a hall ahead asks for.
constexpr std::size_t kPackPlaces = 20;
/// The leader starts resting below this share of its hit points and rests until it has the
/// second one again (percent).
constexpr std::int32_t kRestBelowPercent = 50, kRestUntilPercent = 90;
/// A boss's hall below is entered with no less than this share of the leader's hit points.
constexpr std::int32_t kWholeForHallPercent = 90;
/// Cells (either way) within which an enemy in sight keeps the leader from resting.
constexpr std::int32_t kEnemyCloseBy = 5;
/// Blows in a row at an enemy in the same cell after which it is taken to shrug them off, and
/// the turns the leader then leaves the enemies be (also after losing a share of its hit
/// points in one turn: one in this many).
constexpr std::int32_t kVainStrikes = 8, kFleeTurns = 40, kHeavyBlowShare = 3;
/// The kinds that keep a shop.
constexpr std::array<std::int32_t, 2> kKeeperKinds{static_cast<std::int32_t>(eActorType::Guard),
                                                   static_cast<std::int32_t>(eActorType::Rinnosuke)};
/// The kind that, as an enemy, parries every blow a leader deals her.
constexpr std::int32_t kParriesEveryBlow = static_cast<std::int32_t>(eActorType::Iku);
/// The floors of a route: the last one's stairs lead home.
constexpr std::int32_t kRouteFloors = 5;
/// Below this share of its hit points (percent), with enemies in sight and no tea to drink, the
/// leader leaves by the stairs when they lie within this many cells, rather than trade blows
/// it cannot outlast.
constexpr std::int32_t kEscapeBelowPercent = 30, kEscapeWithin = 12;
/// With so many enemies beside it and below this share of its hit points (percent), the leader
/// is being worn down by a crowd: a tea's worth would be struck away again within a turn or two.
constexpr std::int32_t kMobbedBy = 2, kMobbedBelowPercent = 30;
/// Turns the leader does not rest after being hurt by something unseen while resting.
constexpr std::int32_t kUnsafeRestTurns = 10;
/// Rests in a row that brought back no hit point, after which the leader gives up resting on
/// this floor (a floor that stops the leader's regeneration).
constexpr std::int32_t kFruitlessRests = 20;

// Directions 0 up, then clockwise: the steps and the keys that walk them.
constexpr std::array<int, 8> kDx{0, 1, 1, 1, 0, -1, -1, -1};
constexpr std::array<int, 8> kDy{-1, -1, 0, 1, 1, 1, 0, -1};
const std::array<std::vector<int>, 8> kDirectionKeys{{
    {ScriptedPlayer::kUp},
    {ScriptedPlayer::kUp, ScriptedPlayer::kRight},
    {ScriptedPlayer::kRight},
    {ScriptedPlayer::kDown, ScriptedPlayer::kRight},
    {ScriptedPlayer::kDown},
    {ScriptedPlayer::kDown, ScriptedPlayer::kLeft},
    {ScriptedPlayer::kLeft},
    {ScriptedPlayer::kUp, ScriptedPlayer::kLeft},
}};
/// A single arrow walks once it has been held five frames; a pair walks at once.
constexpr std::int32_t kSingleHold = 6, kPairHold = 2;

constexpr std::int32_t kCrossMenu = 0, kItemScreen = 1, kPartnerCross = 7;
/// The quick-select's keys by partner slot and tactic (follow, fight back, run away, wait).
constexpr std::array<std::array<int, 4>, 2> kTacticKeys{{{ScriptedPlayer::kUp, ScriptedPlayer::kLeft, ScriptedPlayer::kRight,
                                                          ScriptedPlayer::kDown},
                                                         {ScriptedPlayer::kMenu, ScriptedPlayer::kTurn, ScriptedPlayer::kConfirm,
                                                          ScriptedPlayer::kCancel}}};
constexpr std::int32_t kFollow = 0, kWait = 3;
/// The button that shows the item screen's next tab (the room-dash key in the dungeon).
constexpr int kNextTabKey = 16;
/// Frames the menu button is held before the cross menu's up panel is pressed.
constexpr std::int32_t kMenuHold = 10;
/// On the item screen one key goes down every this many frames, for two frames.
constexpr std::uint64_t kScreenBeat = 8;
/// Frames the cross menu may stay up before the item screen is given up.
constexpr std::int32_t kCrossPatience = 60;

// What the player knows of items: the kinds it handles (their categories are the items' own,
// items/ItemTypes.h), and the item screen's command numbers.
enum Command : std::int32_t { Equip = 0, Eat = 2, Drink = 3, Use = 4, PutInto = 6, Throw = 9, PickUp = 11, PutDown = 12 };
constexpr std::int32_t kTea = 0, kEyeDrops = 9, kJunk = 0, kStrengtheningSukima = 1;
/// The stronger tea and what it heals.
constexpr std::int32_t kStrongTea = 1, kStrongTeaHeal = 100;
/// The drug that makes the drinker take no harm for a while: drunk when harmed with the
/// floor's boss in sight, whose fixed blows no defence blunts.
constexpr std::int32_t kMightyDrink = 8, kInvincibleTurns = 15;
/// The most a boss's first turn takes that no defence lowers (the heavenly maiden's beam of 100,
/// and the blows that fall beside it): a leader with no more hit points than this could fall
/// before it has been harmed once.
constexpr std::int32_t kHeaviestBossBlow = 140;
/// The drug that doubles the drinker's pace: in a boss's fight, a second blow in the same turn
/// lands before she can raise a new guard.
constexpr std::int32_t kSpeedDrink = 10;
/// The conditions the head-up display labels that the player watches for: its own pace and
/// the drug of no harm (a boss's wave strips both).
constexpr std::int32_t kQuickCondition = 2, kInvincibleCondition = 13;
/// The condition a leg-hold leaves on the leader: it cannot step off its cell for a while.
constexpr std::int32_t kBindCondition = 33;
/// The beams known: the guard robot's runs east from her post, three rows either side.
constexpr ScriptedPlayer::KnownBeam kKnownBeams[] = {{82, 1, 0, 3}};
/// Cells (either way) within which a boss who can be harmed draws the leader off her post.
constexpr std::int32_t kMeetBossWithin = 5;
/// So many of a boss's kin showing up at once is her calling them, not a straggler walking in.
constexpr std::int32_t kCrowdCalled = 5;
/// So many enemies beside the leader hem it in.
constexpr std::int32_t kHemmedIn = 4;
/// Bosses whose heavy blow falls on every turn the counter shows a multiple of a number, the
/// hall's first among them (a player who has met one keeps count): the ice fairy's freeze on
/// the whole floor, every thirtieth turn, which also freezes every drug in the pack; the
/// goddess's rain over the cells within three steps of her, on nearly every turn she reaches
/// the leader, and the hall lets it in within her reach.
struct BlowRhythm {
    std::int32_t bossKind;
    std::int32_t every;
};
constexpr BlowRhythm kKnownRhythms[] = {{84, 30}, {86, 1}};
/// The drug that raises strength for good, and the card that strengthens the weapon chosen.
constexpr std::int32_t kStrengthDrug = 4, kWeaponCard = 6;
/// The candy that raises a weapon or shield a rank (from the last rank back to the first), and
/// that last rank.
constexpr std::int32_t kCandy = 2, kLastRank = 2;
/// How many points of strengthening one point of a weapon's or shield's base strength is worth.
constexpr std::int32_t kStrengthOverCorrection = 4;
/// Amulets from this kind on are only thrown.
constexpr std::int32_t kFirstThrownAmulet = 28;
using Moment = ScriptedPlayer::Moment;
/// What a card that asks for an item is declared on: a food, any loose thing, the worn
/// shield, a container.
enum class On : std::uint8_t { Nothing, Food, Loose, WornShield, Container };
/// Partner kinds a card asks for: none, any partner who walked this route and is not in sight
/// now (strayed, or fallen), and a fallen one (her panel shows no hit points).
constexpr std::int32_t kNoPartner = -1, kStrayedPartner = -2, kFallenPartner = -3;
constexpr std::int32_t kSuwako = static_cast<std::int32_t>(eActorType::Suwako),
                       kKanako = static_cast<std::int32_t>(eActorType::Kanako),
                       kReimu = static_cast<std::int32_t>(eActorType::Reimu),
                       kRiduzi = static_cast<std::int32_t>(eActorType::Riduzi);
struct CardMoment {
    Moment moment;
    std::int32_t partner;
    On on;
    /// Declared once over the run: it costs the party something.
    bool once;
    /// What a partner lets loose reaches: the cells round her (Round: the eight beside her for
    /// 1, else those this many steps from her, both ways counted), or either side of her line
    /// (Beam).
    std::int32_t reach = 0;
    /// What she lets loose strikes only enemies: the party may stand in it.
    bool enemiesOnly = false;
    /// A whole leader this many steps or more from her (both ways counted), of this many hit
    /// points or more, takes what she lets loose round her (0: none stands in it): the rain's
    /// shots two steps off; the dragon ring's 170, halved with each step, only at its edge.
    std::int32_t bearFromSteps = 0, bearFromHp = 0;
    /// It strikes a shop's keepers too, wherever they stand on the floor, and they turn on the
    /// party: declared only on a floor known to have no shop. (A beam, which flies to the
    /// floor's edge, reads where the shop was seen: BeamClear.)
    bool strikesKeepers = false;
    /// It strikes whatever stands in the room, a shop's keepers too: not declared with a keeper
    /// in sight, nor on a floor with a shop (the room may be larger than the leader sees).
    bool roomWide = false;
};
/// Each card kind's moment, by kind: the field cards that light the floor, open its walls,
/// lift curses and bless what is worn, and the omikuji, every time, and the one that puts the
/// room to sleep with enemies in sight; the chooser cards once, on what they improve; the gamble
/// once, calm; the shop card once, calm in another room than the stairs' on a floor without a
/// shop (it opens none there); those that turn the
/// floor against the party once, beside the stairs, and those that leave something on the
/// leader for a floor once, beside the stairs home; the partners' cards with
/// their partner in sight (a partner's card without its partner does nothing), those that strike
/// the floor's enemies at once, those that strike the room's with enemies in sight or the enemies
/// beside her with one there, and those that strike the party too with the leader whole enough
/// and out of their reach (round her, also whole and two steps or more from her; the lasers fly
/// the way her picture faces, at an enemy).
constexpr std::array<CardMoment, 41> kCardMoments{{
    {Moment::Calm, kNoPartner, On::Nothing, false},        // 0 light
    {Moment::Calm, kNoPartner, On::Nothing, false},        // 1 walls down
    {Moment::Calm, kNoPartner, On::Food, true},            // 2 a food into a waffle
    {Moment::Calm, kNoPartner, On::Nothing, false},        // 3 curses lifted
    {Moment::BeforeHome, kNoPartner, On::Nothing, true},   // 4 the user's mouth sealed for a floor
    {Moment::Calm, kNoPartner, On::Loose, true},           // 5 a thing named
    {Moment::Never, kNoPartner, On::Nothing, false},       // 6 the weapon strengthened (its own rule)
    {Moment::Calm, kNoPartner, On::WornShield, true},      // 7 the shield strengthened
    {Moment::BeforeStairs, kNoPartner, On::Nothing, true, 0, false, 0, 0, true}, // 8 enemies (and keepers) at double pace
    {Moment::Enemies, kNoPartner, On::Nothing, false, 0, false, 0, 0, false, true}, // 9 those about asleep
    {Moment::BeforeStairs, kNoPartner, On::Nothing, true}, // 10 heavy floor
    {Moment::BeforeStairs, kNoPartner, On::Nothing, true}, // 11 the map forgotten
    {Moment::Calm, kNoPartner, On::Nothing, false},        // 12 what is worn blessed
    {Moment::BeforeStairs, kNoPartner, On::Nothing, true}, // 13 the room a monster house
    {Moment::BeforeStairs, kNoPartner, On::Nothing, true}, // 14 traps laid
    {Moment::Calm, kNoPartner, On::Container, true},       // 15 a container widened
    {Moment::BeforeStairs, kNoPartner, On::Nothing, true}, // 16 enemies stronger
    {Moment::Calm, kNoPartner, On::Nothing, true},         // 17 money doubled or lost
    {Moment::Never, kNoPartner, On::Nothing, false},       // 18 the waterway (its own rule, at the water's edge)
    {Moment::Never, kNoPartner, On::Nothing, false},       // 19 eradication (its own rule, thrown)
    {Moment::BeforeHome, kNoPartner, On::Nothing, true},   // 20 enemies maddened, the user seeing things
    {Moment::Calm, kStrayedPartner, On::Nothing, true},    // 21 partners called back
    {Moment::AwayFromStairs, kNoPartner, On::Nothing, false}, // 22 a shop opened (not in the stairs' room;
                                                              // where no shop can open, nothing happens)
    {Moment::Calm, kFallenPartner, On::Nothing, true},     // 23 a fallen partner revived
    {Moment::Calm, kKanako, On::Nothing, false},           // 24 the party healed
    {Moment::Enemies, kKanako, On::Nothing, false, 0, false, 0, 0, false, true}, // 25 onbashira on the room
    {Moment::Calm, kKanako, On::Nothing, false, 0, false, 0, 0, true},          // 26 onbashira on the floor's enemies
    {Moment::Calm, kSuwako, On::Nothing, true},            // 27 Suwako asleep
    {Moment::Round, kSuwako, On::Nothing, true, 3, false, 2, 30}, // 28 rain round her (half of it, 10, left a
                                                                  // level-1 leader of 15 HP at 5)
    {Moment::Calm, kSuwako, On::Nothing, false, 0, false, 0, 0, true}, // 29 the curse on the floor's enemies
    {Moment::Round, kReimu, On::Nothing, false, 1, true},  // 30 the barrier, on the enemies beside her
    {Moment::Enemies, kReimu, On::Nothing, false, 0, false, 0, 0, false, true}, // 31 light orbs
    {Moment::Round, kReimu, On::Nothing, true, 3, false, 3, 55}, // 32 the dragon ring round her (some 42
                                                                  // three steps off)
    {Moment::Beam, kRiduzi, On::Nothing, false, 0},        // 33 the narrow laser, which strikes whoever
                                                           // stands in its line, the leader too
    {Moment::Beam, kRiduzi, On::Nothing, true, 1},         // 34 the wide laser
    {Moment::Beam, kRiduzi, On::Nothing, true, 2},         // 35 the widest laser
    {Moment::Calm, kNoPartner, On::Nothing, false, 0, false, 0, 0, true}, // 36 omikuji (its fortunes
                                                                           // may fall on the floor's enemies)
    {Moment::Enemies, kNoPartner, On::Nothing, false, 0, false, 0, 0, false, true}, // 37 stars on the room
    {Moment::Never, kNoPartner, On::Nothing, false},       // 38-40 the miasma's blunting, carried
    {Moment::Never, kNoPartner, On::Nothing, false},
    {Moment::Never, kNoPartner, On::Nothing, false},
}};
/// Cells (either way) within which an enemy has come, or turns for which enemies have been in
/// sight, before a card that strikes the room is declared.
constexpr std::int32_t kRoomStrikeWithin = 2, kRoomStrikeAfterTurns = 3;
/// Below this share of its hit points (percent) the leader declares no card that may strike the
/// party or turns the floor against it, and steps on no found trap.
constexpr std::int32_t kRiskyCardAbovePercent = 70, kStepOnTrapAbovePercent = 80;
/// From this share of its hit points the leader may stand in what a partner's card lets loose
/// round her, as far from her as the card asks.
constexpr std::int32_t kWholeInReachPercent = 90;
/// A found trap springs only every other time: the leader comes onto it up to this many times
/// (one in thirty-two never springs), but once onto the land mine, the taboo and the trap that
/// sells a carried thing (each springing takes one: three in a row took a card the route had
/// laid for the party; the routes lay many of its kind).
constexpr std::int32_t kTrapSteps = 5;
constexpr std::array<std::int32_t, 3> kTrapsTriedOnce{0, 14, 20};
/// The traps that hurt (the falling stone and the fire, up to 10 each): a found trap known for
/// one of them is come back onto only with more than this many hit points (twice the worst it
/// takes), as a level-1 leader of 15 was left with 5 and then felled.
constexpr std::array<std::int32_t, 2> kHurtingTraps{12, 15};
constexpr std::int32_t kHurtingTrapsSparedAbove = 20;
/// The card that opens a shop in the leader's room.
constexpr std::int32_t kShopCard = 22;
/// The word by which a floor's arrival line tells of the shop it has ("shop").
constexpr const char* kShopWord = "店";
/// Cells kept between a partner's beam and where a shop's wares or keepers were seen (the keepers
/// step about its door).
constexpr std::int32_t kShopMargin = 3;
/// How far from a partner left waiting the leader steps back (steps both ways counted: out of
/// the dragon ring's reach of three, and the partner who follows the leader with it), and for how
/// many turns she waits for the enemies to come to her (once a floor).
constexpr std::int32_t kStepBackFromPartnerTo = 6, kPartnerWaitTurns = 12;
/// The cards a partner lets loose on the enemies come to her, for which she is left waiting (-1:
/// no more), and whether they fly as a beam: the dragon ring round the shrine maiden, the frog
/// goddess's rain round her, the magician's lasers.
struct DrawnToPartner {
    std::int32_t partner;
    std::array<std::int32_t, 3> cards;
    bool beam;
};
constexpr std::array<DrawnToPartner, 3> kDrawnToPartner{
    {{kReimu, {32, -1, -1}, false}, {kSuwako, {28, -1, -1}, false}, {kRiduzi, {33, 34, 35}, true}}};
/// For so many turns of a floor explored with a laser not yet let loose the leader waits for
/// enemies to come before taking the stairs.
constexpr std::int32_t kLaserAwaitTurns = 40;
/// A shop's ware picked up to see it is held this many turns, while its keepers step to the door.
constexpr std::int32_t kWareHeldTurns = 3;
/// The traps no leader of the routes lives through: the land mine, and the taboo, which calls
/// four Flandres (a leader of the boss dungeon's last roads, of this many hit points and more,
/// outlasts them).
struct DreadedTrap {
    std::int32_t kind;
    std::int32_t outlastedFromMaxHp;
};
constexpr std::array<DreadedTrap, 2> kDreadedTraps{{{0, std::numeric_limits<std::int32_t>::max()}, {20, 150}}};
/// The card that takes the party on by water from the water's edge, and the one that, thrown,
/// erases the kind it hits from the dungeon (declared, it does nothing).
constexpr std::int32_t kWaterwayCard = 18, kEradicationCard = 19;
/// The cards kept however crowded the pack: each one blunts a burst of the miasma in the hall
/// past the spider's.
constexpr std::array<std::int32_t, 3> kKeptCards{38, 39, 40};
/// Of each food and drug kind a crowded pack keeps this many, a full one this many.
constexpr std::int32_t kKeepOfEach = 2, kKeepOfEachWhenFull = 1;
/// The auras a guard shows over itself, and what each turns away: the red one a partner's
/// blows and every shot, tag and drug; the blue one the blows of the leader and partners; the
/// green one all but a partner's blows. Under none, or once a hit has brought it down, only
/// the tenth it takes of every hit protects it.
constexpr std::int32_t kRedAura = 333, kBlueAura = 334, kGreenAura = 335;
/// The barrage kinds (the head-up display's order, which the next key steps through), the
/// cells each line reaches and, for the chain, whether its hits pass on to the enemies beside
/// those hit; the burst's hit also bursts onto the cells round the one it strikes. The order
/// the player tries them in: the plain shot while she stands clear, else what gets past her kin.
enum BarrageKind : std::int32_t { PlainBarrage = 0, SpreadBarrage = 1, BurstBarrage = 2, ChainBarrage = 3 };
constexpr std::array<std::int32_t, 4> kBarrageReach{10, 5, 10, 2};
constexpr std::array<std::int32_t, 4> kBarrageOrder{PlainBarrage, BurstBarrage, ChainBarrage, SpreadBarrage};
/// The lines of the spread barrage, as turns from the facing.
constexpr std::array<std::int32_t, 5> kSpreadTurns{0, 2, 6, 3, 5};
/// The barrage key (the previous kind in direction mode) and the next-kind key.
constexpr int kBarrageKey = 15, kNextBarrageKey = 16;
/// For so many turns a character not of the party, seen standing in the way, is taken to stand
/// there still out of sight.
constexpr std::int32_t kBystanderRememberedTurns = 8;
/// Farther than this from the stairs (either way), the leader stands in another room than theirs.
constexpr std::int32_t kOtherRoom = 10;
/// The eight directions a step may take.
constexpr std::array<std::int32_t, 8> kEightWays{0, 1, 2, 3, 4, 5, 6, 7};
/// Cells along a straight line within which the junk is thrown at an enemy.
constexpr std::int32_t kThrowFrom = 2, kThrowTo = 6;

std::pair<std::int32_t, std::int32_t> Key(Cell cell) { return {cell.x, cell.y}; }

Cell Step(Cell from, std::int32_t direction) { return {from.x + kDx[direction], from.y + kDy[direction]}; }

/// The steps between two cells, a diagonal step counting as one.
std::int32_t StepsApart(Cell a, Cell b) { return std::max(std::abs(a.x - b.x), std::abs(a.y - b.y)); }

bool Has(const std::vector<Cell>& cells, Cell cell) { return std::find(cells.begin(), cells.end(), cell) != cells.end(); }

/// Whether the cell is next to one of the cells.
bool Beside(const std::vector<Cell>& cells, Cell cell)
{
    return std::any_of(cells.begin(), cells.end(), [&](Cell other) {
        return StepsApart(other, cell) == 1;
    });
}

/// Whether the head-up display labels the leader with the condition.
bool LeaderShows(const IFloorView& view, std::int32_t condition)
{
    const std::vector<std::int32_t> conditions = view.LeaderConditions();
    return std::find(conditions.begin(), conditions.end(), condition) != conditions.end();
}

} // namespace

std::vector<int> ScriptedPlayer::NextKeys(const IFloorView* view)
{
    ++frame_;
    if (!view || view->StoryShowing() || !view->InPlay()) {
        waiting_ = false;
        queue_.clear();
        // A floor's arrival line tells of its shop, if it has one.
        if (const std::string line = view ? view->StoryLine() : std::string{}; !line.empty()) {
            storyRead_ = true;
            storyTellsOfShop_ = storyTellsOfShop_ || line.find(kShopWord) != std::string::npos;
        }
        // Outside a floor's play (title, story scenes, the result screen) the confirm key
        // pages on.
        return frame_ % 12 < 2 ? Keys{kConfirm} : Keys{};
    }
    return InPlay(*view);
}

std::vector<int> ScriptedPlayer::InPlay(const IFloorView& view)
{
    // A new floor: another number or size, or the turn count starting again (a new run, or
    // the home floor's first floor after it).
    if (view.FloorNumber() != floor_ || !(view.Size() == floorSize_) || view.TurnNumber() < lastTurn_) {
        floor_ = view.FloorNumber();
        floorSize_ = view.Size();
        floorStartTurn_ = view.TurnNumber();
        fleeUntil_ = 0;
        stairsWanted_ = true;
        strikesInRow_ = 0;
        hpAtLastCommand_ = view.LeaderHp();
        visited_.clear();
        leftForRoom_.clear();
        bystanderSeen_.clear();
        enemiesSince_ = std::numeric_limits<std::int32_t>::max();
        blocked_.clear();
        trapSteps_.clear();
        trapKinds_.clear();
        trapsKnown_.clear();
        shopCells_.clear();
        floorExplored_ = false;
        toldNoShop_ = storyRead_ && !storyTellsOfShop_;
        toldShop_ = storyRead_ && storyTellsOfShop_;
        storyRead_ = storyTellsOfShop_ = false;
        wareLooked_ = false;
        wareInHand_.reset();
        memory_.clear();
        size_ = {0, 0};
        stairsShown_.reset();
        goal_.reset();
        waiting_ = false;
        queue_.clear();
        lastItems_.clear();
        reviewTurn_ = -1;
        plan_.reset();
        tacticPlan_.reset();
        partnerWaitFrom_ = -1;
        partnerWaitedHere_ = false;
        laserAwaitedFrom_ = -1;
        talkedTo_.clear();
        talkingTo_ = -1;
        gate_.reset();
        fruitlessRests_ = 0;
        stairsCardDeclared_ = false;
        hpBeforeBoss_ = view.LeaderHp();
        harmedByBoss_ = false;
        hpInFight_ = view.LeaderHp();
        fightOn_ = false;
        unharmedUntil_ = 0;
        itemsShut_ = false;
        itemsRefusedTurn_ = -1;
        kinSeen_ = -1;
        kinCalledAt_ = -1;
        kinBeforeCall_ = -1;
        bossLastSeen_.reset();
        bossPost_.reset();
        cannonMarks_ = 0;
        marksUp_ = false;
        cannonBoss_ = false;
        barrageStock_.fill(-1);
        barrageFilled_ = false;
        auraSeen_ = false;
    }
    lastTurn_ = view.TurnNumber();
    if (!plan_ && !view.DialogShown() && view.OpenMenu() == kItemScreen && !wareLooked_ && enemies_.empty() && !home_) {
        // Stepping onto a shop's ware opens the item screen on it: the leader picks it up to see
        // what it costs (once a floor, with no enemy in sight).
        const IFloorView::ItemScreen screen = view.ItemScreenShown();
        if (!screen.open)
            return {}; // still opening
        if (screen.lines.size() == 1 && !screen.lines.front().inPack && screen.lines.front().unpaid &&
            screen.commands.empty() && !screen.choosing) {
            ItemPlan look;
            look.item = screen.lines.front();
            look.command = PickUp;
            look.seenOpen = true;
            plan_ = look;
            wareLooked_ = true;
        }
    }
    if (tacticPlan_ && !view.DialogShown()) {
        // The tactics are set through the cross menu's left panel, whose own left opens the
        // quick-select on the head-up display: there a key for each partner, pressed together
        // for one frame (one of them is the menu key, which held on would open the menu again).
        if (view.TacticSelectShown()) {
            waiting_ = false;
            queue_.clear();
            tacticPlan_->selectSeen = true;
            return frame_ % kScreenBeat == 0 ? tacticPlan_->keys : Keys{};
        }
        if (!tacticPlan_->selectSeen && (view.OpenMenu() == kCrossMenu || view.OpenMenu() == kPartnerCross)) {
            waiting_ = false;
            queue_.clear();
            if (++tacticPlan_->crossFrames > kCrossPatience) {
                tacticPlan_.reset(); // a panel that stays grey: the menu is let go
                return {};
            }
            return frame_ % kScreenBeat < 2 ? Keys{kMenu, kLeft} : Keys{kMenu};
        }
        if (view.OpenMenu() < 0 && !waiting_ && view.AwaitsCommand())
            tacticPlan_.reset(); // done, or the menu never opened
    }
    if (plan_ && !view.DialogShown()) {
        // The item screen, opened through the cross menu's up panel, is worked through by what
        // it shows; once it has closed again, the plan is over.
        if (view.OpenMenu() == kCrossMenu && !plan_->seenOpen) {
            waiting_ = false;
            queue_.clear();
            // Its up panel opens the item screen; a panel that stays grey is let go, and no
            // item is reached for again on this floor.
            if (++plan_->crossFrames > kCrossPatience) {
                plan_->seenOpen = true;
                itemsShut_ = true;
                return {};
            }
            return frame_ % kScreenBeat < 2 ? Keys{kMenu, kUp} : Keys{kMenu};
        }
        if (view.OpenMenu() == kItemScreen) {
            waiting_ = false;
            queue_.clear();
            return OnBeat([&] { return OnItemScreen(view.ItemScreenShown()); });
        }
        if (view.OpenMenu() < 0 && !waiting_ && view.AwaitsCommand())
            plan_.reset(); // done, or the screen never opened
    }
    if (view.DialogShown() || view.OpenMenu() >= 0) {
        waiting_ = false;
        queue_.clear();
        // The stairs are taken when the leader made for them, and the first route not yet
        // cleared is chosen (the first one once every route is); any other menu or dialog is
        // closed.
        if (view.OpenMenu() == kRouteMenu && !view.DialogShown())
            return OnBeat([&] { return ChooseRoute(view.RoutesShown()); });
        if (view.OpenMenu() == kCharacterMenu && !view.DialogShown())
            return OnBeat([&] { return ChooseAnswer(view.ChoicesShown()); });
        const bool yes = (view.OpenMenu() == kStairMenu && stairsWanted_) || view.OpenMenu() == kRouteMenu;
        const int answer = yes ? kConfirm : kCancel;
        return frame_ % 8 < 2 ? Keys{answer} : Keys{};
    }
    if (waiting_) {
        // A command is taken once the game stops waiting for one; its remaining keys are let
        // go, so that a held key does not repeat it. The next command waits until the game
        // stands still again.
        if (!view.AwaitsCommand()) {
            taken_ = true;
            queue_.clear();
            // The cross menu stays up only while its button is held.
            return plan_ ? Keys{kMenu} : Keys{};
        }
        if (!queue_.empty()) {
            Keys keys = queue_.front();
            queue_.pop_front();
            return keys;
        }
        if (!taken_) {
            if (++waitedFrames_ <= kRefusedAfter)
                return {};
            ++refused_;
            blocked_.insert(Key(targetOfCommand_));
        }
        waiting_ = false;
    }
    if (!view.AwaitsCommand())
        return {};
    Decide(view);
    if (queue_.empty())
        return {};
    waiting_ = true;
    taken_ = false;
    waitedFrames_ = 0;
    ++commands_;
    Keys keys = queue_.front();
    queue_.pop_front();
    return keys;
}

IFloorView::Sight ScriptedPlayer::Remembered(Cell cell) const
{
    if (cell.x < 0 || cell.y < 0 || cell.x >= size_.x || cell.y >= size_.y)
        return IFloorView::Sight::Wall;
    return memory_[static_cast<std::size_t>(cell.y * size_.x + cell.x)];
}

void ScriptedPlayer::Remember(const IFloorView& view)
{
    // What has been seen stays known, as on a player's own map, when it leaves the screen.
    if (!(view.Size() == size_)) {
        size_ = view.Size();
        memory_.assign(static_cast<std::size_t>(std::max(size_.x * size_.y, 0)), IFloorView::Sight::Unknown);
    }
    for (std::int32_t y = 0; y < size_.y; ++y)
        for (std::int32_t x = 0; x < size_.x; ++x) {
            auto& known = memory_[static_cast<std::size_t>(y * size_.x + x)];
            if (known == IFloorView::Sight::Unknown)
                known = view.SightAt({x, y});
        }
    if (const std::optional<Cell> stairs = view.StairsCell())
        stairsShown_ = stairs;
}

bool ScriptedPlayer::CanStep(Cell from, std::int32_t direction) const
{
    // A diagonal step needs both cells beside it open: the game refuses cutting a corner.
    return direction % 2 == 0 || (Remembered(Step(from, (direction + 7) % 8)) == IFloorView::Sight::Open &&
                                  Remembered(Step(from, (direction + 1) % 8)) == IFloorView::Sight::Open);
}

void ScriptedPlayer::Decide(const IFloorView& view)
{
    const Cell leader = view.LeaderCell();
    if (leader.x < 0)
        return;
    Remember(view);
    for (std::int32_t d = 0; d < 8; ++d) {
        // Beside the leader nothing stays unknown: what is not seen open is taken as closed.
        const Cell near = Step(leader, d);
        if (Remembered(near) == IFloorView::Sight::Unknown)
            memory_[static_cast<std::size_t>(near.y * size_.x + near.x)] = IFloorView::Sight::Wall;
    }
    const IFloorView::KindsShown shown = view.KindsInSight();
    if (!(leader == lastLeader_)) {
        blocked_.clear(); // what stood in the way may have moved
        // Come onto a thing that still lies there: the pack was full. It is come back for once
        // there is room.
        if (Has(lastItems_, leader) && Has(view.VisibleItems(), leader))
            leftForRoom_.insert(Key(leader));
        if (Has(view.VisibleTraps(), leader)) {
            // Those that blow up or break the taboo, once known, are not asked for again.
            const std::int32_t kind = shown.trapUnderLeader;
            const bool once = std::find(kTrapsTriedOnce.begin(), kTrapsTriedOnce.end(), kind) != kTrapsTriedOnce.end();
            trapSteps_[Key(leader)] = once ? kTrapSteps : trapSteps_[Key(leader)] + 1;
            trapKinds_[Key(leader)] = kind;
        }
    }
    lastLeader_ = leader;
    visited_.insert(Key(leader));
    enemies_ = view.VisibleEnemies();
    if (enemies_.empty())
        enemiesSince_ = std::numeric_limits<std::int32_t>::max();
    else
        enemiesSince_ = std::min(enemiesSince_, view.TurnNumber());
    besideLeader_ = static_cast<std::int32_t>(
        std::count_if(enemies_.begin(), enemies_.end(), [&](Cell enemy) { return Beside({enemy}, leader); }));
    // A shop shows by its wares, or by a keeper (who may stand in its door, the wares out of sight).
    const std::vector<IFloorView::Character> characters = view.VisibleCharacters();
    keeperInSight_ = false;
    for (const IFloorView::Character& character : characters)
        if (!character.partner && std::find(kKeeperKinds.begin(), kKeeperKinds.end(), character.kind) != kKeeperKinds.end()) {
            keeperInSight_ = true;
            if (!Has(shopCells_, character.cell))
                shopCells_.push_back(character.cell);
        }
    for (const Cell ware : view.VisibleGoods())
        if (!Has(shopCells_, ware))
            shopCells_.push_back(ware);
    // Far from the stairs: well away from them, or in a room (open all round) while they are
    // still to be found (a lit room shows them when they lie in it).
    const std::optional<Cell> stairsSeen = stairsShown_;
    const bool inRoom = std::all_of(kEightWays.begin(), kEightWays.end(), [&](std::int32_t d) {
        return Remembered(Step(leader, d)) == IFloorView::Sight::Open;
    });
    farFromStairs_ = enemies_.empty() && !ShopOnFloor() &&
                     (stairsSeen ? StepsApart(*stairsSeen, leader) > kOtherRoom
                                 : inRoom);
    const std::vector<std::int32_t> partnersHp = view.PartnersHp();
    partnerFallen_ = std::find(partnersHp.begin(), partnersHp.end(), 0) != partnersHp.end();
    // Partners trade places with the leader; other characters (a shopkeeper, the home
    // floor's) stand in the way.
    bystanders_.clear();
    characterCells_.clear();
    for (const IFloorView::Character& character : view.VisibleCharacters()) {
        characterCells_.push_back(character.cell);
        if (!character.partner) {
            bystanders_.push_back(character.cell);
            if (!gate_ && !view.RouteGateCell()) // the home floor's characters walk about
                bystanderSeen_[Key(character.cell)] = view.TurnNumber();
        }
    }
    // One seen in the way a few turns ago is taken to stand there still: on a dark floor a
    // keeper seen two cells up a corridor went out of sight a step back, and the leader went
    // up and back again until it starved.
    inTheWay_ = bystanders_;
    for (auto seen = bystanderSeen_.begin(); seen != bystanderSeen_.end();)
        if (view.TurnNumber() - seen->second > kBystanderRememberedTurns) {
            seen = bystanderSeen_.erase(seen);
        } else {
            inTheWay_.push_back({seen->first.first, seen->first.second});
            ++seen;
        }
    // The gate stays known once seen, as on the map, when it leaves the screen.
    if (const std::optional<Cell> gate = view.RouteGateCell())
        gate_ = gate;
    // The partners who walk a route with the party are remembered until the next route, so
    // that back home the others are asked first.
    if (!gate_) {
        if (home_)
            walkedWith_.clear();
        home_ = false;
        partnersInSight_.clear();
        for (const IFloorView::Character& character : view.VisibleCharacters())
            if (character.partner) {
                walkedWith_.insert(character.kind);
                partnersInSight_.insert(character.kind);
            }
    } else {
        home_ = true;
    }
    // A ware picked up to see it goes back where it lay, in the shop, once its keepers have had
    // a few turns to step to the door (they watch it while something is unpaid): the leader
    // waits those turns, then puts it down.
    if (wareInHand_) {
        if (view.TurnNumber() <= wareTakenTurn_ + kWareHeldTurns) {
            targetOfCommand_ = leader;
            QueueRest();
            return;
        }
        const ItemLine ware = *wareInHand_;
        wareInHand_.reset();
        if (!itemsShut_) {
            QueueCommand(ware, PutDown);
            return;
        }
    }
    // The floor's boss is fought before the kin she calls, some of which shrug off every blow
    // and are called back as fast as they fall: struck when beside the leader, else met
    // wherever she stands while the leader is whole enough and a way leads to her.
    const std::vector<Cell> bosses = view.VisibleBosses();
    WatchKin(bosses);
    // She is struck and gone after only while a blow can harm her.
    const std::vector<Cell> harmable = HarmableBosses(view, bosses);
    WatchBossPost(bosses, harmable);
    if (!bosses.empty())
        bossLastSeen_ = bosses.front();
    const auto strikeBeside = [&](const std::vector<Cell>& targets) { return StrikeBeside(leader, targets); };
    if (LeaveMarkedCells(view, leader, bosses, harmable))
        return;
    // Before the fight of a boss whose cannons only the drug of no harm answers, the player
    // makes sure of what its pack holds: the drinks below go by it.
    if (!bosses.empty() && cannonBoss_ && !packSeen_ && !ItemsOutOfReach()) {
        QueueItemScreen(ItemPlan{});
        return;
    }
    if (ProtectBeforeKnownBlow(view))
        return;
    if (DrinkBeforeBossBlow(view, bosses) || DrinkWhenHarmedByBoss(view, bosses) ||
        ProtectWhileBossUntouchable(view, bosses))
        return;
    // Struck with nobody beside it, the leader is in reach of her blows wherever it waits: her
    // reach, not its own hit points, then says whether to go after her.
    const bool struckFromAfar = view.LeaderHp() < hpInFight_ && !Beside(enemies_, leader);
    if (HastenInBossFight(view, bosses) || HealInBossFight(view))
        return;
    if (FireBarrageAtBoss(view, leader, harmable))
        return;
    if (strikeBeside(harmable) || StrikePillarAtBoss(view, leader, harmable))
        return;
    if (HoldBossPost(view, leader, bosses, harmable))
        return;
    const auto besideBoss = [&](Cell cell) { return Beside(harmable, cell); };
    if ((view.LeaderHp() * 100 >= view.LeaderMaxHp() * kRestBelowPercent || struckFromAfar) && !harmable.empty()) {
        if (const std::int32_t d = StepTowards(view, besideBoss, nullptr); d >= 0) {
            targetOfCommand_ = Step(leader, d);
            QueueStep(d);
            return;
        }
        if (!KeepKin() && CutWayToBoss(view, leader, harmable))
            return;
    }
    if (ReturnTowardsBossOutOfSight(view, leader, bosses))
        return;
    if (!bosses.empty()) {
        // She is out of reach of harm, or no way leads to her, or her last kin stand between
        // (felling one calls a crowd): the leader waits for her where it stands, off the marks,
        // striking her kin beside it only while they are many. It never leaves her fight for anything else (nor gives up on kin that shrug
        // off a few blows: they stand between it and her).
        std::vector<Cell> kin;
        std::copy_if(enemies_.begin(), enemies_.end(), std::back_inserter(kin), [&](Cell cell) { return !Has(bosses, cell); });
        if (!KeepKin() && strikeBeside(OpenToBlows(view, kin)))
            return;
        targetOfCommand_ = leader;
        QueueRest();
        return;
    }
    // Hurt, the leader rests until nearly whole again, but never with an enemy close by, nor
    // while something unseen (a shot out of the dark) still hurts it: it then goes on with its
    // plan, making for the stairs once they are known.
    const std::int32_t hp = view.LeaderHp();
    const std::int32_t hpPercent = view.LeaderMaxHp() > 0 ? hp * 100 / view.LeaderMaxHp() : 100;
    if (hpPercent < kRestBelowPercent)
        resting_ = true;
    else if (hpPercent >= kRestUntilPercent)
        resting_ = false;
    const auto distance = [&](Cell cell) { return StepsApart(cell, leader); };
    const bool enemyClose =
        std::any_of(enemies_.begin(), enemies_.end(), [&](Cell enemy) { return distance(enemy) <= kEnemyCloseBy; });
    const bool hurtUnseen = restedLast_ && hp < hpAtLastCommand_;
    // A third of the leader's hit points gone in one turn: whatever did it (seen, or shooting
    // from out of sight) is too strong to stand and fight.
    const bool heavyBlow = hpAtLastCommand_ - hp >= view.LeaderMaxHp() / kHeavyBlowShare;
    if (heavyBlow)
        fleeUntil_ = view.TurnNumber() + kFleeTurns;
    if (restedLast_)
        fruitlessRests_ = hp > hpAtLastCommand_ ? 0 : fruitlessRests_ + 1;
    hpAtLastCommand_ = hp;
    restedLast_ = false;
    if (hurtUnseen)
        restBlockedUntil_ = view.TurnNumber() + kUnsafeRestTurns;
    // Left all but felled by such a blow (an archer's arrows reach it from afar), or worn down
    // among a crowd, it drinks the drug of no harm first: a tea would only be shot or struck away
    // again (leaders of the last road were felled so, three drugs of no harm in the pack).
    const bool mobbed = besideLeader_ >= kMobbedBy && hpPercent < kMobbedBelowPercent;
    if ((heavyBlow || mobbed) && hpPercent < kRestBelowPercent && !ItemsOutOfReach() && Carries(Drug, kMightyDrink) &&
        view.TurnNumber() >= unharmedUntil_ && !LeaderShows(view, kInvincibleCondition)) {
        QueueDrinkOfNoHarm(view);
        return;
    }
    if (hpPercent < kRestBelowPercent && !ItemsOutOfReach() && Carries(Drug, kTea)) {
        // A tea heals at once: better than resting, and safe with an enemy close.
        QueueDrink(kTea);
        return;
    }
    // It trades no blows with a kind that parries every one of them (never a partner's): seen,
    // it is fled, by any stairs: no blow drives her off and her bolts wear the leader down
    // wherever it waits, so even stairs down into a boss's hall are a way out from her (from
    // anything else they are none).
    const bool parrierInSight =
        std::find(shown.characters.begin(), shown.characters.end(), kParriesEveryBlow) != shown.characters.end();
    const bool stairsAWayOut = !hallBelow_ || parrierInSight;
    if (EscapeByStairs(view, leader, stairsAWayOut))
        return;
    if (parrierInSight)
        fleeUntil_ = std::max(fleeUntil_, view.TurnNumber() + kFleeTurns);
    // An enemy still standing after many blows in a row shrugs them off: the leader leaves it
    // be for a while and makes for the stairs, as a player would.
    const bool fleeing = view.TurnNumber() < fleeUntil_;
    if (DeclareAtEnemies(view, leader, hpPercent))
        return;
    if (DrawEnemiesToAPartner(view, leader, hpPercent))
        return;
    if (!fleeing && strikeBeside(enemies_)) {
        strikesInRow_ = targetOfCommand_ == lastStruck_ ? strikesInRow_ + 1 : 1;
        lastStruck_ = targetOfCommand_;
        if (strikesInRow_ >= kVainStrikes) {
            fleeUntil_ = view.TurnNumber() + kFleeTurns;
            strikesInRow_ = 0;
        }
        return;
    }
    strikesInRow_ = 0;
    if (view.LeaderSatiety() < kEatBelow && !ItemsOutOfReach())
        if (const auto food = std::find_if(carried_.begin(), carried_.end(), [](const ItemLine& line) {
                return line.category == Food && !line.worn && AtHand(line);
            });
            food != carried_.end()) {
            ItemPlan eat;
            eat.item = *food;
            eat.command = Eat;
            QueueItemScreen(eat);
            return;
        }
    // Fleeing what it cannot fell, with the stairs known, it rests on the next floor instead:
    // what it fled would find it resting here (but for a boss's hall).
    const bool fleeByStairs = fleeing && stairsShown_ && stairsAWayOut;
    if (resting_ && !enemyClose && !fleeByStairs && RestHeals(view)) {
        QueueRestToHeal(leader);
        return;
    }
    if (TalkToCharacters(view, leader) || LeaveByGate(view, leader))
        return;
    if (ThrowEradication(leader))
        return;
    if (const std::int32_t line = EnemyInLine(leader); line >= 0 && !ItemsOutOfReach() && Carries(Other, kJunk)) {
        ItemPlan toss;
        toss.item = {Other, kJunk};
        toss.command = Throw;
        QueueItemScreen(toss, line);
        return;
    }
    if (Has(lastItems_, leader))
        review_ = true; // the leader stands where an item lay: it was picked up
    if (!Has(view.VisibleItems(), leader))
        leftForRoom_.erase(Key(leader));
    // Cards wait for their moment: the shop card for a calm one in another room than the
    // stairs', what strikes the whole floor (a shop's keepers too) for a floor explored with no
    // shop seen. When it comes, the leader looks through its pack (it may have picked the card
    // up long before).
    bool floorStrikeDue = false;
    for (std::int32_t kind = 0; kind < static_cast<std::int32_t>(kCardMoments.size()) && NoShopOnFloor(); ++kind)
        floorStrikeDue = floorStrikeDue || (kCardMoments[static_cast<std::size_t>(kind)].strikesKeepers && MayDeclare(kind, Moment::Calm));
    if ((farFromStairs_ && MayDeclare(kShopCard, Moment::AwayFromStairs)) || floorStrikeDue)
        review_ = true;
    lastItems_ = view.VisibleItems();
    if (review_ && reviewTurn_ == view.TurnNumber())
        review_ = false; // the last look changed nothing that took a turn: enough
    if (review_ && !enemyClose && !ItemsOutOfReach()) {
        reviewTurn_ = view.TurnNumber();
        QueueItemScreen(ItemPlan{});
        return;
    }
    const std::optional<Cell> stairs = stairsShown_;
    // Hurt, or fleeing what it cannot fell, the stairs are a way out; not those down into a
    // boss's hall (but from the kind that parries every blow), where what the floor holds is
    // wanted first, and a longer look round is worth its turns (though not an endless one: the
    // floor's enemies keep coming).
    const std::int32_t budget = hallBelow_ ? kFloorTurnBudget * kHallRoadBudgetTimes : kFloorTurnBudget;
    // A card that turns the floor against the party declared beside the stairs, they are taken
    // next, whatever else the floor still holds.
    const bool hurry = view.TurnNumber() - floorStartTurn_ > budget || ((fleeing || resting_) && stairsAWayOut) ||
                       stairsCardDeclared_;
    const std::vector<Cell>& items = lastItems_;
    const bool packHasRoom = packSeen_ && carried_.size() < kPackPlaces;
    const auto isItem = [&](Cell cell) {
        return Has(items, cell) && (!visited_.count(Key(cell)) || (packHasRoom && leftForRoom_.contains(Key(cell))));
    };
    // A shop's wares are looked at once a floor, with no enemy in sight: one is picked up.
    const std::vector<Cell> wares = wareLooked_ || !enemies_.empty() ? std::vector<Cell>{} : view.VisibleGoods();
    const auto isWare = [&](Cell cell) { return Has(wares, cell); };
    // A found trap is stepped on to see what it does, again while it has not sprung (it springs
    // every other time), while the leader is whole enough to take what it may do; none while the
    // land mine shows among them, or the taboo before the leader can outlast it (it cannot tell
    // which is which from afar). The map keeps the found traps: the leader comes back to one it
    // saw while none of those showed, out of sight now; one gone from under it is forgotten.
    const bool dreaded = std::any_of(shown.traps.begin(), shown.traps.end(), [&](std::int32_t kind) {
        return std::any_of(kDreadedTraps.begin(), kDreadedTraps.end(), [&](const DreadedTrap& trap) {
            return trap.kind == kind && view.LeaderMaxHp() < trap.outlastedFromMaxHp;
        });
    });
    const std::vector<Cell> traps = view.VisibleTraps();
    if (!dreaded)
        for (const Cell trap : traps)
            trapsKnown_.insert(Key(trap));
    if (!Has(traps, leader))
        trapsKnown_.erase(Key(leader));
    // Whether a found trap is to be come onto by a leader of `hp` hit points (`percent` of its
    // most).
    const auto trapFor = [&](Cell cell, std::int32_t hpThen, std::int32_t percent) {
        const auto steps = trapSteps_.find(Key(cell));
        const auto kind = trapKinds_.find(Key(cell));
        const bool hurts = kind != trapKinds_.end() && std::find(kHurtingTraps.begin(), kHurtingTraps.end(), kind->second) !=
                                                           kHurtingTraps.end();
        return percent >= kStepOnTrapAbovePercent && !dreaded && trapsKnown_.contains(Key(cell)) &&
               (steps == trapSteps_.end() || steps->second < kTrapSteps) && !(hurts && hpThen <= kHurtingTrapsSparedAbove);
    };
    const auto isTrap = [&](Cell cell) { return trapFor(cell, hp, hpPercent); };
    const auto isTrapOnceWhole = [&](Cell cell) { return trapFor(cell, view.LeaderMaxHp(), 100); };
    const auto isFrontier = [&](Cell cell) {
        for (std::int32_t d = 0; d < 8; ++d)
            if (Remembered(Step(cell, d)) == IFloorView::Sight::Unknown)
                return true;
        return false;
    };
    const auto isStairs = [&](Cell cell) { return stairs && cell == *stairs; };

    std::int32_t direction = -1;
    if (!resting_ && !fleeing) {
        // Whole enough, the leader goes to meet an enemy close by rather than be shot at.
        const auto besideEnemy = [&](Cell cell) {
            for (std::int32_t d = 0; d < 8; ++d)
                if (Has(enemies_, Step(cell, d)) && distance(Step(cell, d)) <= kEnemyCloseBy)
                    return true;
            return false;
        };
        direction = StepTowards(view, besideEnemy, nullptr);
    }
    // Carrying the waterway card, the leader leaves by water rather than by the stairs (but for
    // a route's last floor's).
    const std::vector<Cell> water =
        Carries(Card, kWaterwayCard) && floor_ != kRouteFloors ? view.KnownWater() : std::vector<Cell>{};
    const bool byWater = !water.empty();
    if (goal_ && stairs && *goal_ == *stairs && byWater)
        goal_.reset();
    // A chosen goal is kept until it is reached or no known way leads there, so that the
    // player does not swing between two goals as the screen moves; in a hurry the stairs win.
    if (direction < 0 && goal_ && !(*goal_ == leader) &&
        !(hurry && stairs && !(*goal_ == *stairs) && StepTowards(view, isStairs, nullptr) >= 0))
        direction = StepTowards(view, [&](Cell cell) { return cell == *goal_; }, nullptr);
    if (direction < 0) {
        goal_.reset();
        Cell found;
        if (!hurry) {
            // The floor is explored before its stairs are taken: the items in sight, the found
            // traps, then the unknown.
            direction = StepTowards(view, isItem, &found);
            // Standing on a thing the full pack left, with room now, the leader steps off to
            // come back onto it.
            for (std::int32_t d = 0; d < 8 && direction < 0 && isItem(leader); ++d)
                if (Walkable(view, Step(leader, d)) && CanStep(leader, d))
                    direction = d;
            if (direction < 0)
                direction = StepTowards(view, isWare, &found);
            if (direction < 0)
                direction = StepTowards(view, isTrap, &found);
            // Standing on such a trap, the leader steps off to come back onto it.
            for (std::int32_t d = 0; d < 8 && direction < 0 && isTrap(leader); ++d)
                if (Walkable(view, Step(leader, d)) && CanStep(leader, d))
                    direction = d;
            if (direction < 0)
                direction = StepTowards(view, isFrontier, &found);
            floorExplored_ = floorExplored_ || direction < 0;
            // All else explored but found traps it is not whole enough to come onto: it rests
            // first, with no enemy in sight (the floor's budget still holds; on the way to the
            // stairs, hurt by one trap, a leader left the rest untried).
            if (direction < 0 && enemies_.empty() && StepTowards(view, isTrapOnceWhole, nullptr) >= 0) {
                targetOfCommand_ = leader;
                QueueRest();
                return;
            }
        }
        // The floor explored (or no time left for it): off by water, else by the stairs.
        if (direction < 0 && byWater && TakeWaterway(view, leader, hpPercent, water))
            return;
        if (direction < 0 && stairs)
            direction = StepTowards(view, isStairs, &found);
        // A laser not yet let loose, with its partner about on a floor where it may fly: with no
        // enemy in sight, the leader waits a while for the floor's enemies to come before it
        // takes the stairs a way leads to (a look round leaves few in sight, and by the stairs
        // none may come before they are taken).
        if (direction >= 0 && stairs && found == *stairs && !fleeing && !resting_ && !stairsCardDeclared_ &&
            enemies_.empty() && AwaitsEnemiesForALaser(view)) {
            targetOfCommand_ = leader;
            QueueRest();
            return;
        }
        if (direction < 0) // the stairs unknown, or no known way to them yet
            direction = StepTowards(view, isFrontier, &found);
        if (direction >= 0)
            goal_ = found;
    }
    if (direction < 0) {
        // Nothing known to go to: try the directions in turn.
        for (std::int32_t tries = 0; tries < 8 && direction < 0; ++tries) {
            const std::int32_t d = (wander_++) % 8;
            if (Walkable(view, Step(leader, d)) && CanStep(leader, d))
                direction = d;
        }
    }
    // Coming onto the stairs, the game asks whether to go down: yes when the leader made for
    // them (or flees the kind no blow hurts), not on its way to something beyond them (a leader
    // back on the first road after a fall went down at level 1, the sword and shield laid for
    // it still behind the stairs, and fell on the next road).
    const bool ontoStairs = direction >= 0 && stairs && Step(leader, direction) == *stairs;
    if (ontoStairs)
        stairsWanted_ = parrierInSight || (goal_ && *goal_ == *stairs);
    if (ontoStairs && stairsWanted_ && !enemyClose && hpPercent >= kRiskyCardAbovePercent && DeclareBeforeStairs())
        return;
    if (ontoStairs && !parrierInSight && GetReadyForHall(view, hpPercent))
        return;
    // Held fast, no step is taken: the leader waits out the hold rather than try each way.
    if (direction >= 0 && LeaderShows(view, kBindCondition)) {
        targetOfCommand_ = leader;
        QueueRest();
        return;
    }
    if (direction >= 0) {
        targetOfCommand_ = Step(leader, direction);
        QueueStep(direction);
        return;
    }
    // Every way known is closed or was refused (something unseen in a dead end, a character
    // who does not give way): rather than wait for a command that never comes, the leader
    // passes the turn in place, so that what stands in the way may move, and tries every way
    // again after it.
    blocked_.clear();
    targetOfCommand_ = leader;
    QueueRest();
}

bool ScriptedPlayer::GetReadyForHall(const IFloorView& view, std::int32_t hpPercent)
{
    // One step from a boss's hall, the leader makes itself whole first: a tea when the wound
    // is deep, else rests while resting still brings hit points back (with an enemy close, it
    // waits for it there rather than go down hurt: what comes is fought beside the stairs).
    if (!hallBelow_ || hpPercent >= kWholeForHallPercent)
        return false;
    if (hpPercent < kRestBelowPercent && !ItemsOutOfReach() && Carries(Drug, kTea)) {
        QueueDrink(kTea);
        return true;
    }
    if (!RestHeals(view))
        return false;
    QueueRestToHeal(view.LeaderCell());
    return true;
}

bool ScriptedPlayer::RestHeals(const IFloorView& view) const
{
    // Not while something unseen still hurts the leader, nor once rest after rest brought
    // nothing back.
    return view.TurnNumber() >= restBlockedUntil_ && fruitlessRests_ < kFruitlessRests;
}

void ScriptedPlayer::QueueRestToHeal(Cell leader)
{
    targetOfCommand_ = leader;
    restedLast_ = true;
    QueueRest();
}

bool ScriptedPlayer::EscapeByStairs(const IFloorView& view, Cell leader, bool stairsAWayOut)
{
    const std::optional<Cell> stairs = stairsShown_;
    if (!stairs || !stairsAWayOut || enemies_.empty() || view.LeaderHp() * 100 >= view.LeaderMaxHp() * kEscapeBelowPercent ||
        StepsApart(*stairs, leader) > kEscapeWithin)
        return false;
    const std::int32_t d = StepTowards(view, [&](Cell cell) { return cell == *stairs; }, nullptr);
    if (d < 0)
        return false;
    stairsWanted_ = true;
    targetOfCommand_ = Step(leader, d);
    QueueStep(d);
    return true;
}

bool ScriptedPlayer::LeaveByGate(const IFloorView& view, Cell leader)
{
    const std::optional<Cell> gate = gate_;
    if (!gate)
        return false;
    // The gate is a wall cell: the leader stands beside it (not across a corner), faces it
    // and confirms, as at a counter.
    const auto besideGate = [&](Cell cell) {
        for (std::int32_t d = 0; d < 8; d += 2)
            if (Step(cell, d) == *gate)
                return true;
        return false;
    };
    for (std::int32_t d = 0; d < 8; d += 2)
        if (Step(leader, d) == *gate && !blocked_.count(Key(*gate))) {
            targetOfCommand_ = *gate;
            QueueStrike(d);
            return true;
        }
    const std::int32_t direction = StepTowards(view, besideGate, nullptr);
    if (direction < 0)
        return false;
    targetOfCommand_ = Step(leader, direction);
    QueueStep(direction);
    return true;
}

bool ScriptedPlayer::TalkToCharacters(const IFloorView& view, Cell leader)
{
    if (!gate_)
        return false; // only on the home floor
    const std::vector<IFloorView::Character> characters = view.VisibleCharacters();
    const auto partners = static_cast<std::size_t>(
        std::count_if(characters.begin(), characters.end(), [](const IFloorView::Character& c) { return c.partner; }));
    // The characters walk about the yard: the player goes after one at a time, and gives up
    // talking once the visit has taken a while.
    if (partners >= kPartyRoom || view.TurnNumber() - floorStartTurn_ > kTalkTurns)
        return false;
    // The partners take turns: those who walked the last route with the party are asked last.
    const auto toTalkToOf = [&](bool walkedToo) {
        std::vector<Cell> cells;
        for (const IFloorView::Character& character : characters)
            if (!character.partner && !talkedTo_.count(character.kind) && (talkingTo_ < 0 || character.kind == talkingTo_) &&
                (walkedToo || !walkedWith_.count(character.kind)))
                cells.push_back(character.cell);
        return cells;
    };
    std::vector<Cell> toTalkTo = toTalkToOf(false);
    if (toTalkTo.empty() && talkingTo_ >= 0) {
        talkingTo_ = -1; // out of sight: another one
        return TalkToCharacters(view, leader);
    }
    if (toTalkTo.empty()) {
        // Once characters offer to join, others may stand out of sight: the player walks the
        // yard to where it has not been before it asks those of the last route again.
        const auto farFromVisited = [&](Cell cell) {
            return std::none_of(visited_.begin(), visited_.end(), [&](const std::pair<std::int32_t, std::int32_t>& at) {
                return StepsApart({at.first, at.second}, cell) < kLookRound;
            });
        };
        if (const std::int32_t direction = joinOffered_ ? StepTowards(view, farFromVisited, nullptr) : -1; direction >= 0) {
            targetOfCommand_ = Step(leader, direction);
            QueueStep(direction);
            return true;
        }
        toTalkTo = toTalkToOf(true);
    }
    if (toTalkTo.empty())
        return false;
    const auto kindAt = [&](Cell cell) {
        for (const IFloorView::Character& character : characters)
            if (character.cell == cell)
                return character.kind;
        return -1;
    };
    for (std::int32_t d = 0; d < 8; ++d)
        if (Has(toTalkTo, Step(leader, d)) && CanStep(leader, d)) {
            // Facing the character, the confirm key talks to it: its menu opens.
            talkedTo_.insert(kindAt(Step(leader, d)));
            talkingTo_ = -1;
            targetOfCommand_ = Step(leader, d);
            QueueStrike(d);
            return true;
        }
    Cell found;
    const auto beside = [&](Cell cell) {
        for (std::int32_t d = 0; d < 8; ++d)
            if (Has(toTalkTo, Step(cell, d)) && CanStep(cell, d))
                return true;
        return false;
    };
    const std::int32_t direction = StepTowards(view, beside, &found);
    if (direction < 0) {
        // No known way up to any of them: they are left for this visit.
        for (const Cell cell : toTalkTo)
            talkedTo_.insert(kindAt(cell));
        talkingTo_ = -1;
        return false;
    }
    for (std::int32_t d = 0; d < 8 && talkingTo_ < 0; ++d)
        if (Has(toTalkTo, Step(found, d)))
            talkingTo_ = kindAt(Step(found, d));
    targetOfCommand_ = Step(leader, direction);
    QueueStep(direction);
    return true;
}

std::vector<int> ScriptedPlayer::ChooseAnswer(const IFloorView::Choices& choices)
{
    if (choices.answers.empty())
        return {}; // opening, or the answer already taken
    const auto answer = std::find(choices.answers.begin(), choices.answers.end(), std::string(NpcMenu::kJoin));
    if (answer == choices.answers.end())
        return {kCancel};
    joinOffered_ = true;
    const auto wanted = static_cast<std::int32_t>(answer - choices.answers.begin());
    if (wanted == choices.cursor)
        return {kConfirm};
    return {wanted < choices.cursor ? kUp : kDown};
}

bool ScriptedPlayer::DrinkWhenHarmedByBoss(const IFloorView& view, const std::vector<Cell>& bosses)
{
    // Harm taken shows the leader unprotected (never so, or a blow stripped it): drunk no
    // sooner, the drug lasts out what the boss saves for later (bombs and guns past a purge).
    // Once harmed in a fight, a fresh one is drunk as the last runs out, before the next blows.
    // From then on the kin she calls stand for her: crowding round the leader, they hide her.
    const std::int32_t hp = view.LeaderHp();
    const bool harmed = hp < hpBeforeBoss_;
    hpBeforeBoss_ = hp;
    const bool fightGoesOn = !bosses.empty() || (harmedByBoss_ && !enemies_.empty());
    if (!fightGoesOn || ItemsOutOfReach() || !Carries(Drug, kMightyDrink) || CrowdAwaited(view))
        return false;
    // Still shown protected (a blow that no drug keeps off): nothing to renew yet.
    if (LeaderShows(view, kInvincibleCondition))
        return false;
    // Against her kin alone the last is not spent: her cannons at her post, which kill, answer
    // only to it, and her waves strip it again within a few turns while she roams.
    const bool cannonsReady = !bosses.empty() && HarmableBosses(view, bosses).empty();
    if (cannonBoss_ && !cannonsReady && CarriedCount(Drug, kMightyDrink) <= 1)
        return false;
    const bool runningOut = harmedByBoss_ && view.TurnNumber() + 1 >= unharmedUntil_;
    if (!harmed && !runningOut)
        return false;
    harmedByBoss_ = true;
    QueueDrinkOfNoHarm(view);
    return true;
}

bool ScriptedPlayer::DrinkBeforeBossBlow(const IFloorView& view, const std::vector<Cell>& bosses)
{
    // Waiting to be harmed first would leave the first blow to chance: one that no defence
    // lowers fells a leader with no more hit points than it. Such a leader drinks on meeting the
    // boss, and from then on keeps its protection up as for a fight already begun.
    if (bosses.empty() || harmedByBoss_ || ItemsOutOfReach() || view.LeaderHp() > kHeaviestBossBlow ||
        !Carries(Drug, kMightyDrink))
        return false;
    hpBeforeBoss_ = view.LeaderHp();
    harmedByBoss_ = true;
    QueueDrinkOfNoHarm(view);
    return true;
}

bool ScriptedPlayer::ProtectBeforeKnownBlow(const IFloorView& view)
{
    // The blow falls after the leader's command of such a turn: a drink then keeps it off,
    // and the drug is drunk before the freeze can lock it in the pack.
    if (ItemsOutOfReach() || !Carries(Drug, kMightyDrink))
        return false;
    if (view.TurnNumber() < unharmedUntil_ || LeaderShows(view, kInvincibleCondition))
        return false;
    const std::vector<std::int32_t> inSight = view.KindsInSight().characters;
    const bool due = std::any_of(std::begin(kKnownRhythms), std::end(kKnownRhythms), [&](const BlowRhythm& rhythm) {
        return view.TurnNumber() % rhythm.every == 0 &&
               std::find(inSight.begin(), inSight.end(), rhythm.bossKind) != inSight.end();
    });
    if (!due)
        return false;
    QueueDrinkOfNoHarm(view);
    return true;
}

void ScriptedPlayer::QueueDrinkOfNoHarm(const IFloorView& view)
{
    unharmedUntil_ = view.TurnNumber() + kInvincibleTurns;
    QueueDrink(kMightyDrink);
}

bool ScriptedPlayer::ProtectWhileBossUntouchable(const IFloorView& view, const std::vector<Cell>& bosses)
{
    // A boss who makes herself untouchable does so to ready blows that no defence lowers: the
    // drug keeps off all but those that spare the drinker's life anyway.
    if (bosses.empty() || !HarmableBosses(view, bosses).empty() || ItemsOutOfReach() || !Carries(Drug, kMightyDrink))
        return false;
    if (LeaderShows(view, kInvincibleCondition))
        return false;
    QueueDrinkOfNoHarm(view);
    return true;
}

bool ScriptedPlayer::ReturnTowardsBossOutOfSight(const IFloorView& view, Cell leader, const std::vector<Cell>& bosses)
{
    // Off screen, her marks and her coming are not seen: the leader keeps her in sight rather
    // than wander her hall.
    if (!bosses.empty() || !bossLastSeen_)
        return false;
    const Cell seen = *bossLastSeen_;
    if (leader == seen || Beside({seen}, leader)) {
        bossLastSeen_.reset(); // she has gone from there: looked for no more
        return false;
    }
    const auto nearSeen = [&](Cell cell) { return Beside({seen}, cell) || cell == seen; };
    std::int32_t d = StepTowards(view, nearSeen, nullptr);
    if (d < 0 && !KeepKin())
        d = StepThroughEnemies(view, nearSeen); // her kin hem it in: cut through, not lose her
    if (d < 0)
        return false;
    QueueStepOrStrike(leader, d);
    return true;
}

bool ScriptedPlayer::HastenInBossFight(const IFloorView& view, const std::vector<Cell>& bosses)
{
    // Once the boss's side has drawn blood the fight is on: the leader keeps its doubled pace
    // up while she is in sight, drinking again whenever the head-up display stops showing it.
    const std::int32_t hp = view.LeaderHp();
    if (!bosses.empty() && hp < hpInFight_)
        fightOn_ = true;
    hpInFight_ = hp;
    if (!fightOn_ || bosses.empty() || ItemsOutOfReach() || !Carries(Drug, kSpeedDrink) || CrowdAwaited(view))
        return false;
    if (LeaderShows(view, kQuickCondition))
        return false;
    QueueDrink(kSpeedDrink);
    return true;
}

bool ScriptedPlayer::HealInBossFight(const IFloorView& view)
{
    // Her kin's blows come many to a turn: below a third, one more exchange may be the last.
    if (!fightOn_ || ItemsOutOfReach() || view.LeaderHp() * 100 >= view.LeaderMaxHp() * kEscapeBelowPercent)
        return false;
    // The stronger tea once its whole heal is of use, else the plain one.
    const bool strongUsedWhole = view.LeaderMaxHp() - view.LeaderHp() >= kStrongTeaHeal;
    if (strongUsedWhole && Carries(Drug, kStrongTea))
        QueueDrink(kStrongTea);
    else if (Carries(Drug, kTea))
        QueueDrink(kTea);
    else
        return false;
    return true;
}

bool ScriptedPlayer::LeaveMarkedCells(const IFloorView& view, Cell leader, const std::vector<Cell>& bosses,
                                      const std::vector<Cell>& harmable)
{
    marked_ = view.MarkedCells();
    // A boss known to fire a beam from her post marks her cannons' cells there in turn, the
    // beam first: counted from her last look open to harm.
    const KnownBeam* beam = KnownBeamInSight(view);
    cannonBoss_ = cannonBoss_ || beam;
    if (!beam || !harmable.empty())
        cannonMarks_ = 0;
    else if (!bosses.empty() && !marked_.empty() && !marksUp_)
        ++cannonMarks_;
    marksUp_ = !marked_.empty();
    const bool protectable =
        LeaderShows(view, kInvincibleCondition) || (!ItemsOutOfReach() && Carries(Drug, kMightyDrink));
    if (cannonMarks_ > 1 && protectable)
        marked_.clear(); // the drug keeps these off: drunk (below) rather than run from
    if (beam)
        for (const Cell cell : ForeseenBeam(view, *beam))
            if (!Has(marked_, cell))
                marked_.push_back(cell);
    onMarked_ = Has(marked_, leader);
    if (!onMarked_)
        return false;
    // Whatever else the leader means to do (strike, drink, rest) waits: the blow may fall
    // this turn, and no defence keeps it off. Hemmed in, it cuts its way out through her kin.
    const auto offMarks = [&](Cell cell) { return !Has(marked_, cell); };
    std::int32_t d = StepTowards(view, offMarks, nullptr);
    if (d < 0)
        d = StepThroughEnemies(view, offMarks);
    if (d < 0)
        return false;
    QueueStepOrStrike(leader, d);
    return true;
}

const ScriptedPlayer::KnownBeam* ScriptedPlayer::KnownBeamInSight(const IFloorView& view)
{
    const std::vector<std::int32_t> inSight = view.KindsInSight().characters;
    const auto known = std::find_if(std::begin(kKnownBeams), std::end(kKnownBeams), [&](const KnownBeam& beam) {
        return std::find(inSight.begin(), inSight.end(), beam.bossKind) != inSight.end();
    });
    return known == std::end(kKnownBeams) ? nullptr : known;
}

std::vector<IFloorView::Cell> ScriptedPlayer::ForeseenBeam(const IFloorView& view, const KnownBeam& beam) const
{
    // She comes back to her post again and again, and marks her beam at once: hemmed in by her
    // kin, a leader caught in its path when the marks show cannot leave it in time. The player
    // who knows where it runs keeps out of it once it has seen her post.
    if (!bossPost_)
        return {};
    std::vector<Cell> band;
    const Cell post = *bossPost_;
    const Cell size = view.Size();
    for (std::int32_t y = 0; y < size.y; ++y)
        for (std::int32_t x = 0; x < size.x; ++x) {
            const std::int32_t along = (x - post.x) * beam.dx + (y - post.y) * beam.dy;
            const std::int32_t across = (x - post.x) * beam.dy - (y - post.y) * beam.dx;
            if (along > 0 && std::abs(across) <= beam.halfWidth)
                band.push_back({x, y});
        }
    return band;
}

bool ScriptedPlayer::CutWayToBoss(const IFloorView& view, Cell leader, const std::vector<Cell>& bosses)
{
    // Kin that crowd the leader into a corner are called back as fast as they fall: struck
    // in the order they stand, they would hold it there for good.
    const auto besideBoss = [&](Cell cell) { return Beside(bosses, cell); };
    const std::int32_t d = StepThroughEnemies(view, besideBoss);
    if (d < 0)
        return false;
    QueueStepOrStrike(leader, d);
    return true;
}

std::vector<IFloorView::Cell> ScriptedPlayer::HarmableBosses(const IFloorView& view, const std::vector<Cell>& bosses)
{
    std::vector<Cell> harmable;
    for (const Cell boss : bosses) {
        const std::vector<std::int32_t> shown = view.ConditionsShownAt(boss);
        if (std::find(shown.begin(), shown.end(), kInvincibleCondition) == shown.end())
            harmable.push_back(boss);
    }
    return harmable;
}

void ScriptedPlayer::WatchKin(const std::vector<Cell>& bosses)
{
    // A handful of kin growing into a crowd (over a look or two, as they appear): she called
    // them when they were down to the count before they grew, and will again.
    const auto kin = static_cast<std::int32_t>(enemies_.size() - bosses.size());
    if (bosses.empty()) {
        kinSeen_ = kinBeforeCall_ = -1;
        return;
    }
    if (kinSeen_ < 0 || kin <= kinSeen_)
        kinBeforeCall_ = kin;
    else if (kin - kinBeforeCall_ >= kCrowdCalled)
        kinCalledAt_ = std::max(kinCalledAt_, kinBeforeCall_);
    kinSeen_ = kin;
}

bool ScriptedPlayer::CrowdAwaited(const IFloorView& view) const
{
    // The boss known for her post's cannons calls her crowd as she sheds her armour, with a
    // wave that strips every drug drunk: before it her blows and her one guard's are trifles.
    return KnownBeamInSight(view) && kinCalledAt_ < 0;
}

std::vector<IFloorView::Cell> ScriptedPlayer::OpenToBlows(const IFloorView& view, const std::vector<Cell>& kin)
{
    // Kin whose aura turns the leader's blows away only drop it for a moment when struck, and
    // raise it again before the next blow: those under the red aura, or none, are struck.
    std::vector<Cell> open;
    std::copy_if(kin.begin(), kin.end(), std::back_inserter(open), [&](Cell cell) {
        const std::int32_t aura = view.AuraShownAt(cell);
        return aura < 0 || aura == kRedAura;
    });
    return open;
}

bool ScriptedPlayer::KeepKin() const
{
    // Hemmed in, the few left are already all round the leader: however many she calls, no
    // more can reach it, and those beside it wear it down unless struck.
    if (besideLeader_ >= kHemmedIn)
        return false;
    return kinCalledAt_ >= 0 && kinSeen_ >= 0 && kinSeen_ <= kinCalledAt_ + 1;
}

bool ScriptedPlayer::Walkable(const IFloorView&, Cell cell) const
{
    return Remembered(cell) == IFloorView::Sight::Open && !blocked_.count(Key(cell)) &&
           (throughEnemies_ || !Has(enemies_, cell)) &&
           !Has(inTheWay_, cell) && (onMarked_ || !Has(marked_, cell));
}

template <typename Goal>
std::int32_t ScriptedPlayer::StepTowards(const IFloorView& view, Goal isGoal, Cell* found) const
{
    const Cell start = view.LeaderCell();
    const Cell size = view.Size();
    if (size.x <= 0 || size.y <= 0)
        return -1;
    // Breadth first over the cells known to be open.
    std::vector<std::int8_t> firstStep(static_cast<std::size_t>(size.x * size.y), -1);
    const auto index = [&](Cell cell) { return static_cast<std::size_t>(cell.y * size.x + cell.x); };
    std::deque<Cell> open{start};
    firstStep[index(start)] = 8;
    while (!open.empty()) {
        const Cell at = open.front();
        open.pop_front();
        if (!(at == start) && isGoal(at)) {
            if (found)
                *found = at;
            return firstStep[index(at)];
        }
        for (std::int32_t d = 0; d < 8; ++d) {
            const Cell next = Step(at, d);
            if (next.x < 0 || next.y < 0 || next.x >= size.x || next.y >= size.y || firstStep[index(next)] >= 0)
                continue;
            if (!Walkable(view, next) || !CanStep(at, d))
                continue;
            firstStep[index(next)] = static_cast<std::int8_t>(at == start ? d : firstStep[index(at)]);
            open.push_back(next);
        }
    }
    return -1;
}

template <typename Goal>
std::int32_t ScriptedPlayer::StepThroughEnemies(const IFloorView& view, Goal isGoal)
{
    throughEnemies_ = true;
    const std::int32_t d = StepTowards(view, isGoal, nullptr);
    throughEnemies_ = false;
    return d;
}

void ScriptedPlayer::QueueStepOrStrike(Cell leader, std::int32_t direction)
{
    targetOfCommand_ = Step(leader, direction);
    if (Has(enemies_, targetOfCommand_))
        QueueStrike(direction);
    else
        QueueStep(direction);
}

void ScriptedPlayer::QueueStep(std::int32_t direction)
{
    const std::vector<int>& keys = kDirectionKeys[static_cast<std::size_t>(direction)];
    const std::int32_t hold = keys.size() == 2 ? kPairHold : kSingleHold;
    for (std::int32_t i = 0; i < hold; ++i)
        queue_.push_back(keys);
    queue_.push_back({});
}

bool ScriptedPlayer::StrikePillarAtBoss(const IFloorView& view, Cell leader, const std::vector<Cell>& bosses)
{
    if (bosses.empty())
        return false;
    const std::vector<Cell> pillars = view.VisiblePillars();
    std::vector<Cell> standing = enemies_;
    for (const IFloorView::Character& character : view.VisibleCharacters())
        standing.push_back(character.cell);
    for (std::int32_t d = 0; d < 8; ++d) {
        if (!Has(pillars, Step(leader, d)) || !CanStep(leader, d))
            continue;
        // A struck pillar slides until the first one standing in its way, and hits her there.
        for (Cell cell = Step(Step(leader, d), d); view.SightAt(cell) == IFloorView::Sight::Open && !Has(pillars, cell);
             cell = Step(cell, d)) {
            if (Has(bosses, cell)) {
                targetOfCommand_ = Step(leader, d);
                QueueStrike(d);
                return true;
            }
            if (Has(standing, cell))
                break;
        }
    }
    return false;
}

bool ScriptedPlayer::StrikeBeside(Cell leader, const std::vector<Cell>& targets)
{
    for (std::int32_t d = 0; d < 8; ++d)
        if (Has(targets, Step(leader, d)) && CanStep(leader, d) && !blocked_.count(Key(Step(leader, d)))) {
            targetOfCommand_ = Step(leader, d);
            QueueStrike(d);
            return true;
        }
    return false;
}

void ScriptedPlayer::WatchBossPost(const std::vector<Cell>& bosses, const std::vector<Cell>& harmable)
{
    // Where she first makes herself untouchable is where she means to stand: she comes back
    // to it (later such marks, wherever a way to it was barred, say nothing new).
    if (bossPost_)
        return;
    for (const Cell boss : bosses)
        if (!Has(harmable, boss)) {
            bossPost_ = boss;
            return;
        }
}

bool ScriptedPlayer::HoldBossPost(const IFloorView& view, Cell leader, const std::vector<Cell>& bosses,
                                  const std::vector<Cell>& harmable)
{
    // Held, her post cannot be reached without passing the leader: every way back to it
    // brings her within its blows, however her kin crowd the hall.
    // Protected, the leader may go through her kin after her; unprotected, it keeps where
    // they reach it from few cells and she comes by.
    if (!bossPost_ || LeaderShows(view, kInvincibleCondition))
        return false;
    // Come this close and open to harm, she is met: two steps bring the leader beside her.
    if (std::any_of(harmable.begin(), harmable.end(), [&](Cell boss) {
            return StepsApart(boss, leader) <= kMeetBossWithin;
        }))
        return false;
    const Cell post = *bossPost_;
    const auto onPost = [&](Cell cell) { return cell == post; };
    const auto byPost = [&](Cell cell) { return Beside({post}, cell); };
    if (!onPost(leader)) {
        // On it if a way leads there; else beside it (another stands on it, or her marks do).
        std::int32_t d = StepTowards(view, onPost, nullptr);
        if (d < 0 && !byPost(leader))
            d = StepTowards(view, byPost, nullptr);
        if (d >= 0) {
            targetOfCommand_ = Step(leader, d);
            QueueStep(d);
            return true;
        }
        if (!byPost(leader))
            return false;
    }
    std::vector<Cell> kin = enemies_;
    kin.erase(std::remove_if(kin.begin(), kin.end(), [&](Cell cell) { return Has(bosses, cell); }), kin.end());
    if (!KeepKin() && StrikeBeside(leader, OpenToBlows(view, kin)))
        return true;
    targetOfCommand_ = leader;
    QueueRest();
    return true;
}

bool ScriptedPlayer::ShotPays(std::int32_t aura, bool beside, bool quick)
{
    // Any hit brings the field down until she acts again, even one it turns away: at double
    // pace a first shot makes way for the second, which the field no longer stops. Beside her a
    // blow does the same for nothing.
    if (beside)
        return aura == kBlueAura;
    return aura == kBlueAura || aura < 0 || quick;
}

bool ScriptedPlayer::FireBarrageAtBoss(const IFloorView& view, Cell leader, const std::vector<Cell>& bosses)
{
    const IFloorView::Barrage shown = view.LeaderBarrage();
    barrageStock_[static_cast<std::size_t>(shown.kind)] = shown.stock;
    barrageFilled_ = barrageFilled_ || shown.stock > 0;
    for (Cell boss : bosses)
        auraSeen_ = auraSeen_ || view.AuraShownAt(boss) >= 0;
    // The shots are kept for a boss that has shown an aura (before it, blows reach her whole):
    // then only one whose aura lets them through, and one beside the leader only when her aura
    // turns its blows away (a blow costs nothing).
    if (!auraSeen_)
        return false;
    std::vector<Cell> open;
    for (Cell boss : bosses)
        if (ShotPays(view.AuraShownAt(boss), Beside({boss}, leader), LeaderShows(view, kQuickCondition)))
            open.push_back(boss);
    if (open.empty())
        return false;
    std::vector<Cell> standing = enemies_;
    for (const IFloorView::Character& character : view.VisibleCharacters())
        standing.push_back(character.cell);
    for (std::int32_t kind : kBarrageOrder) {
        // A kind not looked at yet is taken to hold shots once any has been seen to on this
        // floor: the power picked up fills every kind alike.
        const std::int32_t stock = barrageStock_[static_cast<std::size_t>(kind)];
        if (stock == 0 || (stock < 0 && !barrageFilled_))
            continue;
        const std::int32_t direction = BarrageLineTo(kind, leader, open, standing);
        if (direction < 0)
            continue;
        targetOfCommand_ = leader;
        QueueBarrage(shown.kind, kind, direction);
        return true;
    }
    return false;
}

std::int32_t ScriptedPlayer::BarrageLineTo(std::int32_t kind, Cell leader, const std::vector<Cell>& bosses,
                                           const std::vector<Cell>& standing) const
{
    const std::int32_t reach = kBarrageReach[static_cast<std::size_t>(kind)];
    // The first one standing on a line from the leader, within the reach and short of a wall.
    const auto firstOnLine = [&](std::int32_t direction) -> std::optional<Cell> {
        Cell at = leader;
        for (std::int32_t distance = 1; distance <= reach; ++distance) {
            at = Step(at, direction);
            if (Remembered(at) != IFloorView::Sight::Open)
                return std::nullopt;
            if (Has(standing, at))
                return at;
        }
        return std::nullopt;
    };
    for (std::int32_t d = 0; d < 8; ++d) {
        if (kind == SpreadBarrage) {
            for (std::int32_t turn : kSpreadTurns)
                if (const std::optional<Cell> hit = firstOnLine((d + turn) % 8); hit && Has(bosses, *hit))
                    return d;
            continue;
        }
        const std::optional<Cell> hit = firstOnLine(d);
        if (!hit)
            continue;
        if (Has(bosses, *hit) || (kind == BurstBarrage && Beside(bosses, *hit)))
            return d;
        if (kind != ChainBarrage || !Has(enemies_, *hit))
            continue;
        // The chain passes from each enemy hit to every enemy beside it.
        std::vector<Cell> reached{*hit};
        for (std::size_t next = 0; next < reached.size(); ++next)
            for (std::int32_t around = 0; around < 8; ++around)
                if (const Cell cell = Step(reached[next], around); Has(enemies_, cell) && !Has(reached, cell))
                    reached.push_back(cell);
        if (std::any_of(bosses.begin(), bosses.end(), [&](Cell boss) { return Has(reached, boss); }))
            return d;
    }
    return -1;
}

void ScriptedPlayer::QueueBarrage(std::int32_t shownKind, std::int32_t kind, std::int32_t direction)
{
    // In direction mode (the turn key held) the barrage key and the next key step through the
    // kinds, and the arrows turn the leader; released, the barrage key fires the kind shown.
    queue_.push_back({kTurn});
    for (std::int32_t presses = (kind - shownKind + 4) % 4; presses > 0; --presses) {
        queue_.push_back({kTurn, kNextBarrageKey});
        queue_.push_back({kTurn});
    }
    const std::vector<int>& arrows = kDirectionKeys[static_cast<std::size_t>(direction)];
    Keys turning = arrows;
    turning.push_back(kTurn);
    for (std::int32_t i = 0; i < (arrows.size() == 2 ? kPairHold : kSingleHold); ++i)
        queue_.push_back(turning);
    queue_.push_back({});
    queue_.push_back({kBarrageKey});
    queue_.push_back({kBarrageKey});
    queue_.push_back({});
}

void ScriptedPlayer::QueueStrike(std::int32_t direction)
{
    // Turn in place towards the enemy (the turn key held with the direction), then strike.
    const std::vector<int>& arrows = kDirectionKeys[static_cast<std::size_t>(direction)];
    Keys turning = arrows;
    turning.push_back(kTurn);
    queue_.push_back({kTurn});
    const std::int32_t hold = arrows.size() == 2 ? kPairHold : kSingleHold;
    for (std::int32_t i = 0; i < hold; ++i)
        queue_.push_back(turning);
    queue_.push_back({});
    queue_.push_back({kConfirm});
    queue_.push_back({kConfirm});
    queue_.push_back({});
}

void ScriptedPlayer::QueueRest()
{
    // The strike and cancel keys together pass the turn in place.
    queue_.push_back({kConfirm, kCancel});
    queue_.push_back({kConfirm, kCancel});
    queue_.push_back({});
}

std::int32_t ScriptedPlayer::ItemCommands(std::int32_t command) const
{
    return command >= 0 && command < static_cast<std::int32_t>(itemCommands_.size())
               ? itemCommands_[static_cast<std::size_t>(command)]
               : 0;
}

bool ScriptedPlayer::AtHand(const ItemLine& line)
{
    // A frozen one cannot be used until something thaws it; a shop's ware not yet paid for is
    // left as it is (put back, or carried off as it came), not used up on the shop's bill.
    return line.inPack && !line.frozen && !line.unpaid;
}

std::int32_t ScriptedPlayer::CarriedCount(std::int32_t category, std::int32_t kind) const
{
    return static_cast<std::int32_t>(std::count_if(carried_.begin(), carried_.end(), [&](const ItemLine& line) {
        return line.category == category && line.kind == kind && AtHand(line);
    }));
}

bool ScriptedPlayer::Carries(std::int32_t category, std::int32_t kind) const
{
    return std::any_of(carried_.begin(), carried_.end(), [&](const ItemLine& line) {
        return line.category == category && line.kind == kind && AtHand(line);
    });
}

std::int32_t ScriptedPlayer::EnemyInLine(Cell leader) const
{
    for (std::int32_t d = 0; d < 8; ++d) {
        Cell at = leader;
        for (std::int32_t distance = 1; distance <= kThrowTo; ++distance) {
            at = Step(at, d);
            // A partner or a shopkeeper in the way would take what is thrown (and a keeper hit
            // turns on the party).
            if (Has(characterCells_, at))
                break;
            if (Has(enemies_, at)) {
                if (distance >= kThrowFrom)
                    return d;
                break;
            }
            if (Remembered(at) != IFloorView::Sight::Open)
                break;
        }
    }
    return -1;
}

std::int32_t ScriptedPlayer::KeepOfEach(const std::vector<ItemLine>& lines)
{
    const auto inPack = std::count_if(lines.begin(), lines.end(), [](const ItemLine& line) { return line.inPack; });
    return static_cast<std::size_t>(inPack) >= kPackPlaces ? kKeepOfEachWhenFull : kKeepOfEach;
}

bool ScriptedPlayer::StrongerThanWorn(const std::vector<ItemLine>& lines, const ItemLine& line)
{
    if (line.category != Weapon && line.category != Shield)
        return false;
    // A point of base strength weighs some four of strengthening in what a blow or a guard is
    // worth.
    const auto worth = [](const ItemLine& item) { return item.strength * kStrengthOverCorrection + item.correction; };
    const auto worn = std::find_if(lines.begin(), lines.end(), [&](const ItemLine& other) {
        return other.worn && other.category == line.category;
    });
    return worn != lines.end() && worth(line) > worth(*worn);
}

std::optional<IFloorView::ItemLine> ScriptedPlayer::CandyTarget(const std::vector<ItemLine>& lines)
{
    for (const std::int32_t category : {Weapon, Shield}) {
        const auto worn = std::find_if(lines.begin(), lines.end(), [&](const ItemLine& line) {
            return line.worn && line.category == category;
        });
        if (worn != lines.end() && worn->rank < kLastRank)
            return *worn;
    }
    return std::nullopt;
}

std::optional<ScriptedPlayer::ItemPlan> ScriptedPlayer::ChooseFromLines(const std::vector<ItemLine>& lines) const
{
    const auto loose = [](const ItemLine& line) { return line.inPack && !line.worn && !line.unpaid; };
    const auto plan = [](ItemLine item, std::int32_t command, std::optional<ItemLine> into = std::nullopt) {
        ItemPlan chosen;
        chosen.item = item;
        chosen.command = command;
        chosen.into = into;
        return std::optional<ItemPlan>(chosen);
    };
    const auto strengthening = std::find_if(lines.begin(), lines.end(), [&](const ItemLine& line) {
        return line.inPack && line.category == Sukima && line.kind == kStrengtheningSukima && line.freePlaces > 0;
    });
    // A crowded pack: a card it will not declare (but one of each a hall ahead asks for), a spare
    // weapon, shield or amulet, a tag, an orb, or a food or drug of which it has more than
    // enough (a full one, besides, a container it has no use for) is put down where the leader
    // stands, so that what lies further on still fits.
    const auto spare = [&](const ItemLine& line) {
        if (!loose(line))
            return false;
        // Of the cards a hall ahead asks for, one of each is spent there: a second is spare. A
        // card whose moment is still to come is kept (but one of a partner not walking with the
        // party, nor a second of one declared once).
        if (line.category == Card) {
            if (std::find(kKeptCards.begin(), kKeptCards.end(), line.kind) != kKeptCards.end())
                return std::count(lines.begin(), lines.end(), line) > 1;
            if (line.kind < 0 || line.kind >= static_cast<std::int32_t>(kCardMoments.size()))
                return true;
            const CardMoment& card = kCardMoments[static_cast<std::size_t>(line.kind)];
            if (line.kind == kWaterwayCard || line.kind == kEradicationCard)
                return false; // each has its own moment
            return card.moment == Moment::Never || (card.once && declared_.contains(line.kind)) ||
                   (card.partner >= 0 && !walkedWith_.contains(card.partner));
        }
        // Every drug of no harm or of pace is kept: each lasts only a few turns of a long boss
        // fight.
        if (line.category == Drug && (line.kind == kMightyDrink || line.kind == kSpeedDrink))
            return false;
        if (line.category == Food || line.category == Drug)
            return std::count_if(lines.begin(), lines.end(), [&](const ItemLine& other) {
                       return loose(other) && other.category == line.category && other.kind == line.kind;
                   }) > KeepOfEach(lines);
        // A container it puts nothing into only takes a place: in a full pack, one it needs.
        if (line.category == Sukima)
            return line.kind != kStrengtheningSukima && KeepOfEach(lines) == kKeepOfEachWhenFull;
        return line.category == Weapon || line.category == Shield || line.category == Amulet ||
               line.category == Tag || line.category == Orb;
    };
    const auto spareLine = std::find_if(lines.begin(), lines.end(), spare);
    const std::optional<ItemPlan> putDown = spareLine != lines.end() ? plan(*spareLine, PutDown) : std::nullopt;
    // A full pack takes up nothing more: room is made first, whatever else waits to be done.
    if (KeepOfEach(lines) == kKeepOfEachWhenFull && putDown)
        return putDown;
    for (const ItemLine& line : lines) {
        if (!loose(line) || line.frozen)
            continue;
        if (StrongerThanWorn(lines, line))
            return plan(line, Equip);
        // A weapon grows in a strengthening container with every floor it is carried down.
        if (line.category == Weapon && strengthening != lines.end())
            return plan(line, PutInto, *strengthening);
        const bool wearable = line.category == Weapon || line.category == Shield ||
                              (line.category == Amulet && line.kind < kFirstThrownAmulet);
        const bool wearing = std::any_of(lines.begin(), lines.end(), [&](const ItemLine& other) {
            return other.worn && other.category == line.category;
        });
        if (wearable && !wearing)
            return plan(line, Equip);
        if (line.category == Card)
            if (std::optional<ItemPlan> declared = CalmDeclaration(lines, line))
                return declared;
        // Strength and a strengthened weapon are for good: taken at once.
        if (line.category == Drug && line.kind == kStrengthDrug)
            return plan(line, Drink);
        if (line.category == Card && line.kind == kWeaponCard)
            if (const auto weapon = std::find_if(lines.begin(), lines.end(),
                                                 [](const ItemLine& other) { return other.worn && other.category == Weapon; });
                weapon != lines.end())
                return plan(line, Use, *weapon);
        // A rank is worth more than any strengthening: raised at once, while it does not wrap.
        if (line.category == Other && line.kind == kCandy)
            if (const std::optional<ItemLine> raised = CandyTarget(lines))
                return plan(line, Use, *raised);
        // Eye drops show the floor's traps, which the leader then goes to step on.
        if (line.category == Drug && line.kind == kEyeDrops)
            return plan(line, Drink);
    }
    if (static_cast<std::size_t>(std::count_if(lines.begin(), lines.end(), loose)) >= kCrowdedPack && putDown)
        return putDown;
    return std::nullopt;
}

bool ScriptedPlayer::PartnerAbout(std::int32_t partner) const
{
    if (partner == kNoPartner)
        return true;
    if (partner == kStrayedPartner)
        return std::any_of(walkedWith_.begin(), walkedWith_.end(),
                           [&](std::int32_t kind) { return !partnersInSight_.contains(kind); });
    if (partner == kFallenPartner)
        return partnerFallen_;
    return partnersInSight_.contains(partner);
}

bool ScriptedPlayer::MayDeclare(std::int32_t kind, Moment moment) const
{
    const CardMoment& card = kCardMoments[static_cast<std::size_t>(kind)];
    return card.moment == moment && !(card.once && declared_.contains(kind)) && PartnerAbout(card.partner) &&
           Carries(Card, kind);
}

std::optional<ScriptedPlayer::ItemPlan> ScriptedPlayer::CalmDeclaration(const std::vector<ItemLine>& lines,
                                                                         const ItemLine& card) const
{
    if (card.kind < 0 || card.kind >= static_cast<std::int32_t>(kCardMoments.size()))
        return std::nullopt;
    const CardMoment& moment = kCardMoments[static_cast<std::size_t>(card.kind)];
    const bool calm = moment.moment == Moment::Calm || (moment.moment == Moment::AwayFromStairs && farFromStairs_);
    if (!calm || (moment.once && declared_.contains(card.kind)) || !PartnerAbout(moment.partner) ||
        (moment.strikesKeepers && !NoShopOnFloor()))
        return std::nullopt;
    ItemPlan plan;
    plan.item = card;
    plan.command = Use;
    if (moment.on == On::Nothing)
        return plan;
    const auto target = std::find_if(lines.begin(), lines.end(), [&](const ItemLine& line) {
        if (!line.inPack || line.frozen || line == card)
            return false;
        switch (moment.on) {
        case On::Food: return !line.worn && line.category == Food;
        case On::Loose: return !line.worn && line.category != Card;
        case On::WornShield: return line.worn && line.category == Shield;
        case On::Container: return !line.worn && line.category == Sukima;
        default: return false;
        }
    });
    if (target == lines.end())
        return std::nullopt;
    plan.into = *target;
    return plan;
}

bool ScriptedPlayer::DeclareAtEnemies(const IFloorView& view, Cell leader, std::int32_t hpPercent)
{
    if (ItemsOutOfReach() || enemies_.empty())
        return false;
    // Whether the leader stands clear of what the card's partner lets loose, an enemy in it and
    // nobody else of the party nor a shopkeeper: the cells round her, or the band her beam flies.
    const auto clear = [&](const CardMoment& card) {
        const std::optional<IFloorView::Character> her = PartnerInSight(view, card.partner);
        if (!her)
            return false;
        const auto steps = [&](Cell cell) {
            const std::int32_t x = std::abs(cell.x - her->cell.x), y = std::abs(cell.y - her->cell.y);
            return card.reach == 1 ? std::max(x, y) : x + y;
        };
        const auto inReach = [&](Cell cell) { return !(cell == her->cell) && steps(cell) <= card.reach; };
        if (card.moment == Moment::Round) {
            const bool enemyInReach = std::any_of(enemies_.begin(), enemies_.end(), inReach);
            if (card.enemiesOnly) // it strikes a keeper beside her too
                return enemyInReach && std::none_of(bystanders_.begin(), bystanders_.end(), inReach);
            // Out of her reach with nobody else of the party in it; or, for what a leader can
            // bear, whole and as far from her as it asks.
            const bool outOfReach = steps(leader) > card.reach &&
                                    std::none_of(characterCells_.begin(), characterCells_.end(), inReach);
            const bool wholeAndApart = card.bearFromSteps > 0 && hpPercent >= kWholeInReachPercent &&
                                       view.LeaderHp() >= card.bearFromHp && steps(leader) >= card.bearFromSteps;
            return enemyInReach && (outOfReach || wholeAndApart);
        }
        return BeamClear(*her, leader, card.reach);
    };
    // What strikes the room waits for an enemy come close, or for a few turns of enemies in
    // sight: declared on sight, it felled those standing a few steps off before any of them had
    // made a move.
    const bool enemyCame = view.TurnNumber() - enemiesSince_ >= kRoomStrikeAfterTurns ||
                           std::any_of(enemies_.begin(), enemies_.end(), [&](Cell enemy) {
                               return StepsApart(enemy, leader) <= kRoomStrikeWithin;
                           });
    for (std::int32_t kind = 0; kind < static_cast<std::int32_t>(kCardMoments.size()); ++kind) {
        const CardMoment& card = kCardMoments[static_cast<std::size_t>(kind)];
        const bool risky = card.moment == Moment::Round || card.moment == Moment::Beam;
        // A partner felled in a fight is called back while it goes on: the leader left alone
        // with what felled her seldom lives to see the calm.
        const bool revives = card.partner == kFallenPartner;
        if (MayDeclare(kind, card.moment) && !(card.roomWide && (keeperInSight_ || ShopOnFloor())) &&
            !(card.strikesKeepers && !NoShopOnFloor()) &&
            ((card.moment == Moment::Enemies && enemyCame) || revives ||
             (risky && (card.enemiesOnly || hpPercent >= kRiskyCardAbovePercent) && clear(card)))) {
            QueueCommand({Card, kind}, Use);
            return true;
        }
    }
    return false;
}

std::optional<IFloorView::Character> ScriptedPlayer::PartnerInSight(const IFloorView& view, std::int32_t kind)
{
    for (const IFloorView::Character& character : view.VisibleCharacters())
        if (character.partner && character.kind == kind)
            return character;
    return std::nullopt;
}

bool ScriptedPlayer::BeamClear(const IFloorView::Character& her, Cell leader, std::int32_t reach) const
{
    // The beam flies the way her picture faces, from the cell in front of her, with `reach`
    // cells either side of each cell of its line: square to a straight line; beside a diagonal
    // one, back along each of its two steps (facing north-east, west and south), so that the
    // band fills the staircase and reaches the cells level with her.
    const Cell unit = Step({0, 0}, her.facing);
    const auto within = [&](Cell cell, std::int32_t width) {
        const std::int32_t dx = cell.x - her.cell.x, dy = cell.y - her.cell.y;
        if (unit.x == 0)
            return dy * unit.y >= 1 && std::abs(dx) <= width;
        if (unit.y == 0)
            return dx * unit.x >= 1 && std::abs(dy) <= width;
        const std::int32_t a = dx * unit.x, b = dy * unit.y; // how far along each of its steps
        return (b >= 1 && a <= b && b - a <= width) || (a >= 1 && b <= a && a - b <= width);
    };
    const auto inBand = [&](Cell cell) { return within(cell, reach); };
    // It flies on to the floor's edge, through walls and out of sight: a shop's keepers it
    // strikes there turn on the party. So it flies only on a floor explored with no shop seen,
    // or with the shop seen (its wares and keepers, who keep close to its door) well off it.
    const bool shopClear = ShopSeen() ? std::none_of(shopCells_.begin(), shopCells_.end(),
                                                     [&](Cell cell) { return within(cell, reach + kShopMargin); })
                                      : NoShopOnFloor();
    // Nobody else of the party nor a shopkeeper in sight stands in it.
    return shopClear && !inBand(leader) && std::none_of(characterCells_.begin(), characterCells_.end(), inBand) &&
           std::any_of(enemies_.begin(), enemies_.end(), inBand);
}

bool ScriptedPlayer::TakeWaterway(const IFloorView& view, Cell leader, std::int32_t hpPercent,
                                  const std::vector<Cell>& water)
{
    // It takes the party on as the stairs do, at once: a leader whole enough, no enemy about.
    // (The caller asks only while the card is carried, and never on a route's last floor:
    // there no floor follows, and the game waits for one that never comes.)
    if (ItemsOutOfReach() || !enemies_.empty() || hpPercent < kRiskyCardAbovePercent || water.empty())
        return false;
    if (Beside(water, leader)) {
        QueueCommand({Card, kWaterwayCard}, Use);
        return true;
    }
    const std::int32_t d = StepTowards(view, [&](Cell cell) { return Beside(water, cell); }, nullptr);
    if (d < 0)
        return false;
    targetOfCommand_ = Step(leader, d);
    QueueStep(d);
    return true;
}

bool ScriptedPlayer::ThrowEradication(Cell leader)
{
    const std::int32_t line = EnemyInLine(leader);
    if (line < 0 || ItemsOutOfReach() || !Carries(Card, kEradicationCard))
        return false;
    ItemPlan toss;
    toss.item = {Card, kEradicationCard};
    toss.command = Throw;
    QueueItemScreen(toss, line);
    return true;
}

bool ScriptedPlayer::DrawEnemiesToAPartner(const IFloorView& view, Cell leader, std::int32_t hpPercent)
{
    // The ring strikes everyone round the shrine maiden, the party too, and a laser whoever stands
    // in the magician's line; and the party walks close about them: the leader tells her to wait
    // where she stands and steps back, so that the enemies come to her (she turns to face them)
    // while it and the other partner stand out of reach. A laser flies through walls to the
    // floor's edge: only on a floor without a shop, where no keeper can stand in its way.
    const std::vector<IFloorView::PartnerPanel> panels = view.PartnerPanels();
    const std::vector<std::int32_t> partnersHp = view.PartnersHp();
    std::int32_t slot = -1;
    std::optional<IFloorView::Character> her;
    for (const DrawnToPartner& drawn : kDrawnToPartner) {
        const bool due = std::any_of(drawn.cards.begin(), drawn.cards.end(), [&](std::int32_t card) {
            return card >= 0 && Carries(Card, card) && !declared_.contains(card);
        });
        if (!due || (drawn.beam && !NoShopOnFloor()))
            continue;
        for (std::size_t i = 0; i < panels.size() && i < partnersHp.size() && i < kTacticKeys.size(); ++i)
            if (panels[i].kind == drawn.partner && partnersHp[i] > 0)
                slot = static_cast<std::int32_t>(i);
        her = PartnerInSight(view, drawn.partner);
        if (slot >= 0 && her)
            break;
        slot = -1;
    }
    const bool turnsLeft = partnerWaitFrom_ < 0 || view.TurnNumber() - partnerWaitFrom_ < kPartnerWaitTurns;
    // Not once a card that turns the floor against the party is declared (the stairs are next),
    // nor for enemies that no known way brings to her (walls between).
    const auto enemiesCanCome = [&] {
        return StepTowards(view, [&](Cell cell) { return Beside(enemies_, cell); }, nullptr) >= 0;
    };
    const bool wanted = slot >= 0 && turnsLeft && !partnerWaitedHere_ && !ItemsOutOfReach() && !enemies_.empty() &&
                        besideLeader_ == 0 && hpPercent >= kRiskyCardAbovePercent && !stairsCardDeclared_ &&
                        enemiesCanCome();
    const bool asked = view.TurnNumber() == tacticsAskedTurn_;
    if (!wanted) {
        // The moment past, she (or anyone left waiting) follows again.
        partnerWaitedHere_ = partnerWaitedHere_ || partnerWaitFrom_ >= 0;
        partnerWaitFrom_ = -1;
        const bool allFollow = std::all_of(panels.begin(), panels.end(), [](const IFloorView::PartnerPanel& panel) {
            return panel.kind < 0 || panel.tactic == kFollow;
        });
        if (allFollow || asked)
            return false;
        QueueTactics(view, panels.size(), -1);
        return true;
    }
    if (panels[static_cast<std::size_t>(slot)].tactic != kWait) {
        if (asked)
            return false;
        QueueTactics(view, panels.size(), slot);
        return true;
    }
    if (partnerWaitFrom_ < 0)
        partnerWaitFrom_ = view.TurnNumber();
    // Back from her, never nearer the enemies nor beside one: the first step that takes the
    // leader farthest from her, then from them.
    const auto fromHer = [&](Cell cell) { return std::abs(cell.x - her->cell.x) + std::abs(cell.y - her->cell.y); };
    const auto fromEnemies = [&](Cell cell) {
        std::int32_t nearest = std::numeric_limits<std::int32_t>::max();
        for (const Cell enemy : enemies_)
            nearest = std::min(nearest, StepsApart(enemy, cell));
        return nearest;
    };
    const std::optional<Cell> stairs = stairsShown_;
    std::int32_t best = -1;
    std::pair<std::int32_t, std::int32_t> bestScore{fromHer(leader), fromEnemies(leader)};
    for (std::int32_t d = 0; d < 8 && fromHer(leader) < kStepBackFromPartnerTo; ++d) {
        const Cell next = Step(leader, d);
        if (!Walkable(view, next) || !CanStep(leader, d) || Has(characterCells_, next) || Beside(enemies_, next) ||
            (stairs && next == *stairs) || fromEnemies(next) < fromEnemies(leader))
            continue;
        const std::pair<std::int32_t, std::int32_t> score{fromHer(next), fromEnemies(next)};
        if (score > bestScore) {
            best = d;
            bestScore = score;
        }
    }
    if (best >= 0) {
        targetOfCommand_ = Step(leader, best);
        QueueStep(best);
        return true;
    }
    // As far back as it goes: it waits there for the enemies to come to her.
    targetOfCommand_ = leader;
    QueueRest();
    return true;
}

bool ScriptedPlayer::AwaitsEnemiesForALaser(const IFloorView& view)
{
    const DrawnToPartner& beam = kDrawnToPartner.back();
    const bool due = NoShopOnFloor() && PartnerAbout(beam.partner) && !ItemsOutOfReach() &&
                     std::any_of(beam.cards.begin(), beam.cards.end(),
                                 [&](std::int32_t card) { return Carries(Card, card) && !declared_.contains(card); });
    if (!due)
        return false;
    if (laserAwaitedFrom_ < 0)
        laserAwaitedFrom_ = view.TurnNumber();
    return view.TurnNumber() - laserAwaitedFrom_ < kLaserAwaitTurns;
}

void ScriptedPlayer::QueueTactics(const IFloorView& view, std::size_t partners, std::int32_t waiting)
{
    TacticPlan plan;
    for (std::size_t slot = 0; slot < partners && slot < kTacticKeys.size(); ++slot)
        plan.keys.push_back(kTacticKeys[slot][static_cast<std::int32_t>(slot) == waiting ? kWait : kFollow]);
    tacticPlan_ = plan;
    tacticsAskedTurn_ = view.TurnNumber();
    targetOfCommand_ = lastLeader_;
    // The cross menu shows while its button is held; its left panel is then pressed.
    for (std::int32_t i = 0; i < kMenuHold; ++i)
        queue_.push_back({kMenu});
}

bool ScriptedPlayer::DeclareBeforeStairs()
{
    // One a floor: what each does to the floor is left behind with it. What strikes a shop's
    // keepers too (they turn on the party at double pace before it is down the stairs) only where
    // no shop can be.
    if (ItemsOutOfReach() || stairsCardDeclared_)
        return false;
    const bool noShop = NoShopOnFloor();
    for (std::int32_t kind = 0; kind < static_cast<std::int32_t>(kCardMoments.size()); ++kind)
        if ((MayDeclare(kind, Moment::BeforeStairs) && (noShop || !kCardMoments[static_cast<std::size_t>(kind)].strikesKeepers)) ||
            (floor_ == kRouteFloors && MayDeclare(kind, Moment::BeforeHome))) {
            stairsCardDeclared_ = true;
            QueueCommand({Card, kind}, Use);
            return true;
        }
    return false;
}

void ScriptedPlayer::QueueDrink(std::int32_t kind) { QueueCommand({Drug, kind}, Drink); }

void ScriptedPlayer::QueueCommand(const ItemLine& item, std::int32_t command)
{
    ItemPlan plan;
    plan.item = item;
    plan.command = command;
    QueueItemScreen(plan);
}

void ScriptedPlayer::QueueItemScreen(ItemPlan plan, std::int32_t facing)
{
    plan_ = plan;
    targetOfCommand_ = lastLeader_;
    if (facing >= 0) {
        // Turn in place first (the turn key held with the direction): a throw flies the way
        // the leader faces.
        const std::vector<int>& arrows = kDirectionKeys[static_cast<std::size_t>(facing)];
        Keys turning = arrows;
        turning.push_back(kTurn);
        queue_.push_back({kTurn});
        for (std::int32_t i = 0; i < (arrows.size() == 2 ? kPairHold : kSingleHold); ++i)
            queue_.push_back(turning);
        queue_.push_back({});
    }
    // The cross menu shows while its button is held; its up panel is then pressed below.
    for (std::int32_t i = 0; i < kMenuHold; ++i)
        queue_.push_back({kMenu});
}

std::vector<int> ScriptedPlayer::OnItemScreen(const IFloorView::ItemScreen& screen)
{
    ItemPlan& plan = *plan_;
    if (!screen.open)
        return {}; // opening or closing
    plan.seenOpen = true;
    const bool listShown = !screen.choosing && screen.commands.empty();
    // The list opened on what lies underfoot shows nothing of the pack.
    const bool underfootOnly = !screen.lines.empty() &&
                               std::none_of(screen.lines.begin(), screen.lines.end(), [](const ItemLine& line) { return line.inPack; });
    if (listShown && screen.tab == 0 && !underfootOnly) {
        packSeen_ = true;
        carried_.clear();
        for (const ItemLine& line : screen.lines)
            if (line.inPack)
                carried_.push_back(line);
    }
    // A container chosen as a target shows its own commands (the use on it, or open it): the
    // use is chosen there, once.
    const bool targetsCommands = plan.intoSent && screen.choosing && !screen.commands.empty() && !plan.targetCommandSent;
    if (plan.leaving || (plan.commandSent && !screen.choosing) || (plan.intoSent && screen.choosing && !targetsCommands))
        return {kCancel};
    // What the screen does not show, or does not offer to do, is let go; and no item is
    // reached for again before a turn has passed, or the same plan would open the screen for
    // ever while the game waits for a command.
    const auto turnAway = [&]() -> Keys {
        plan.leaving = true;
        itemsRefusedTurn_ = lastTurn_;
        return {kCancel};
    };
    if (targetsCommands) {
        const auto at = std::find(screen.commands.begin(), screen.commands.end(), plan.command);
        if (at == screen.commands.end())
            return turnAway();
        if (at - screen.commands.begin() != screen.commandCursor)
            return {kDown};
        plan.targetCommandSent = true;
        return {kConfirm};
    }
    if (listShown && screen.tab != 0)
        return {kNextTabKey}; // the first tab lists the whole pack
    if (plan.command < 0) {
        // A look through the pack after a pickup: one thing to do at a time, then look again.
        std::optional<ItemPlan> chosen = listShown ? ChooseFromLines(screen.lines) : std::nullopt;
        if (!chosen) {
            review_ = false;
            plan.leaving = true;
            return {kCancel};
        }
        chosen->seenOpen = true;
        plan = *chosen;
    }
    const auto moveTo = [&](std::int32_t line, std::int32_t cursor) -> Keys {
        if (line < cursor)
            return {kUp};
        if (line > cursor)
            return {kDown};
        return {kConfirm};
    };
    const auto find = [&](const ItemLine& wanted, bool wantFree) -> std::int32_t {
        for (std::size_t i = 0; i < screen.lines.size(); ++i) {
            const ItemLine& line = screen.lines[i];
            if (line.category == wanted.category && line.kind == wanted.kind && line.inPack == wanted.inPack &&
                line.worn == wanted.worn && line.frozen == wanted.frozen && line.unpaid == wanted.unpaid &&
                (!wantFree || line.freePlaces > 0))
                return static_cast<std::int32_t>(i);
        }
        return -1;
    };
    if (screen.choosing) {
        // Only a container put into needs a free place; a target is chosen as it is.
        const std::int32_t line = plan.into ? find(*plan.into, plan.command == PutInto) : -1;
        if (line < 0)
            return turnAway();
        const Keys keys = moveTo(line, screen.cursor);
        if (keys == Keys{kConfirm}) {
            plan.intoSent = true;
            ++itemCommands_[static_cast<std::size_t>(plan.command)];
        }
        return keys;
    }
    const std::int32_t line = find(plan.item, false);
    if (!screen.commands.empty()) {
        const auto at = std::find(screen.commands.begin(), screen.commands.end(), plan.command);
        if (line != screen.cursor || at == screen.commands.end())
            return turnAway();
        if (at - screen.commands.begin() != screen.commandCursor)
            return {kDown};
        plan.commandSent = true;
        if (plan.command == Use && plan.item.category == Card)
            declared_.insert(plan.item.kind);
        if (plan.command == PickUp) {
            wareInHand_ = plan.item;
            wareInHand_->inPack = true;
            wareTakenTurn_ = lastTurn_;
        }
        if (!plan.into) {
            ++itemCommands_[static_cast<std::size_t>(plan.command)];
            // What is used up or thrown leaves the pack; what is put on is worn.
            const auto carried = std::find(carried_.begin(), carried_.end(), plan.item);
            if (carried != carried_.end() && plan.command == Equip)
                carried->worn = true;
            else if (carried != carried_.end())
                carried_.erase(carried);
        }
        return {kConfirm};
    }
    if (line < 0)
        return turnAway(); // no longer carried
    return moveTo(line, screen.cursor);
}

std::vector<int> ScriptedPlayer::ChooseRoute(const IFloorView::RouteList& routes) const
{
    const auto open = std::find(routes.cleared.begin(), routes.cleared.end(), false);
    const std::int32_t wanted = open == routes.cleared.end() ? 0 : static_cast<std::int32_t>(open - routes.cleared.begin());
    if (routes.cleared.empty())
        return {}; // still opening
    // Every route of this page cleared: the next page may list one that is not.
    if (open == routes.cleared.end() && routes.page + 1 < routes.pages)
        return {kRight};
    if (wanted == routes.row)
        return {kConfirm};
    return {wanted < routes.row ? kUp : kDown};
}

template <typename Decision>
std::vector<int> ScriptedPlayer::OnBeat(Decision decide)
{
    // A menu key goes down for two frames every beat: decided on the first, held on the
    // second (a second decision would see the first press's result and press again too
    // early), let go until the next beat.
    const std::uint64_t phase = frame_ % kScreenBeat;
    if (phase == 0)
        beatKeys_ = decide();
    return phase < 2 ? beatKeys_ : Keys{};
}
