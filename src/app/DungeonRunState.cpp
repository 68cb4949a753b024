/*
 * Resets the run's values and moves them to and from a byte stream. The stream carries no field
 * names, so Serialize and Deserialize must handle the same fields in the same order and width.
 */
#include "app/DungeonRunState.h"

#include "app/Deserializer.h"
#include "app/Serializer.h"

#include <cstring>

void DungeonRunState::Reset()
{
    DungeonId = 0;
    FloorIndex = 0;
    Time = 0.0;
    Turns = 0;
    EnemiesDefeated = 0;
    RunWord = -1;
    RunShorts[0] = RunShorts[1] = kRunShortStart;
    std::memset(RunBytes, 0, sizeof RunBytes);
}

void DungeonRunState::Serialize(Serializer& out) const
{
    // The widths add up to kStreamSize: 4 + 4 + 8 + 4 + 4 + 4 + 2 * 2 + 1024 = 1056.
    out.WriteDword(DungeonId);
    out.WriteDword(FloorIndex);
    out.WritePoint(Time);
    out.WriteDword(Turns);
    out.WriteDword(EnemiesDefeated);
    out.WriteDword(RunWord);
    out.WriteShortArray(RunShorts, 2);
    out.WriteByteArray(RunBytes, sizeof RunBytes);
}

void DungeonRunState::Deserialize(Deserializer& in)
{
    DungeonId = in.ReadInt();
    FloorIndex = in.ReadInt();
    Time = in.ReadPoint();
    Turns = in.ReadInt();
    EnemiesDefeated = in.ReadInt();
    RunWord = in.ReadInt();
    in.ReadShortArray(RunShorts, 2);
    in.ReadByteArray(RunBytes, sizeof RunBytes);
}
