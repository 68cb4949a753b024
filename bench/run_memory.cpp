// Memory over run after run in one process, as a player plays run after run without closing
// the game: the real program started straight on one floor after another (halls of the
// showcase, the first floor of each later route, the boss halls), each headless in lock step
// and played by the scripted player for a while, the leader kept whole. Reports the process's
// resident memory as the first run's floor comes into play, as the last one's does, and the
// most any run's floor came into play with: what the runs before used and freed must come back
// to the system, not pile up from run to run.

#include "support/BenchReport.h"
#include "support/ProgramOptions.h"

#include "app/CGameManager.h"
#include "app/GameRunOptions.h"
#include "app/HeadlessRun.h"
#include "dungeon/run/CDungeon.h"
#include "dungeon/run/DungeonFloorView.h"
#include "game/actors/CActor.h"
#include "items/ItemLibrary.h"
#include "support/BossDungeonFloors.h"
#include "support/ProgramRun.h"
#include "support/ResidentMemory.h"
#include "support/ScriptedPlayer.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

namespace bd = test::boss_dungeon;
constexpr std::int32_t kShowcase = 10;
// The floors played one after another ({dungeon, floor from 0}): the showcase's halls hold
// every character kind, the heaviest runs of the game in memory.
constexpr GameRunOptions::StartFloor kRuns[] = {
    {kShowcase, 0}, {kShowcase, 1}, {kShowcase, 2}, {kShowcase, 3}, {1, 0}, {2, 0}, {3, 0}, {4, 0}, {5, 0},
    {bd::kDungeon, bd::kTenshi}, {bd::kDungeon, bd::kGuard}, {bd::kDungeon, bd::kKanako}, {bd::kDungeon, bd::kCirno},
    {bd::kDungeon, bd::kSuwako}, {kShowcase, 0}, {kShowcase, 1},
};
constexpr std::uint64_t kFramesARun = 2400;
constexpr std::uint32_t kSeed = 7;

// Plays one run from `folder`; the resident megabytes as its floor came into play (0: never).
double PlayRun(const GameRunOptions::StartFloor& start, const std::filesystem::path& folder)
{
    GameRunOptions options = bench::ProgramOptions(folder);
    options.seed = kSeed;
    HeadlessRunRequest request = test::LockStepRunFrom(options, start, 60, kFramesARun);
    ScriptedPlayer player;
    std::vector<int> next;
    double atStart = 0;
    request.keysOfFrame = [&](std::uint64_t) { return next; };
    request.frameHook = [&](CGameManager& game, std::uint64_t, bool) {
        CDungeon* dungeon = test::RunOf(game);
        std::optional<DungeonFloorView> view;
        if (dungeon && dungeon->GetMap() && dungeon->GetTurns())
            view.emplace(*dungeon);
        if (view && view->InPlay() && dungeon->GetLeader()) {
            if (atStart == 0)
                atStart = test::ResidentMegabytes();
            CActor& leader = *dungeon->GetLeader();
            leader.status.maxHpBonus = 900;
            leader.status.SetHp(leader.status.GetMaxHp());
        }
        next = player.NextKeys(view ? &*view : nullptr);
    };
    RunHeadless(request);
    return atStart;
}

} // namespace

int main()
{
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    const auto folder = std::filesystem::temp_directory_path() / ("kavra-run-memory-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    std::filesystem::current_path(folder);
    ::setenv("XDG_RUNTIME_DIR", folder.c_str(), 1); // the instance lock lies in the runs' folder
    InstallItemLibrary();
    std::vector<double> starts;
    for (const GameRunOptions::StartFloor& start : kRuns) {
        const double resident = PlayRun(start, folder);
        std::printf("run %zu (dungeon %d floor %d): %.0f MB resident as its floor came into play\n", starts.size() + 1,
                    start.dungeon, start.floor + 1, resident);
        std::fflush(stdout);
        starts.push_back(resident);
    }
    std::filesystem::remove_all(folder);
    if (std::find(starts.begin(), starts.end(), 0.0) != starts.end()) {
        bench::ReportMissing("run_memory_resident", "a run's floor never came into play");
        return 1;
    }
    bench::Report("run_memory_resident_first_run", starts.front(), "MB");
    bench::Report("run_memory_resident_after_" + std::to_string(starts.size() - 1) + "_runs", starts.back(), "MB");
    bench::Report("run_memory_resident_most", *std::max_element(starts.begin(), starts.end()), "MB");
    return 0;
}
