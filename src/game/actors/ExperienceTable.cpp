/*
 * Converts between levels and experience totals through one table of 99 thresholds, one lookup for
 * each direction.
 */
#include "game/actors/ExperienceTable.h"

#include <algorithm>
#include <array>

namespace ExperienceTable {
namespace {

// Must stay in ascending order, since LevelForExperience searches it by halves.
constexpr std::array<std::int32_t, kMaxLevel> kThresholds = {
    0,       4,       12,      24,      52,      63,      91,      127,     173,     231,     305,     395,
    505,     645,     830,     1080,    1410,    1830,    2350,    3000,    3800,    4750,    5850,    7150,
    8650,    10400,   12400,   14700,   17300,   20300,   23750,   27700,   32200,   37400,   43300,   50100,
    57800,   66500,   76500,   86500,   98500,   110500,  124500,  138500,  153500,  169500,  185500,  201500,
    219500,  239500,  259500,  280000,  301000,  322500,  344500,  367000,  390000,  413500,  437500,  462000,
    487000,  512500,  538500,  565000,  592000,  619500,  647500,  676000,  705000,  734500,  764500,  795000,
    826000,  857500,  889500,  922000,  955000,  988500,  1022500, 1057000, 1092000, 1127500, 1163500, 1200000,
    1237000, 1274500, 1312500, 1351000, 1390000, 1430000, 1472000, 1517000, 1566000, 1620000, 1680000, 1747000,
    1822000, 1906000, 2000000,
};

} // namespace

std::int32_t ExperienceForLevel(std::int32_t level)
{
    // Level 3 reads entry 2, which is 12; level 0 is raised to 1 and gives 0.
    return kThresholds[static_cast<std::size_t>(std::clamp(level, 1, kMaxLevel) - 1)];
}

std::int32_t LevelForExperience(std::int64_t experience)
{
    // Finds the first threshold above the total, so its index is the level: 12 stops at the entry
    // 24, index 3, while 11 stops at 12, index 2. A negative total gives index 0, hence the floor
    // of 1.
    const auto above = std::upper_bound(kThresholds.begin(), kThresholds.end(), experience);
    return std::max<std::int32_t>(1, static_cast<std::int32_t>(above - kThresholds.begin()));
}

} // namespace ExperienceTable
