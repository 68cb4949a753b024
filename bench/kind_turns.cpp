// The turn loop headless with the characters' own behaviours: a 127 x 127 generated floor
// with the leader, two partners and 150 enemies at the third rank, one of every character
// kind in turn (a kind that cannot stand in a room, such as the water-bound, is skipped; the
// rig's first kind has a short test status without that rank and is left out),
// against the same floor of the default kind only. The party wanders on scripted controllers
// (kept alive); the enemies choose and use their own attacks. Reports the CPU time of one
// turn and the ratio of every kind to the default kind.

#include "app/eActorType.h"
#include "support/BenchReport.h"
#include "support/RigTurns.h"

#include <vector>

namespace {

constexpr std::int32_t kEnemies = 150;
constexpr std::int32_t kTurns = 100;
constexpr std::int32_t kRank = 2; // Rank03: most kinds' own attacks are chosen from there on

// Microseconds of CPU per turn with the enemies taking the kinds in turn; negative when the
// floor failed or the run ended.
double MeasureTurns(const std::vector<std::int32_t>& kinds)
{
    TurnRig rig(true);
    rig.map.SetDark(true);
    if (!rig.GenerateFloor(127, 127, 1, 2, 0))
        return -1;
    for (std::int32_t i = 0; i < kEnemies; ++i) {
        CActor* enemy = rig.objects.CreateActor(1, kRank, kActorEnemy, kinds[static_cast<std::size_t>(i) % kinds.size()], 0, false);
        GridPoint at;
        if (!enemy)
            continue;
        if (!rig.map.FindRandomRoomPosition(at, enemy, 0)) {
            rig.objects.Retire(enemy);
            continue;
        }
        rig.map.PutObject(at.x, at.y, enemy);
    }
    rig.WanderKeptAlive();
    return bench::CpuPerTurn(rig, kTurns);
}

} // namespace

int main()
{
    std::vector<std::int32_t> everyKind;
    for (std::int32_t kind = TurnRig::kDefaultKind + 1; kind < static_cast<std::int32_t>(eActorType::MaxActor); ++kind)
        everyKind.push_back(kind);
    const double every = MeasureTurns(everyKind);
    const double sanae = MeasureTurns({static_cast<std::int32_t>(eActorType::Sanae)});
    if (every < 0 || sanae < 0)
        return 1;
    bench::Report("kind_turns_every_kind", every, "us/turn");
    bench::Report("kind_turns_default_kind", sanae, "us/turn");
    bench::ReportRatio("kind_turns_every_kind_to_default", every / sanae);
    return 0;
}
