/*
 * Keeps each dungeon's records sorted by falling score, relying on emptied records scoring 0 so
 * that free places sit at the end and are taken like beaten ones.
 */
#include "app/RunRecordTable.h"

#include "app/GameProgressData.h"
#include "app/RunRecord.h"

#include <algorithm>
#include <iterator>

void RunRecordTable::Reset(GameProgressData& progress)
{
    for (auto& dungeon : progress.RunRecords)
        for (auto& record : dungeon)
            RunRecord::Reset(record);
    std::fill(std::begin(progress.BestFloors), std::end(progress.BestFloors), -1);
}

void RunRecordTable::Insert(GameProgressData& progress, const RunRecord& record)
{
    if (record.DungeonId < 0 || record.DungeonId >= static_cast<std::int32_t>(GameProgressData::kDungeonCount))
        return;
    const auto dungeon = static_cast<std::size_t>(record.DungeonId);
    RunRecord(&records)[GameProgressData::kRecordsPerDungeon] = progress.RunRecords[dungeon];
    // With 900, 700, 500, 300, 100 filed, a new 500 takes the third place and the 100 drops out.
    const auto place = std::find_if(std::begin(records), std::end(records),
                                    [&](const RunRecord& filed) { return filed.Score <= record.Score; });
    if (place == std::end(records))
        return;
    // Shifts from the back because source and destination overlap.
    std::move_backward(place, std::end(records) - 1, std::end(records));
    *place = record;
    if (record.Floor > progress.BestFloors[dungeon])
        progress.BestFloors[dungeon] = record.Floor;
}
