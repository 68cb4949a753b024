// The turn loop headless: a 127 x 127 generated floor (the largest) with the leader, two
// partners and 1,000 enemies, then with 30. The party wanders on scripted controllers (kept
// alive, the leader beyond harm); the enemies run on their own controllers and behaviours, and again as scripted
// wanderers, which leaves the turn loop's own share. Reports the CPU time of one turn (its
// frames of turn loop, object updates and concurrent actions). Given a figure's name, it
// measures that one alone (for a profiler) and prints what its turns came to (a hash of the
// actors and the generator after them) to the error stream, so that a change can be checked to
// make the turns cheaper, not different.

#include "support/BenchReport.h"
#include "support/RigTurns.h"
#include "support/TurnOutcome.h"

#include <cstdio>
#include <string>

namespace {

// Microseconds of CPU per turn over `turns` turns; a negative figure when the floor failed.
double MeasureTurns(std::int32_t enemies, std::int32_t turns, bool realEnemies, bool printOutcome, double* worstFrame)
{
    TurnRig rig(realEnemies);
    rig.map.SetDark(true);
    if (!rig.GenerateFloor(127, 127, 1, 2, enemies))
        return -1;
    bench::KeepLeaderStanding(rig);
    rig.WanderKeptAlive();
    const double perTurn = bench::CpuPerTurn(rig, turns, worstFrame);
    if (printOutcome) {
        std::fprintf(stderr, "turn_resolution outcome %016llx, %.1f frames a turn\n",
                     static_cast<unsigned long long>(bench::TurnOutcome(rig)),
                     static_cast<double>(rig.frames) / rig.turns.GetTurnNumber());
        // The same turns with their moves chosen in more or fewer frames agree here.
        std::fprintf(stderr, "turn_resolution outcome once the next moves are chosen %016llx\n",
                     static_cast<unsigned long long>(bench::OutcomeOnceMovesChosen(rig)));
    }
    return perTurn;
}

} // namespace

int main(int argc, char** argv)
{
    struct Run {
        std::int32_t enemies;
        std::int32_t turns;
        bool realEnemies;
    };
    for (const Run& run : {Run{1000, 50, true}, Run{30, 1000, true}, Run{1000, 200, false}, Run{30, 2000, false}}) {
        const std::string name =
            "turn_resolution_" + std::to_string(run.enemies) + (run.realEnemies ? "_enemies" : "_wanderers");
        if (argc > 1 && name != argv[1])
            continue;
        // The crowd's turn spreads its choices over frames: its dearest frame is what a player
        // would see of it.
        double worstFrame = 0;
        const bool crowd = run.enemies == 1000 && run.realEnemies;
        const double perTurn = MeasureTurns(run.enemies, run.turns, run.realEnemies, argc > 1, crowd ? &worstFrame : nullptr);
        if (perTurn < 0)
            return 1;
        bench::Report(name, perTurn, "us/turn");
        if (crowd)
            bench::Report(name + "_frame_worst", worstFrame, "us");
    }
    return 0;
}
