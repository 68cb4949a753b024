#pragma once
// Where the boss dungeon's halls lie, as the run options' start floor takes them: the
// dungeon's number and each hall's floor index (from 0). The floors between the halls are
// generated roads.

#include <cstdint>

namespace test::boss_dungeon {

inline constexpr std::int32_t kDungeon = 6;
inline constexpr std::int32_t kFloors = 14;
inline constexpr std::int32_t kTenshi = 2, kYamame = 4, kMiasma = 5, kGuard = 7, kKanako = 9, kCirno = 11,
                              kSuwako = 13;
/// Every hall, first to last.
inline constexpr std::int32_t kHalls[] = {kTenshi, kYamame, kMiasma, kGuard, kKanako, kCirno, kSuwako};

} // namespace test::boss_dungeon
