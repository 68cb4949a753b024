// The turn loop headless: a 127 x 127 generated floor (the largest) with the leader, two
// partners and 1,000 enemies, then with 30. The party wanders on scripted controllers (kept
// alive); the enemies run on their own controllers and behaviours, and again as scripted
// wanderers, which leaves the turn loop's own share. Reports the CPU time of one turn (its
// frames of turn loop, object updates and concurrent actions). Then 300 enemies of every kind
// that has a behaviour of its own, against as many of the default kind (Sanae).

#include "game/actions/PlayerDashing.h"
#include "support/BenchReport.h"
#include "support/TurnRig.h"

#include <string>
#include <vector>

#include <time.h>

namespace {

double CpuMicroseconds()
{
    timespec now;
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return now.tv_sec * 1e6 + now.tv_nsec / 1e3;
}

// The kinds with a behaviour of their own.
const std::vector<std::int32_t> kBuiltKinds = {0,  10, 19, 20, 22, 26, 27, 28, 29, 30, 33, 36, 37, 38, 42, 43, 47,
                                               48, 49, 50, 51, 52, 53, 54, 55, 57, 58, 61, 63, 70, 71, 72, 83};

// Microseconds of CPU per turn over `turns` turns; a negative figure when the floor failed.
double MeasureTurns(std::int32_t enemies, std::int32_t turns, bool realEnemies,
                    const std::vector<std::int32_t>& kinds = {})
{
    TurnRig rig(realEnemies);
    rig.enemyKinds = kinds;
    rig.map.SetDark(true);
    if (!rig.GenerateFloor(127, 127, 1, 2, enemies))
        return -1;
    rig.WanderKeptAlive();
    PlayerDashing = true;
    // One turn to settle, then the measured ones.
    while (rig.turns.GetTurnNumber() < 1)
        rig.Frame(TurnRig::kDt);
    const double start = CpuMicroseconds();
    while (rig.turns.GetTurnNumber() < 1 + turns && rig.endings.empty())
        rig.Frame(TurnRig::kDt);
    const double spent = CpuMicroseconds() - start;
    PlayerDashing = false;
    return rig.endings.empty() ? spent / turns : -1;
}

} // namespace

int main()
{
    struct Run {
        std::int32_t enemies;
        std::int32_t turns;
        bool realEnemies;
    };
    for (const Run& run : {Run{1000, 50, true}, Run{30, 1000, true}, Run{1000, 200, false}, Run{30, 2000, false}}) {
        const double perTurn = MeasureTurns(run.enemies, run.turns, run.realEnemies);
        if (perTurn < 0)
            return 1;
        bench::Report("turn_resolution_" + std::to_string(run.enemies) + (run.realEnemies ? "_enemies" : "_wanderers"),
                      perTurn, "us/turn");
    }
    const double everyKind = MeasureTurns(300, 200, true, kBuiltKinds);
    const double allSanae = MeasureTurns(300, 200, true, {TurnRig::kSanae});
    if (everyKind < 0 || allSanae < 0)
        return 1;
    bench::Report("turn_resolution_300_every_built_kind", everyKind, "us/turn");
    bench::Report("turn_resolution_300_sanae_baseline", allSanae, "us/turn");
    bench::ReportRatio("turn_resolution_every_kind_vs_sanae", everyKind / allSanae);
    return 0;
}
