#pragma once
// What a player sees of the floor being played, and nothing more: the leader's cell and hit
// points, the cells on screen or on the map, the enemies and items in sight, the stairs and
// the home floor's gate once found, the cells a boss has marked, the marks of conditions and the
// auras drawn over the characters, the leader's barrage stock, the floor number, whether a
// story, a menu or a dialog is up, whether the game stands still waiting for the leader's next command, and the item
// screen's lines and command window while it is open. Read-only; the dungeon run answers it.
// The scripted player of the tests plays through it and the keys.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

class IFloorView {
public:
    struct Cell {
        std::int32_t x = -1, y = -1;
        bool operator==(const Cell&) const = default;
    };
    enum class Sight : std::uint8_t { Unknown, Open, Wall };
    /// A line of the item screen as drawn: the item's category and kind (its picture and
    /// name), its worn and frozen marks, whether it is in the leader's own pack (not inside a container
    /// listed above it, nor lying underfoot), and, for a container, its free places.
    struct ItemLine {
        std::int32_t category = -1, kind = -1;
        bool worn = false;
        bool inPack = true;
        std::int32_t freePlaces = 0;
        /// What its name and description show of a weapon's or shield's strength: its base
        /// strength and its strengthening (+N), and its rank (each rank has a name of its own).
        std::int32_t strength = 0, correction = 0;
        std::int32_t rank = 0;
        /// Its frozen mark (the frost icon and the pale blue name): it cannot be used.
        bool frozen = false;
        /// Its price tag: a shop's ware not yet paid for.
        bool unpaid = false;
        bool operator==(const ItemLine&) const = default;
    };
    /// The item screen while it is open: its tab (0 every item, then one a category), the
    /// lines of its shown list and the line under the cursor; whether the list is a second one opened to choose for a command (a container to
    /// put into, a target); and, while the command window is open, its commands (the item
    /// screen's command numbers: 0 equip, 2 eat, 3 drink, 4 use, 6 put into, 9 throw ...) and
    /// the one under its cursor.
    struct ItemScreen {
        bool open = false;
        bool choosing = false;
        std::int32_t tab = 0;
        std::vector<ItemLine> lines;
        std::int32_t cursor = 0;
        std::vector<std::int32_t> commands;
        std::int32_t commandCursor = 0;
    };
    /// The kinds of what is in sight, as its pictures show them: the characters (enemies,
    /// partners, other characters), the items lying about (goods for sale among them) as
    /// category and kind, the traps found, and the found trap the leader stands on (-1: none).
    struct KindsShown {
        std::vector<std::int32_t> characters;
        std::vector<ItemLine> items;
        std::vector<std::int32_t> traps;
        std::int32_t trapUnderLeader = -1;
    };
    /// A character in sight who is not an enemy (a partner, a character of the home floor):
    /// its cell, its kind and whether it walks with the party.
    struct Character {
        Cell cell;
        std::int32_t kind = -1;
        bool partner = false;
        /// The way its picture faces (0 north, clockwise to 7 north-west).
        std::int32_t facing = 0;
    };
    /// The answers a character's menu offers while it is open, and the one under the cursor.
    struct Choices {
        std::vector<std::string> answers;
        std::int32_t cursor = 0;
    };
    /// The leader's barrage as the head-up display shows it: the kind selected (0 plain, 1
    /// spread, 2 burst, 3 chain, as its icon and name show) and its stock pips (the shots of that
    /// kind left, five at most).
    struct Barrage {
        std::int32_t kind = 0;
        std::int32_t stock = 0;
    };
    /// The route selection while it is open: whether each route listed on its page is
    /// cleared (its mark), the row under the cursor, and the page shown of how many.
    struct RouteList {
        std::vector<bool> cleared;
        std::int32_t row = 0;
        std::int32_t page = 0, pages = 1;
    };

    virtual ~IFloorView() = default;

    /// True while a floor is in play (built, past its start and not ending).
    virtual bool InPlay() const = 0;
    /// True while a story scene or message waits for the player.
    virtual bool StoryShowing() const = 0;
    /// The text of the line the story window shows (its body, without the speaker's name), or
    /// empty while it shows none.
    virtual std::string StoryLine() const = 0;
    /// The open menu's place in the menu list (0 cross ... 4 stairs ...), or -1 for none.
    virtual std::int32_t OpenMenu() const = 0;
    /// True while a yes/no or message dialog is up.
    virtual bool DialogShown() const = 0;
    /// The floor numbered from 1 (0 before the first floor).
    virtual std::int32_t FloorNumber() const = 0;
    /// True while the game waits for the leader's next command: the last turn has played out
    /// on screen and nothing moves (a turn key held to face counts as still waiting).
    virtual bool AwaitsCommand() const = 0;
    /// The turn counter the head-up display shows.
    virtual std::int32_t TurnNumber() const = 0;
    /// The floor's width and height in cells.
    virtual Cell Size() const = 0;
    /// The leader's cell, or (-1, -1) when it is not on the floor.
    virtual Cell LeaderCell() const = 0;
    virtual std::int32_t LeaderHp() const = 0;
    virtual std::int32_t LeaderMaxHp() const = 0;
    /// The leader's satiety, 0 to its maximum, as the head-up display shows it.
    virtual std::int32_t LeaderSatiety() const = 0;
    /// Each partner's hit points as its status panel shows them, in party order (0: fallen).
    virtual std::vector<std::int32_t> PartnersHp() const = 0;
    /// A partner's status panel: who she is (its picture) and the tactic its icon shows (0
    /// follow, 1 fight back, 2 run away, 3 wait).
    struct PartnerPanel {
        std::int32_t kind = -1;
        std::int32_t tactic = 0;
    };
    /// Each partner's panel, in party order.
    virtual std::vector<PartnerPanel> PartnerPanels() const = 0;
    /// Whether the head-up display's partner tactic quick-select is open.
    virtual bool TacticSelectShown() const = 0;
    /// The kinds of the conditions the leader is under, as the head-up display labels them.
    virtual std::vector<std::int32_t> LeaderConditions() const = 0;
    /// Unknown for a cell neither on the map nor on screen; else whether one may walk there.
    virtual Sight SightAt(Cell cell) const = 0;
    /// The cells of the enemies in sight.
    virtual std::vector<Cell> VisibleEnemies() const = 0;
    /// The cells of the floor's own bosses in sight (those its script registered as such),
    /// as a player tells the boss from the kin she calls.
    virtual std::vector<Cell> VisibleBosses() const = 0;
    /// The kinds of the conditions whose marks are drawn over the character in sight at the
    /// cell (none when nobody is seen there), as a player reads a boss's state off her.
    virtual std::vector<std::int32_t> ConditionsShownAt(Cell cell) const = 0;
    /// The effect of the aura drawn over the character in sight at the cell (a guard's magnetic
    /// field, whose colour tells what it turns away), or -1 when none is drawn or nobody is seen
    /// there.
    virtual std::int32_t AuraShownAt(Cell cell) const = 0;
    /// The leader's barrage as the head-up display shows it.
    virtual Barrage LeaderBarrage() const = 0;
    /// The cells of the items in sight, stairs, found traps and goods for sale left out.
    virtual std::vector<Cell> VisibleItems() const = 0;
    /// The characters in sight who are neither the leader nor enemies.
    virtual std::vector<Character> VisibleCharacters() const = 0;
    /// The cells of the found traps in sight.
    virtual std::vector<Cell> VisibleTraps() const = 0;
    /// The cells of the goods for sale in sight, a shop's.
    virtual std::vector<Cell> VisibleGoods() const = 0;
    /// The water cells on the map or on screen: a lake's, a stream's.
    virtual std::vector<Cell> KnownWater() const = 0;
    /// The cells on screen that carry a warning marker: where a boss's blow is about to fall.
    virtual std::vector<Cell> MarkedCells() const = 0;
    /// The cells in sight where a pillar stands: it bars the way, and a blow sends it sliding.
    virtual std::vector<Cell> VisiblePillars() const = 0;
    /// What kinds stand and lie in sight now.
    virtual KindsShown KindsInSight() const = 0;
    /// The stairs' cell once seen.
    virtual std::optional<Cell> StairsCell() const = 0;
    /// Once seen, the cell (a gate in a wall) that opens the route selection when the leader
    /// faces it and confirms; none on a dungeon's floors.
    virtual std::optional<Cell> RouteGateCell() const = 0;
    /// The item screen as shown; `open` false while it is closed.
    virtual ItemScreen ItemScreenShown() const = 0;
    /// The route selection as shown; no rows while it is closed.
    virtual RouteList RoutesShown() const = 0;
    /// A character's menu's answers as shown; none while it is closed or not choosing.
    virtual Choices ChoicesShown() const = 0;
};
