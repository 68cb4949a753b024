// The real program on the floors where the scripted player fights (support/ScriptedPlayer.h),
// the boss halls and the routes' floors: each floor of the table below is started straight
// from its seed, headless in lock step, drawing one frame in sixty, and played by the scripted
// player until the floor ends (the boss's defeat, the stairs) or a limit of frames. The leader
// is kept whole, as the boss-hall tests keep it, but fights with its own arm, so that the
// fight lasts a good many turns. Reports for each floor the game thread's CPU time per frame
// of play (median and worst, with the worst frame's turn, the frames not drawn) and per turn
// (median and worst; a turn's drawn frames counted at its other frames' average), one line
// each; a floor that could not be measured is named with the reason. Given floor names
// (`bench_boss_floors boss_hall_tenshi`), it plays only those.

#include "support/BenchReport.h"
#include "support/MeasureInChild.h"
#include "support/ProgramOptions.h"

#include "app/CGameManager.h"
#include "app/GameRunOptions.h"
#include "app/HeadlessRun.h"
#include "dungeon/run/CDungeon.h"
#include "dungeon/run/DungeonFloorView.h"
#include "game/actors/CActor.h"
#include "game/turns/TurnManager.h"
#include "items/ItemLibrary.h"
#include "support/BossDungeonFloors.h"
#include "support/ProgramRun.h"
#include "support/ScriptedPlayer.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <optional>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

/// One floor measured: its name in the figures, the dungeon and floor (from 0) it is, and the
/// seed it is played from.
struct FloorRow {
    const char* name;
    std::int32_t dungeon;
    std::int32_t floor;
    std::uint32_t seed;
};

constexpr std::int32_t kBossHalls = test::boss_dungeon::kDungeon;
namespace bd = test::boss_dungeon;
// The boss halls, with the seeds the boss-hall tests clear them from; then the five floors of
// each later route (routes 2 to 6 are dungeons 1 to 5), where the scripted player fights its
// way to the stairs.
constexpr FloorRow kFloors[] = {
    {"boss_hall_tenshi", kBossHalls, bd::kTenshi, 7}, {"boss_hall_yamame", kBossHalls, bd::kYamame, 7},
    {"boss_hall_guard", kBossHalls, bd::kGuard, 1},   {"boss_hall_kanako", kBossHalls, bd::kKanako, 7},
    {"boss_hall_cirno", kBossHalls, bd::kCirno, 7},   {"boss_hall_suwako", kBossHalls, bd::kSuwako, 7},
    {"route2_floor1", 1, 0, 7}, {"route2_floor2", 1, 1, 7}, {"route2_floor3", 1, 2, 7}, {"route2_floor4", 1, 3, 7}, {"route2_floor5", 1, 4, 7},
    {"route3_floor1", 2, 0, 7}, {"route3_floor2", 2, 1, 7}, {"route3_floor3", 2, 2, 7}, {"route3_floor4", 2, 3, 7}, {"route3_floor5", 2, 4, 7},
    {"route4_floor1", 3, 0, 7}, {"route4_floor2", 3, 1, 7}, {"route4_floor3", 3, 2, 7}, {"route4_floor4", 3, 3, 7}, {"route4_floor5", 3, 4, 7},
    {"route5_floor1", 4, 0, 7}, {"route5_floor2", 4, 1, 7}, {"route5_floor3", 4, 2, 7}, {"route5_floor4", 4, 3, 7}, {"route5_floor5", 4, 4, 7},
    {"route6_floor1", 5, 0, 7}, {"route6_floor2", 5, 1, 7}, {"route6_floor3", 5, 2, 7}, {"route6_floor4", 5, 3, 7}, {"route6_floor5", 5, 4, 7},
};

constexpr std::uint64_t kFrameLimit = 6000;
constexpr std::uint32_t kDrawEvery = 60;
constexpr std::uint32_t kNextFloorFlag = 0x04;

struct FloorFigures {
    double frameMedianUs = -1, frameWorstUs = -1;
    double turnMedianUs = -1, turnWorstUs = -1;
    double frames = 0, turns = 0;
    bool reached = false, ended = false;
    bool wholeTurns = true; ///< false: the turns counted include the first and the last
    std::int32_t worstFrameTurn = -1;
};

double ThreadMicroseconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) * 1e6 + double(now.tv_nsec) / 1e3;
}

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// Plays the floor in this process (the engine runs once per process) from `folder`.
FloorFigures PlayFloor(const FloorRow& row, const std::filesystem::path& folder)
{
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    std::filesystem::current_path(folder);
    ::setenv("XDG_RUNTIME_DIR", folder.c_str(), 1); // the instance lock lies in the run's folder
    InstallItemLibrary();
    GameRunOptions options = bench::ProgramOptions(folder);
    options.seed = row.seed;
    HeadlessRunRequest request =
        test::LockStepRunFrom(options, GameRunOptions::StartFloor{row.dungeon, row.floor}, kDrawEvery, kFrameLimit);

    FloorFigures figures;
    ScriptedPlayer player;
    std::vector<int> next;
    std::vector<double> frames;                   // the play's frames not drawn
    std::vector<double> turnSpent, turnFrames, turnDrawn; // per turn: CPU, frames not drawn, drawn
    std::int32_t lastTurn = -1;
    double lastEnd = 0;
    request.keysOfFrame = [&](std::uint64_t) { return next; };
    request.frameHook = [&](CGameManager& game, std::uint64_t, bool drawn) {
        const double hookStart = ThreadMicroseconds();
        CDungeon* dungeon = test::RunOf(game);
        std::optional<DungeonFloorView> view;
        if (dungeon && dungeon->GetMap() && dungeon->GetTurns())
            view.emplace(*dungeon);
        const bool playing = view && view->InPlay() && !view->StoryShowing() && !figures.ended;
        if (playing) {
            figures.reached = true;
            CActor& leader = *dungeon->GetLeader();
            leader.status.maxHpBonus = 900;
            leader.status.SetHp(leader.status.GetMaxHp());
            const std::int32_t turn = dungeon->GetTurns()->GetTurnNumber();
            if (lastTurn >= 0) { // the frame that just ran belongs to the turn it began in
                if (!drawn)
                    frames.push_back(hookStart - lastEnd);
                if (!drawn && hookStart - lastEnd > figures.frameWorstUs) {
                    figures.frameWorstUs = hookStart - lastEnd;
                    figures.worstFrameTurn = turn;
                }
                turnSpent.back() += drawn ? 0 : hookStart - lastEnd;
                (drawn ? turnDrawn : turnFrames).back() += 1;
            }
            if (turn != lastTurn) {
                turnSpent.push_back(0), turnFrames.push_back(0), turnDrawn.push_back(0);
                lastTurn = turn;
            }
        }
        // The floor ends with the boss's defeat. A scene over the run (a story's) is not
        // measured; the frame limit ends a floor left some other way.
        if (figures.reached && !figures.ended && dungeon &&
            ((dungeon->GetGameFlags() & kNextFloorFlag) || dungeon->GetState() == CDungeon::kLeave)) {
            figures.ended = true;
            game.RequestClose();
        }
        next = player.NextKeys(view ? &*view : nullptr);
        lastEnd = ThreadMicroseconds();
    };
    RunHeadless(request);
    if (frames.empty())
        return figures;
    figures.frames = static_cast<double>(frames.size());
    figures.frameMedianUs = Median(frames);
    // The turns begun and finished while measured: the first and the last are cut, unless
    // that leaves none (a fight of one blow: the boss Yamame's).
    std::vector<double> turns;
    const std::size_t cut = turnSpent.size() > 2 ? 1 : 0;
    figures.wholeTurns = cut == 1;
    for (std::size_t i = cut; i + cut < turnSpent.size(); ++i)
        if (turnFrames[i] > 0)
            turns.push_back(turnSpent[i] * (turnFrames[i] + turnDrawn[i]) / turnFrames[i]);
    figures.turns = static_cast<double>(turns.size());
    if (!turns.empty()) {
        figures.turnMedianUs = Median(turns);
        figures.turnWorstUs = *std::max_element(turns.begin(), turns.end());
    }
    return figures;
}

} // namespace

int main(int argc, char** argv)
{
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    const auto folder = std::filesystem::temp_directory_path() / ("kavra-boss-floors-" + std::to_string(::getpid()));
    bool measured = true;
    for (const FloorRow& row : kFloors) {
        if (argc > 1 && std::find(argv + 1, argv + argc, std::string(row.name)) == argv + argc)
            continue;
        const FloorFigures figures = bench::MeasureInChild([&] { return PlayFloor(row, folder / row.name); }, FloorFigures{});
        const std::string name = std::string("real_run_") + row.name;
        if (figures.frameMedianUs < 0 || figures.turnMedianUs < 0) {
            bench::ReportMissing(name + "_cpu",
                                 !figures.reached ? "the floor was never played" : "no whole turn was played");
            measured = false;
            continue;
        }
        // One line per floor, each figure with its unit.
        std::printf("BENCH %s_cpu: frame median %.0f us, frame worst %.0f us (turn %d), turn median %.0f us, turn worst %.0f us "
                    "(%.0f turns%s, %.0f frames%s)\n",
                    name.c_str(), figures.frameMedianUs, figures.frameWorstUs, figures.worstFrameTurn, figures.turnMedianUs, figures.turnWorstUs,
                    figures.turns, figures.wholeTurns ? "" : " with the first and the last", figures.frames,
                    figures.ended ? "" : "; the floor had not ended at the frame limit");
        std::fflush(stdout);
    }
    std::filesystem::remove_all(folder);
    return measured ? 0 : 1;
}
