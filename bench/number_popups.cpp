// The number pop-ups over one actor struck faster than their rows clear: n hits in one frame
// (an actor hit every frame out of sight while the player dashes piles them up the same way).
// Reports the mean CPU time of one pop-up's Add over the n, for a few n: it should not grow
// with the backlog.

#include "game/actors/NumberPopups.h"
#include "support/BenchReport.h"
#include "support/CpuClock.h"

#include <string>

int main()
{
    for (const std::int32_t hits : {10, 300, 2000}) {
        NumberPopups popups;
        const double start = bench::CpuMicroseconds();
        for (std::int32_t value = 1; value <= hits; ++value)
            popups.Add(kPopupDamage, value, 0);
        const double perAdd = (bench::CpuMicroseconds() - start) / hits;
        bench::Report("number_popups_add_" + std::to_string(hits) + "_hits_at_once", perAdd, "us/add");
    }
    return 0;
}
