// The turn loop headless with the characters' own behaviours: a 127 x 127 generated floor
// with the leader, two partners and 150 enemies at the third rank, all of one character kind,
// once for every kind (a kind that can stand in no room cell, the water-bound, finds the
// rooms half flooded; the rig's first kind has a short test status without that rank and is left out),
// and once with every kind in turn (but the boss Yamame: see EveryKind). The party wanders on
// scripted controllers; the leader cannot fall, so no crowd ends the floor before it is
// measured. Reports the CPU time of one turn of the default kind (the plain behaviour) and each
// kind's against it (a line for each kind over twice the default, and the worst kind by name);
// each kind's run is taken right after one of the default's and compared with it, and a kind
// over twice the default runs a few such pairs, compared lowest against lowest (see Pairs).
// A kind whose seen blows last longer plays more frames a turn, each costing the frame's
// updates: a turn of 150 Byakurens shows some twenty spells of a second each where the
// default's shows one shot. So each kind's turn is also split into its logic (the CPU above
// its frames' steady cost, spent deciding and preparing the turn's actions) and its frame of
// show (the median of the frames where no turn is decided), and compared at the default's length of show: logic plus the default's
// frames a turn at the kind's own frame cost. That figure, not the show's length, tells a
// kind's waste; each kind whose floor could not be measured is named. Given kind names (`bench_kind_turns BossKanako
// Futo`, or `every` for the floor of every kind), it measures only those, so that a profiler
// sees one floor's turns alone, and prints what each floor's turns came to (a hash of the
// actors and the generator) and their frames a turn.

#include "app/eActorType.h"
#include "dungeon/map/CCell.h"
#include "dungeon/map/CDungeonMap.h"
#include "dungeon/map/CRoom.h"
#include "game/ScriptEnumTable.h"
#include "game/actions/PlayerDashing.h"
#include "platform/HeapReturn.h"
#include "support/BenchReport.h"
#include "support/CpuClock.h"
#include "support/MeasureInChild.h"
#include "support/RigTurns.h"
#include "support/TurnOutcome.h"
#include "support/TurnRig.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace {

constexpr std::int32_t kEnemies = 150;
constexpr std::int32_t kTurns = 40;
constexpr std::int32_t kFewestTurns = 10; // a floor that ends sooner is not measured
constexpr std::int32_t kRank = 2;         // Rank03: most kinds' own attacks are chosen from there on
constexpr std::int32_t kDefaultRepeats = 3;
constexpr std::int32_t kNearLineRepeats = 5; // the pairs of runs of a kind over kReportedRatio
constexpr auto kDefaultKind = eActorType::Sanae;
constexpr double kReportedRatio = 2.0;
constexpr std::int64_t kTimedFrameEvery = 8;
constexpr const char* kNoRoomForTheKind = "no enemy of the kind can stand in a room, flooded or not";

struct Measured {
    double usPerTurn = -1;
    std::string failure; ///< why there is no figure
    double framesPerTurn = 0;
    double frameUs = 0; ///< the median frame of the turn's show (0: it shows nothing)
    /// The turn's CPU above its frames' steady cost: deciding and preparing its actions.
    double LogicUs() const { return std::max(0.0, usPerTurn - framesPerTurn * frameUs); }
    /// The turn's CPU had its show lasted `frames` frames.
    double WithShowOf(double frames) const { return LogicUs() + frames * frameUs; }
};

/// What a child process sends back of its measuring (plain data).
struct ChildFigure {
    double usPerTurn = -1;
    double framesPerTurn = 0;
    double frameUs = 0;
    char failure[120] = "its floor crashed the program";
};

// What reading the CPU clock itself costs (the median of many reads back to back): taken
// off each timed frame.
double ClockCost()
{
    std::vector<double> costs(1001);
    for (double& cost : costs) {
        const double before = bench::CpuMicroseconds();
        cost = bench::CpuMicroseconds() - before;
    }
    std::nth_element(costs.begin(), costs.begin() + 500, costs.end());
    return costs[500];
}

// Puts `count` enemies of the kinds in turn on random room cells; the number placed.
std::int32_t PlaceEnemies(TurnRig& rig, const std::vector<std::int32_t>& kinds, std::int32_t count)
{
    std::int32_t placed = 0;
    for (std::int32_t i = 0; i < count; ++i) {
        CActor* enemy = rig.objects.CreateActor(1, kRank, kActorEnemy, kinds[static_cast<std::size_t>(i) % kinds.size()], 0, false);
        GridPoint at;
        if (!enemy)
            continue;
        if (!rig.map.FindRandomRoomPosition(at, enemy, 0)) {
            rig.objects.Retire(enemy);
            continue;
        }
        rig.map.PutObject(at.x, at.y, enemy);
        ++placed;
    }
    return placed;
}

// Water over the eastern half of every room, but where someone stands: a floor where the
// water-bound (Murasa) can stand and meet the party on the shore.
void FloodRoomHalves(CDungeonMap& map)
{
    for (const auto& room : map.Rooms)
        for (std::int32_t y = room->Y0; y <= room->Y1; ++y)
            for (std::int32_t x = (room->X0 + room->X1 + 1) / 2; x <= room->X1; ++x) {
                CCell* cell = map.GetCell(x, y);
                const bool occupied = cell && std::any_of(cell->Occupants.begin(), cell->Occupants.end(), [](const IGameObj* o) { return o; });
                if (cell && cell->Type == eCellType::Floor && !occupied)
                    cell->Type = eCellType::Water;
            }
    map.MarkWaterAndFireEdges();
}

// Microseconds of CPU per turn with the enemies taking the kinds in turn; with printOutcome,
// the turns' outcome (to check that a change made them cheaper, not different) and their
// frames go to the error stream.
Measured MeasureTurns(const std::vector<std::int32_t>& kinds, bool printOutcome = false)
{
    TurnRig rig(true);
    rig.host.RealActors = true; // whoever a kind calls onto the floor is a real actor of its kind
    // The rig's items are stand-ins that no item code can look into: a kind that makes an item
    // (Miko's bill) finds none made, as when the game cannot make one.
    rig.items.ItemsCanBeMade = false;
    rig.map.SetDark(true);
    if (!rig.GenerateFloor(127, 127, 1, 2, 0))
        return {-1, "the floor could not be generated"};
    bench::KeepLeaderStanding(rig);
    std::int32_t placed = PlaceEnemies(rig, kinds, kEnemies);
    if (placed == 0) {
        FloodRoomHalves(rig.map);
        placed = PlaceEnemies(rig, kinds, kEnemies);
    }
    if (placed == 0)
        return {-1, kNoRoomForTheKind};
    rig.WanderKeptAlive();
    PlayerDashing = true;
    while (rig.turns.GetTurnNumber() < 1 && rig.endings.empty())
        rig.Frame(TurnRig::kDt);
    const std::int32_t first = rig.turns.GetTurnNumber();
    const std::int64_t firstFrame = rig.frames;
    // The frames of show: every eighth frame is timed on its own (reading the clock costs
    // about a microsecond, a good part of such a frame), but not the frame in which a turn
    // ends, nor the one after it, where the turns are decided.
    const double clockCost = ClockCost();
    std::vector<double> showFrames;
    showFrames.reserve(1 << 14);
    std::int32_t turn = first;
    bool turnJustEnded = false;
    const double start = bench::CpuMicroseconds();
    for (std::int64_t frame = 0; turn < first + kTurns && rig.endings.empty(); ++frame) {
        const bool timed = frame % kTimedFrameEvery == 0;
        const double before = timed ? bench::CpuMicroseconds() : 0;
        rig.Frame(TurnRig::kDt);
        const double after = timed ? bench::CpuMicroseconds() : 0;
        const bool turnEnded = rig.turns.GetTurnNumber() != turn;
        if (timed && !turnEnded && !turnJustEnded)
            showFrames.push_back(after - before - clockCost);
        turnJustEnded = turnEnded;
        turn = rig.turns.GetTurnNumber();
    }
    const double spent = bench::CpuMicroseconds() - start;
    PlayerDashing = false;
    const std::int32_t turns = rig.turns.GetTurnNumber() - first;
    if (turns < kFewestTurns)
        return {-1, "the floor ended after " + std::to_string(turns) + " turns (exit flag bit " +
                        (rig.endings.empty() ? std::string("none") : std::to_string(rig.endings.front())) + ")"};
    const double frames = static_cast<double>(rig.frames - firstFrame) / turns;
    if (printOutcome)
        std::fprintf(stderr, "kind_turns outcome %016llx, %.1f frames a turn\n", static_cast<unsigned long long>(bench::TurnOutcome(rig)),
                     frames);
    // A kind whose turns show nothing (a frame or two a turn) has no frame of show.
    if (showFrames.empty())
        return {spent / turns, {}, frames, 0};
    auto middle = showFrames.begin() + static_cast<std::ptrdiff_t>(showFrames.size() / 2);
    std::nth_element(showFrames.begin(), middle, showFrames.end());
    return {spent / turns, {}, frames, *middle};
}

// The same in a child process: a kind whose floor crashes is named, and the next one runs.
Measured MeasureTurnsApart(const std::vector<std::int32_t>& kinds, bool printOutcome = false)
{
    const ChildFigure figure = bench::MeasureInChild(
        [&] {
            const Measured measured = MeasureTurns(kinds, printOutcome);
            ChildFigure sent;
            sent.usPerTurn = measured.usPerTurn;
            sent.framesPerTurn = measured.framesPerTurn;
            sent.frameUs = measured.frameUs;
            std::snprintf(sent.failure, sizeof sent.failure, "%s", measured.failure.c_str());
            return sent;
        },
        ChildFigure{});
    return {figure.usPerTurn, figure.usPerTurn < 0 ? figure.failure : "", figure.framesPerTurn, figure.frameUs};
}

std::string KindName(std::int32_t kind)
{
    const ScriptEnumTable* table = ScriptEnumTable::Find("eActorType");
    return table && kind < table->Count() ? table->names[static_cast<std::size_t>(kind)] : std::to_string(kind);
}

std::int32_t KindByName(const std::string& name)
{
    const ScriptEnumTable* table = ScriptEnumTable::Find("eActorType");
    for (std::int32_t kind = 0; table && kind < table->Count(); ++kind)
        if (name == table->names[static_cast<std::size_t>(kind)])
            return kind;
    return -1;
}

// Every kind after the rig's first but the boss Yamame: any hit that lands on her, another
// enemy's too, is answered by her miasma, a death of the leader nothing undoes, so a floor she
// shares with kinds that strike all around ends at once.
std::vector<std::int32_t> EveryKind()
{
    std::vector<std::int32_t> kinds;
    for (std::int32_t kind = TurnRig::kDefaultKind + 1; kind < static_cast<std::int32_t>(eActorType::MaxActor); ++kind)
        if (kind != static_cast<std::int32_t>(eActorType::BossYamame))
            kinds.push_back(kind);
    return kinds;
}

// The named kinds, one after another.
int MeasureNamed(int count, char** names)
{
    int status = 0;
    for (int i = 0; i < count; ++i) {
        const std::string name = names[i];
        const std::int32_t kind = KindByName(name);
        const Measured measured = name == "every" ? MeasureTurnsApart(EveryKind(), true)
                                  : kind < 0      ? Measured{-1, "no such kind"}
                                                  : MeasureTurnsApart({kind}, true);
        if (measured.usPerTurn < 0) {
            bench::ReportMissing("kind_turns_" + name, measured.failure);
            status = 1;
        } else {
            bench::Report("kind_turns_" + name, measured.usPerTurn, "us/turn");
            bench::Report("kind_turns_" + name + "_logic", measured.LogicUs(), "us/turn");
            bench::Report("kind_turns_" + name + "_frame", measured.frameUs, "us/frame");
        }
    }
    return status;
}

// A kind's turn and the default's it is compared with, and of how many runs each is the lowest.
struct KindFigure {
    Measured kind;
    Measured plain;
    std::size_t runs = 1;
    /// The figure with a goal: the kind's turn at the default's length of show, against the default's.
    double SameShow() const { return kind.WithShowOf(plain.framesPerTurn) / plain.usPerTurn; }
};

// A kind's runs, each taken right after a run of the default kind, so that what load the
// shared machine puts on one falls on the other alike.
struct Pairs {
    std::vector<Measured> kinds, plains;
    std::string failure; ///< why the kind's floor has no figure

    void Add(std::int32_t kind, std::int32_t count)
    {
        for (std::int32_t i = 0; i < count; ++i) {
            const Measured plain = MeasureTurnsApart({static_cast<std::int32_t>(kDefaultKind)});
            const Measured measured = MeasureTurnsApart({kind});
            if (measured.usPerTurn < 0)
                failure = measured.failure;
            else if (plain.usPerTurn >= 0) {
                plains.push_back(plain);
                kinds.push_back(measured);
            }
        }
    }
    /// Load only ever adds CPU time: the kind's lowest run against the lowest of the default's.
    KindFigure Lowest() const
    {
        const Measured& plain = *std::min_element(plains.begin(), plains.end(),
                                                  [](const Measured& a, const Measured& b) { return a.usPerTurn < b.usPerTurn; });
        const Measured& lowest = *std::min_element(kinds.begin(), kinds.end(), [&](const Measured& a, const Measured& b) {
            return a.WithShowOf(plain.framesPerTurn) < b.WithShowOf(plain.framesPerTurn);
        });
        return {lowest, plain, kinds.size()};
    }
};

// A kind's turn against the default's, whole and in its parts: its logic, its frame, and
// the two at the default's length of show.
void ReportParts(const std::string& name, const KindFigure& figure, double ratio, double sameShow)
{
    const Measured& kind = figure.kind;
    const Measured& plain = figure.plain;
    char frames[80];
    std::snprintf(frames, sizeof frames, " (%.0f frames a turn, lowest of %zu runs)", kind.framesPerTurn, figure.runs);
    bench::ReportRatio(name + "_to_default" + frames, ratio);
    bench::ReportRatio(name + "_logic_to_default", kind.LogicUs() / plain.LogicUs());
    if (kind.frameUs > 0)
        bench::ReportRatio(name + "_per_frame_to_default", kind.frameUs / plain.frameUs);
    bench::ReportRatio(name + "_same_show_to_default", sameShow);
}

} // namespace

int main(int argc, char** argv)
{
    platform::KeepFreedMemory(); // the allocator set as the game sets it
    if (argc > 1)
        return MeasureNamed(argc - 1, argv + 1);

    // The default kind's figure printed is the median of a few floors (each kind is compared
    // with the runs of it taken beside its own, and the floor of every kind with this one).
    std::vector<Measured> defaults;
    for (std::int32_t i = 0; i < kDefaultRepeats; ++i) {
        const Measured measured = MeasureTurnsApart({static_cast<std::int32_t>(kDefaultKind)});
        if (measured.usPerTurn >= 0)
            defaults.push_back(measured);
    }
    if (defaults.empty()) {
        bench::ReportMissing("kind_turns_default_kind", "its floor could not be measured");
        return 1;
    }
    std::sort(defaults.begin(), defaults.end(), [](const Measured& a, const Measured& b) { return a.usPerTurn < b.usPerTurn; });
    const Measured& median = defaults[defaults.size() / 2];
    bench::Report("kind_turns_default_kind", median.usPerTurn, "us/turn");
    bench::Report("kind_turns_default_kind_frames", median.framesPerTurn, "frames/turn");
    bench::Report("kind_turns_default_kind_logic", median.LogicUs(), "us/turn");
    bench::Report("kind_turns_default_kind_frame", median.frameUs, "us/frame");

    bool allMeasured = true;
    std::string worstName, worstSameShowName;
    double worst = 0, worstSameShow = 0;
    for (std::int32_t kind = TurnRig::kDefaultKind + 1; kind < static_cast<std::int32_t>(eActorType::MaxActor); ++kind) {
        const std::string name = "kind_turns_" + KindName(kind);
        // One pair for each kind; a kind over twice the default in it runs a few pairs more.
        Pairs pairs;
        pairs.Add(kind, 1);
        if (pairs.kinds.empty()) {
            bench::ReportMissing(name + "_to_default", pairs.failure.empty() ? "the default's floor failed beside it" : pairs.failure);
            allMeasured = false;
            continue;
        }
        if (pairs.Lowest().SameShow() > kReportedRatio)
            pairs.Add(kind, kNearLineRepeats - 1);
        const KindFigure figure = pairs.Lowest();
        const double ratio = figure.kind.usPerTurn / figure.plain.usPerTurn;
        const double sameShow = figure.SameShow();
        if (ratio > kReportedRatio || sameShow > kReportedRatio)
            ReportParts(name, figure, ratio, sameShow);
        if (ratio > worst) {
            worst = ratio;
            worstName = KindName(kind);
        }
        if (sameShow > worstSameShow) {
            worstSameShow = sameShow;
            worstSameShowName = KindName(kind);
        }
    }
    bench::ReportRatio("kind_turns_worst_kind_to_default (" + worstName + ")", worst);
    bench::ReportRatio("kind_turns_worst_kind_same_show_to_default (" + worstSameShowName + ")", worstSameShow);

    const Measured every = MeasureTurnsApart(EveryKind());
    if (every.usPerTurn < 0) {
        bench::ReportMissing("kind_turns_every_kind", every.failure);
        allMeasured = false;
    } else {
        bench::Report("kind_turns_every_kind", every.usPerTurn, "us/turn");
        bench::ReportRatio("kind_turns_every_kind_to_default", every.usPerTurn / median.usPerTurn);
        bench::ReportRatio("kind_turns_every_kind_same_show_to_default", KindFigure{every, median}.SameShow());
    }
    return allMeasured ? 0 : 1;
}
