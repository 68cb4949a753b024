#pragma once
// A player for whole-program tests: each frame it looks at what the floor view shows and
// answers with the keyboard keys to hold in the next frame, as a person at the keys would.
// It gives a command only while the game stands still waiting for one. Its plan is simple and
// fixed: strike the floor's boss beside the leader, or step up to her while whole enough and
// a way leads there; else strike an enemy standing next to the leader (turning to it first),
// step up to one close by while whole enough, rest when hurt until nearly whole (never with an
// enemy close, nor while something unseen hurts it, nor on a floor where resting brings nothing
// back) and pass the turn in place when no way is
// open; on the home floor, while the party has room, talk to each character there and take
// into the party whoever offers to join (those who walked the last route with it last, after a
// walk round the yard for the others, so that the partners take turns), then walk to the gate, face it, confirm and choose
// the first route not yet cleared, paging on through the menu (the first of its last page once
// all are); on a dungeon's floor explore
// before taking the stairs, as a player looking for what a floor holds: pick up the items in
// sight, pick up one of a shop's wares to see it (once a floor, no enemy in sight) and put it
// back a few turns later, while its keepers step to the door, step onto each found trap in
// sight a few times (while whole enough, resting first when nothing else is left to explore;
// the map keeps those it walked on past), come back for a thing it came onto with a full pack
// once it has made room, walk towards the unknown, and take the stairs (where the screen showed
// them, though they have left it since)
// once the floor is explored (or after a budget of turns, or when hurt); confirm the stairs
// menu when it made for them (not when it only crosses them on its way to something beyond);
// and page through story scenes. Carrying the dragon ring or a laser, which strike the party
// too, it tells the shrine maiden or the magician to wait through the partners' tactic
// quick-select and steps back from her and the enemies until they come within her reach with the
// party out of it, then tells her to follow again; with a laser not yet let loose it waits a
// while on an explored floor for enemies to come. What it picks up it handles through the
// cross menu's item screen, as a player does: after a pickup, with no enemy close, it opens the screen and
// puts a loose weapon into a strengthening container with a free place, wears a weapon,
// shield or amulet where none is worn, declares each card kind at its moment (the field cards
// that do it no harm and the omikuji on a look through the pack, the chooser cards on what they
// improve, a partner's cards with her in sight, those that strike enemies with one come close,
// those that turn the floor against the party beside the stairs it is about to take, each that
// costs something once), drinks eye drops to see the floor's traps, wears a weapon or shield stronger than the one worn,
// drinks the drug of strength and uses the weapon-strengthening card on the worn
// weapon, raises the rank of the worn weapon, then shield, with a candy, and with a crowded
// pack puts down what it has no use for (a spare, or a food or drug beyond a few of a kind,
// beyond one once the pack is full; never the first of each card a hall ahead asks for); it
// never reaches for what its frozen mark shows cannot be used, nor for a ware it has not paid
// for, and what the item screen does not show or offer it lets go till the next turn; hurt, it drinks a tea rather
// than rest; with the floor's boss in sight it drinks the drug of no harm once harmed (never
// protected, or stripped of it), or on meeting her when one fixed blow of hers could fell it,
// and again as it runs out, and before a boss's heavy blow whose turns it knows, keeps up its
// pace with the drug of pace, and nearly felled drinks tea before any blow at her; a boss shown
// under the mark of no harm it does not go after but waits for her off the marked cells (drinking
// the drug of no harm then, unprotected, and walking back towards her when she is out of sight), and
// once it has seen her call a crowd of kin back as they fell, it leaves the last few standing;
// once it has seen her untouchable at a cell, her post, it holds that post while unprotected,
// leaving it only to meet her come close by open to harm;
// with her under an aura that turns blows away (or under none, or any at double pace, and not
// beside it), it fires a barrage that reaches her past her kin;
// hungry, it eats; with junk in
// its pack it turns to an enemy standing in a straight open line a few cells off and throws
// the junk at it. It never touches the game's state: the same floor gives the same keys.

#include "app/IFloorView.h"

#include <array>
#include <cstdint>
#include <deque>
#include <limits>
#include <map>
#include <optional>
#include <set>
#include <utility>
#include <vector>

class ScriptedPlayer {
public:
    /// The default keyboard codes of the game keys the player uses.
    static constexpr int kUp = 120, kRight = 123, kDown = 125, kLeft = 122;
    static constexpr int kMenu = 30, kConfirm = 43, kCancel = 29, kTurn = 44;

    /// The keys to hold in the next frame. `view` is null while no floor is being played
    /// (title, story scenes between floors): the player then pages on with the confirm key.
    std::vector<int> NextKeys(const IFloorView* view);

    /// Whether the stairs of the floor in play lead down into a boss's hall (a player who has
    /// the dungeon's map knows which floors are halls): the leader then goes down whole,
    /// exploring the floor first even when hurt and for twice its budget of turns, and resting
    /// or drinking a tea before the last step.
    void SetHallBelow(bool hallBelow) { hallBelow_ = hallBelow; }

    /// Moves, strikes and rests the player has asked for.
    std::int32_t Commands() const { return commands_; }
    /// Commands that took no turn (a wall or an actor in the way).
    std::int32_t Refused() const { return refused_; }
    /// How often the item screen's command (IFloorView::ItemScreen's numbers) was chosen for
    /// an item, to its end (a container chosen to put into).
    std::int32_t ItemCommands(std::int32_t command) const;

    /// When a card is declared, as a player who knows what each does would: at once on a look
    /// through the pack (with no enemy close), with enemies in sight, with an enemy within the
    /// reach of what a partner lets loose round her and the leader out of it, with an enemy in
    /// the band a partner's beam takes the way she faces and the leader out of it, standing
    /// beside the stairs about to be taken (what turns the floor against the party does no harm
    /// left behind), beside the stairs of a route's last floor, which lead home (what it leaves
    /// on the leader for a floor wears off there), calm in another room than the stairs', or
    /// never by this table (what works only while carried; the waterway card at the water's
    /// edge and the eradication card thrown have rules of their own).
    enum class Moment : std::uint8_t { Calm, Enemies, Round, Beam, BeforeStairs, BeforeHome, AwayFromStairs, Never };

    /// What a player who has fought her knows of a boss's beam from her post: it runs the way
    /// given from the post, over the cells within the half-width either side of its line, and
    /// no drug keeps it off. It is the first of her cannons' marks there; the drug keeps off
    /// the rest.
    struct KnownBeam {
        std::int32_t bossKind;
        std::int32_t dx, dy;
        std::int32_t halfWidth;
    };

private:
    using Cell = IFloorView::Cell;
    using Keys = std::vector<int>;
    using ItemLine = IFloorView::ItemLine;

    /// What the player means to do on the item screen: the command for the item of a line
    /// (a command below 0 chooses once the lines are shown), and the line to choose on the
    /// second list the command opens.
    struct ItemPlan {
        ItemLine item;
        std::int32_t command = -1;
        std::optional<ItemLine> into;
        bool seenOpen = false;
        bool commandSent = false;
        bool intoSent = false;
        bool targetCommandSent = false;
        bool leaving = false;
        std::int32_t crossFrames = 0;
    };

    std::vector<int> InPlay(const IFloorView& view);
    /// Queues the keys of the next command.
    void Decide(const IFloorView& view);
    /// Nearly felled with enemies about: queues a step towards the stairs when they are known,
    /// close, a way out (`stairsAWayOut`: not those down into a boss's hall, but from the kind
    /// that parries every blow) and a known way leads there. False otherwise.
    bool EscapeByStairs(const IFloorView& view, Cell leader, bool stairsAWayOut);
    /// With a boss's hall below and the next step onto its stairs: queues what makes the
    /// leader whole first (a tea, or a rest). False when whole enough, or when it cannot.
    bool GetReadyForHall(const IFloorView& view, std::int32_t hpPercent);
    /// Whether a rest may bring the leader hit points back.
    bool RestHeals(const IFloorView& view) const;
    /// Queues a rest taken to heal (its result is watched at the next look).
    void QueueRestToHeal(Cell leader);
    /// On the home floor: queues the keys that walk to the gate, or face it and confirm.
    /// False when no gate is known or no known way leads beside it.
    bool LeaveByGate(const IFloorView& view, Cell leader);
    /// On the home floor while the party has room: queues the keys that walk up to a
    /// character not yet talked to since the floor began, or face it and confirm. False when
    /// there is none to talk to.
    bool TalkToCharacters(const IFloorView& view, Cell leader);
    /// The key that takes the character into the party when its menu offers it, or closes
    /// the menu.
    Keys ChooseAnswer(const IFloorView::Choices& choices);
    void QueueStep(std::int32_t direction);
    void QueueStrike(std::int32_t direction);
    void QueueRest();
    /// Opens the item screen from the cross menu for the plan (after turning towards
    /// `facing` when it is 0 to 7).
    void QueueItemScreen(ItemPlan plan, std::int32_t facing = -1);
    /// Opens the item screen to drink a drug of the kind.
    void QueueDrink(std::int32_t kind);
    /// Opens the item screen to carry out the command for the loose item of the pack.
    void QueueCommand(const ItemLine& item, std::int32_t command);
    /// The keys a menu gets this frame: decided at the start of each beat.
    template <typename Decision>
    Keys OnBeat(Decision decide);
    /// The keys of the beat while the item screen is open for the plan.
    Keys OnItemScreen(const IFloorView::ItemScreen& screen);
    /// The plan a look at the own items gives: what to put away, wear or declare; none
    /// when nothing is to be done.
    std::optional<ItemPlan> ChooseFromLines(const std::vector<ItemLine>& lines) const;
    /// The card's declaration on a look through the pack, when its moment is a calm one and
    /// what it asks for (its partner in sight, an item to choose) is there; none otherwise.
    std::optional<ItemPlan> CalmDeclaration(const std::vector<ItemLine>& lines, const ItemLine& card) const;
    /// Whether the card of that kind is carried, its moment is this one, the partner it asks for
    /// is about, and (one declared once) it was never declared.
    bool MayDeclare(std::int32_t kind, Moment moment) const;
    /// Whether the partner (a kind, or none, or any strayed) a card asks for is about.
    bool PartnerAbout(std::int32_t partner) const;
    /// With enemies in sight: queues the declaration of a card whose moment they make (one that
    /// strikes the party too only with the leader whole enough and out of its reach). False
    /// when none is carried.
    bool DeclareAtEnemies(const IFloorView& view, Cell leader, std::int32_t hpPercent);
    /// Carrying the dragon ring or a laser not yet declared, with its partner walking in sight
    /// (for a laser, on a floor known to have no shop) and enemies
    /// in sight but none beside the leader: tells her to wait where she stands, and steps back
    /// from the enemies and from her (once she waits), so that they come to her while the party
    /// stands out of what she lets loose, for a few turns once a floor. Otherwise, a partner left
    /// waiting is told to follow again. False when there is nothing to do.
    bool DrawEnemiesToAPartner(const IFloorView& view, Cell leader, std::int32_t hpPercent);
    /// Whether, on a floor explored with no shop seen, carrying a laser not yet declared with the
    /// magician about, the leader still waits for enemies to come before it takes the stairs (for
    /// a few turns once a floor).
    bool AwaitsEnemiesForALaser(const IFloorView& view);
    /// Queues the quick-select of the partners' tactics: each follows, but the one in slot
    /// `waiting`, who waits.
    void QueueTactics(const IFloorView& view, std::size_t partners, std::int32_t waiting);
    /// Beside the stairs about to be taken: queues the declaration of a card that turns the
    /// floor against the party (one a floor). False when none is carried.
    bool DeclareBeforeStairs();
    /// Carrying the waterway card, on a floor other than a route's last, with `water` known and
    /// no enemy in sight: queues its declaration at the water's edge, or a step towards the edge. False
    /// otherwise.
    bool TakeWaterway(const IFloorView& view, Cell leader, std::int32_t hpPercent, const std::vector<Cell>& water);
    /// With an enemy in a straight line: queues the throw of the eradication card at it. False
    /// when none is carried or nobody stands in line.
    bool ThrowEradication(Cell leader);
    /// Whether no item is reached for now: the floor's item panel is shut, or the item screen
    /// turned a plan away on this turn.
    bool ItemsOutOfReach() const { return itemsShut_ || itemsRefusedTurn_ == lastTurn_; }
    /// Whether a shop's wares or keepers were seen on this floor.
    bool ShopSeen() const { return !shopCells_.empty(); }
    /// Whether the floor has a shop, seen or told of as the party came in: its keepers may
    /// stand in any room the leader cannot see the whole of.
    bool ShopOnFloor() const { return ShopSeen() || toldShop_; }
    /// Whether the floor's arrival line told of no shop, or the floor was explored with none
    /// seen (and none opened since): what strikes a keeper wherever it stands strikes none.
    bool NoShopOnFloor() const { return (floorExplored_ || toldNoShop_) && !ShopSeen(); }
    /// The partner of that kind as the screen shows her, or none when she is out of sight.
    static std::optional<IFloorView::Character> PartnerInSight(const IFloorView& view, std::int32_t kind);
    /// Whether the leader stands clear of the beam the partner's card lets loose the way she
    /// faces, an enemy stands in it, and no shop's keeper may: the floor explored with no shop
    /// seen, or the shop seen well off the beam.
    bool BeamClear(const IFloorView::Character& her, Cell leader, std::int32_t reach) const;
    /// Of each food and drug kind, how many the pack of these lines keeps when crowded (fewer
    /// when it is full).
    static std::int32_t KeepOfEach(const std::vector<ItemLine>& lines);
    /// The worn weapon or shield a candy raises a rank: the weapon while it is below its last
    /// rank, else the shield while it is (a candy turns the last rank back to the first). None
    /// when both stand at their last.
    static std::optional<ItemLine> CandyTarget(const std::vector<ItemLine>& lines);
    /// Whether the loose weapon or shield is stronger than the one of its category worn.
    static bool StrongerThanWorn(const std::vector<ItemLine>& lines, const ItemLine& line);
    /// Whether the player reaches for the pack's line: not frozen, and paid for.
    static bool AtHand(const ItemLine& line);
    /// Whether a line of that category and kind is carried at hand in the pack.
    bool Carries(std::int32_t category, std::int32_t kind) const;
    /// How many usable lines of that category and kind are carried loose in the pack.
    std::int32_t CarriedCount(std::int32_t category, std::int32_t kind) const;
    /// The key that moves the route selection towards the first route not yet cleared (on to
    /// the next page when this one's are all cleared), or confirms it.
    Keys ChooseRoute(const IFloorView::RouteList& routes) const;
    /// A direction in which an enemy stands in a straight open line 2 to 6 cells off, or -1.
    std::int32_t EnemyInLine(Cell leader) const;
    /// The first step of a shortest walk to the nearest cell the test accepts (kept in
    /// `found` when given), or -1.
    template <typename Goal>
    std::int32_t StepTowards(const IFloorView& view, Goal isGoal, Cell* found) const;
    /// The same walk counting the enemies' cells as open (a way cut through them), or -1.
    template <typename Goal>
    std::int32_t StepThroughEnemies(const IFloorView& view, Goal isGoal);
    /// Queues the step in that direction, or the blow when an enemy stands there.
    void QueueStepOrStrike(Cell leader, std::int32_t direction);
    /// With the floor's boss in sight and the leader harmed since the last look, or harmed
    /// before in this fight and the last drink running out, queues a drink of the drug of no
    /// harm. False when neither, or none is carried.
    bool DrinkWhenHarmedByBoss(const IFloorView& view, const std::vector<Cell>& bosses);
    /// With the floor's boss in sight before any harm in this fight, and the leader no
    /// stronger than her heaviest fixed blow, queues a drink of the drug of no harm (the fight
    /// then counts as begun). False otherwise, or when none is carried.
    bool DrinkBeforeBossBlow(const IFloorView& view, const std::vector<Cell>& bosses);
    /// With a boss in sight whose heavy blow falls on a known rhythm of the turn counter, on
    /// such a turn and unprotected, queues a drink of the drug of no harm. False when none is
    /// due, or none is carried.
    bool ProtectBeforeKnownBlow(const IFloorView& view);
    /// Queues a drink of the drug of no harm, counting its turns from this one.
    void QueueDrinkOfNoHarm(const IFloorView& view);
    /// With the floor's boss in sight, once the leader has been harmed in her fight, queues a
    /// drink of the drug of pace whenever the leader is not shown quick. False otherwise, or
    /// when none is carried.
    bool HastenInBossFight(const IFloorView& view, const std::vector<Cell>& bosses);
    /// In the boss's fight, nearly felled: queues a drink of tea before any blow. False
    /// otherwise, or when none is carried.
    bool HealInBossFight(const IFloorView& view);
    /// Where a boss has marked the cells her next blow falls on, the leader keeps out of them:
    /// standing on one, it queues the first step of the shortest way off the marks. False when
    /// it stands on none, or no way leads off.
    /// Marks the drug of no harm keeps off (her cannons' second and later at her post) are
    /// not run from while the leader is protected or can drink it; the beam's are, and, with
    /// the beam known and her post seen, its path is kept out of whether marked or not.
    /// Hemmed in by her kin, it strikes its way out.
    bool LeaveMarkedCells(const IFloorView& view, Cell leader, const std::vector<Cell>& bosses,
                          const std::vector<Cell>& harmable);
    /// The cells of the beam a boss is known to fire from her post, once the post is seen;
    /// none before.
    std::vector<Cell> ForeseenBeam(const IFloorView& view, const KnownBeam& beam) const;
    /// The beam known of a boss in sight, or none.
    static const KnownBeam* KnownBeamInSight(const IFloorView& view);
    /// With the floor's boss in sight and no open way beside her, the leader cuts its way
    /// through her kin: it takes the shortest way that counts enemies as open, striking the
    /// one that stands first on it. False when even that way is closed.
    bool CutWayToBoss(const IFloorView& view, Cell leader, const std::vector<Cell>& bosses);
    /// The bosses in sight that a blow can harm: those not shown under the mark of no harm.
    static std::vector<Cell> HarmableBosses(const IFloorView& view, const std::vector<Cell>& bosses);
    /// Watches the boss's kin in sight: a crowd of them showing up at once, after they were
    /// few, tells the count at which she calls more.
    void WatchKin(const std::vector<Cell>& bosses);
    /// Whether the drugs wait for the crowd a boss in sight is known to call (and strip them).
    bool CrowdAwaited(const IFloorView& view) const;
    /// Whether felling one more of the kin would bring them down to where she calls more.
    bool KeepKin() const;
    /// Of `kin`, those whose aura lets the leader's blows through (none shown, or the red one).
    static std::vector<Cell> OpenToBlows(const IFloorView& view, const std::vector<Cell>& kin);
    /// With the floor's boss in sight shown under the mark of no harm (out of reach of any
    /// blow, she readies her heaviest), an unprotected leader queues a drink of the drug of no
    /// harm. False otherwise, or when none is carried.
    bool ProtectWhileBossUntouchable(const IFloorView& view, const std::vector<Cell>& bosses);
    /// The floor's boss seen on this floor and now out of sight: queues the first step of the
    /// shortest way to where she was last seen, so that her next blows are seen coming. False
    /// when she is in sight, was never seen, or no way leads there.
    bool ReturnTowardsBossOutOfSight(const IFloorView& view, Cell leader, const std::vector<Cell>& bosses);
    /// With the floor's boss in sight, a pillar beside the leader with her straight beyond it
    /// (open floor, nobody between) is struck: it slides into her. False when none lines up.
    bool StrikePillarAtBoss(const IFloorView& view, Cell leader, const std::vector<Cell>& bosses);
    /// Queues a strike at the first of the targets beside the leader that a blow can reach.
    /// False when none stands beside it.
    bool StrikeBeside(Cell leader, const std::vector<Cell>& targets);
    /// Notes the first cell where the floor's boss is seen shown under the mark of no harm:
    /// her post, which she makes for and comes back to.
    void WatchBossPost(const std::vector<Cell>& bosses, const std::vector<Cell>& harmable);
    /// With the floor's boss's post known, the leader holds it: it queues the first step of
    /// the shortest way onto it (or beside it, while another stands there), and once there
    /// strikes the kin beside it or passes the turn. False when no post is known, no way leads
    /// there, the leader is shown protected, or she stands close by open to harm (she is met
    /// instead).
    bool HoldBossPost(const IFloorView& view, Cell leader, const std::vector<Cell>& bosses,
                      const std::vector<Cell>& harmable);
    /// With the floor's boss in sight, once she has shown an aura, where a shot pays, queues a
    /// barrage of a kind with shots left that reaches her: selected on the
    /// head-up display, turned to and fired. False when none reaches her.
    bool FireBarrageAtBoss(const IFloorView& view, Cell leader, const std::vector<Cell>& bosses);
    /// Whether a shot at a boss under the aura (-1: none) is worth its cost: through the aura,
    /// or, at double pace and not beside her, to bring it down for the next shot of the turn.
    static bool ShotPays(std::int32_t aura, bool beside, bool quick);
    /// The direction in which a barrage of the kind reaches the boss at one of the cells past
    /// what stands in the way (`standing`), or -1.
    std::int32_t BarrageLineTo(std::int32_t kind, Cell leader, const std::vector<Cell>& bosses,
                               const std::vector<Cell>& standing) const;
    /// Queues the keys that select the barrage kind (from the one shown), face the direction
    /// and fire.
    void QueueBarrage(std::int32_t shownKind, std::int32_t kind, std::int32_t direction);
    bool Walkable(const IFloorView& view, Cell cell) const;
    void Remember(const IFloorView& view);
    IFloorView::Sight Remembered(Cell cell) const;
    bool CanStep(Cell from, std::int32_t direction) const;

    std::uint64_t frame_ = 0;
    std::deque<Keys> queue_;
    bool waiting_ = false;
    bool taken_ = false;
    std::int32_t waitedFrames_ = 0;
    Cell targetOfCommand_;
    std::int32_t floor_ = -1;
    Cell floorSize_{0, 0};
    Cell size_{0, 0};
    Cell lastLeader_;
    std::optional<Cell> goal_;
    std::vector<IFloorView::Sight> memory_;
    /// Where the stairs were shown on this floor (kept with the map at each look): the view shows
    /// them only while their cell is on screen or explored, and a cell seen on the screen from
    /// afar is not explored.
    std::optional<Cell> stairsShown_;
    std::int32_t floorStartTurn_ = 0;
    std::int32_t lastTurn_ = 0;
    std::set<std::pair<std::int32_t, std::int32_t>> visited_;
    /// Cells where the leader came onto a thing the full pack could not take.
    std::set<std::pair<std::int32_t, std::int32_t>> leftForRoom_;
    std::set<std::pair<std::int32_t, std::int32_t>> blocked_;
    /// Where a shop's wares and keepers were seen on this floor, and whether at the last look the
    /// leader stood calm far from the known stairs on a floor where none was seen (in another
    /// room).
    std::vector<Cell> shopCells_;
    bool farFromStairs_ = false;
    /// Whether the floor was explored with nothing left to go to but the stairs.
    bool floorExplored_ = false;
    /// The story lines read since the last floor began: whether any showed, and whether one told
    /// of a shop; and whether the floor's arrival line showed and told of none (a floor with a
    /// shop says so as the party comes in, and a shop card opens one in sight).
    bool storyRead_ = false;
    bool storyTellsOfShop_ = false;
    bool toldNoShop_ = false;
    bool toldShop_ = false;
    /// Whether a shop's ware was picked up on this floor, and the one carried to be put back
    /// (with the turn it was picked up).
    bool wareLooked_ = false;
    std::optional<ItemLine> wareInHand_;
    std::int32_t wareTakenTurn_ = 0;
    /// How many times the leader came onto each found trap of the floor, and the kind each one
    /// showed under it.
    std::map<std::pair<std::int32_t, std::int32_t>, std::int32_t> trapSteps_, trapKinds_;
    /// The found traps of the floor seen while none it dreads showed, as the map keeps them.
    std::set<std::pair<std::int32_t, std::int32_t>> trapsKnown_;
    /// The character kinds talked to on this floor.
    std::set<std::int32_t> talkedTo_;
    /// The kind of the character being walked up to, or -1.
    std::int32_t talkingTo_ = -1;
    /// Whether a character has offered to join.
    bool joinOffered_ = false;
    /// The partners seen on the floors since the last visit home, and whether the floor in
    /// play is the home floor.
    std::set<std::int32_t> walkedWith_;
    bool home_ = false;
    /// The home floor's gate once seen.
    std::optional<Cell> gate_;
    std::vector<Cell> enemies_;
    /// The turn since which enemies have been in sight without a break.
    std::int32_t enemiesSince_ = std::numeric_limits<std::int32_t>::max();
    std::vector<Cell> bystanders_;
    /// Where a character not of the party was last seen standing, and on which turn; with those
    /// in sight, the cells taken to be in the way.
    std::map<std::pair<std::int32_t, std::int32_t>, std::int32_t> bystanderSeen_;
    std::vector<Cell> inTheWay_;
    /// The cells of every character in sight, partners too: nothing is thrown through them.
    std::vector<Cell> characterCells_;
    /// The cells marked on screen, and whether the leader stands on one (only then is a
    /// marked cell walked through, on the way off the marks).
    std::vector<Cell> marked_;
    bool onMarked_ = false;
    /// The sets of marks shown since the floor's boss was last seen open to harm, and whether
    /// marks were shown at the last look.
    std::int32_t cannonMarks_ = 0;
    bool marksUp_ = false;
    /// Whether a boss known to fire her cannons from her post was seen on this floor.
    bool cannonBoss_ = false;
    /// The boss's kin in sight at the last look (-1 before any), their count before they last
    /// grew, and the most of them seen left when she called more (-1: never seen calling).
    std::int32_t kinSeen_ = -1;
    std::int32_t kinBeforeCall_ = -1;
    std::int32_t kinCalledAt_ = -1;
    /// How many enemies stood beside the leader at the last look.
    std::int32_t besideLeader_ = 0;
    /// Where the floor's boss was last seen on this floor.
    std::optional<Cell> bossLastSeen_;
    /// Where the floor's boss was first seen shown under the mark of no harm on this floor.
    std::optional<Cell> bossPost_;
    /// The shots of each barrage kind the head-up display last showed on this floor (-1: not
    /// seen yet).
    std::array<std::int32_t, 4> barrageStock_{-1, -1, -1, -1};
    /// Whether some barrage kind was shown with shots on this floor, and whether the floor's
    /// boss has shown an aura.
    bool barrageFilled_ = false;
    bool auraSeen_ = false;
    /// While a way is sought through the enemies (they count as open).
    bool throughEnemies_ = false;
    std::int32_t commands_ = 0;
    std::int32_t refused_ = 0;
    std::int32_t wander_ = 0;
    bool resting_ = false;
    bool hallBelow_ = false;
    /// Whether the stairs the leader comes onto are to be taken (the game asks).
    bool stairsWanted_ = true;
    bool restedLast_ = false;
    std::int32_t hpAtLastCommand_ = 0;
    std::int32_t restBlockedUntil_ = 0;
    /// Blows in a row at the enemy in `lastStruck_`, and the turn until which enemies are left be.
    std::int32_t strikesInRow_ = 0;
    Cell lastStruck_;
    std::int32_t fleeUntil_ = 0;
    /// Rests in a row on this floor that brought back no hit point.
    std::int32_t fruitlessRests_ = 0;
    std::optional<ItemPlan> plan_;
    /// A change of the partners' tactics on its way through the menus: the keys pressed
    /// together on the quick-select (one for each partner).
    struct TacticPlan {
        Keys keys;
        std::int32_t crossFrames = 0;
        bool selectSeen = false;
    };
    std::optional<TacticPlan> tacticPlan_;
    /// The turn the tactics were last asked for (once a turn: a select that did not take is not
    /// asked for again before a turn has passed), the turn a partner began to wait for her card's
    /// moment (-1: none does), and whether one waited on this floor.
    std::int32_t tacticsAskedTurn_ = -1;
    std::int32_t partnerWaitFrom_ = -1;
    bool partnerWaitedHere_ = false;
    /// The turn the leader began to wait on an explored floor for enemies to come to a laser.
    std::int32_t laserAwaitedFrom_ = -1;
    /// A shop's keeper stands in sight: what strikes the whole room would strike it too.
    bool keeperInSight_ = false;
    /// The cross menu's item panel stayed grey on this floor: no item can be used here.
    bool itemsShut_ = false;
    /// The turn on which the item screen turned a plan away (its item not shown, or the
    /// command not offered for it); -1: none on this floor.
    std::int32_t itemsRefusedTurn_ = -1;
    /// The leader's hit points at the last look for harm with a boss in sight.
    std::int32_t hpBeforeBoss_ = 0;
    /// Whether the leader was harmed with the floor's boss in sight (or drank before her first
    /// blow), and the turn until which the drug of no harm drunk last holds.
    bool harmedByBoss_ = false;
    std::int32_t unharmedUntil_ = 0;
    /// The leader's hit points at the last look for the boss's fight, and whether it is on
    /// (the leader harmed with her in sight).
    std::int32_t hpInFight_ = 0;
    bool fightOn_ = false;
    /// The card kinds declared since the player began, the partners in sight at the last look,
    /// and whether a card was declared beside this floor's stairs.
    std::set<std::int32_t> declared_;
    std::set<std::int32_t> partnersInSight_;
    /// Whether a partner's panel showed no hit points at the last look.
    bool partnerFallen_ = false;
    bool stairsCardDeclared_ = false;
    /// Something was picked up since the item screen was last looked through.
    bool review_ = false;
    /// The turn of the last look through the pack.
    std::int32_t reviewTurn_ = -1;
    /// The loose items of the pack as the item screen last showed them.
    std::vector<ItemLine> carried_;
    /// Whether the item screen has shown the whole pack since the player began.
    bool packSeen_ = false;
    std::vector<Cell> lastItems_;
    Keys beatKeys_;
    std::array<std::int32_t, 16> itemCommands_{};
};
