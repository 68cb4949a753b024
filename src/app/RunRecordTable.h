#pragma once
// The best five runs of each dungeon and the deepest floor reached there, kept in the
// progress record.

#include <cstdint>

class GameProgressData;
struct RunRecord;

class RunRecordTable {
public:
    /// Every record empty, every best floor -1.
    static void Reset(GameProgressData& progress);
    /// Files the record among the five of its dungeon, before the first whose score is not
    /// higher (so before older records of the same score); the fifth drops out. A record
    /// scoring below all five, or of a dungeon outside 0..12, changes nothing; otherwise the
    /// dungeon's best floor rises to the record's floor.
    static void Insert(GameProgressData& progress, const RunRecord& record);
};
