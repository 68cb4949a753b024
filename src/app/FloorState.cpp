/*
 * Resets the floor and moves it to and from a stream in one fixed field order. NextObjectId is
 * saved although Reset leaves it alone; Reader is cleared by Reset but is no part of the record.
 */
#include "app/FloorState.h"

#include "app/Serializer.h"

#include <cstring>

void FloorState::Reset()
{
    BgmId = -1;
    FloorTurn = 0;
    FloorFlags = 0;
    BgmOverride = -1;
    ShopDebt = 0;
    Counters[0] = Counters[1] = 0;
    std::memset(FloorBytes, 0, sizeof FloorBytes);
    Reader.Clear();
}

void FloorState::Serialize(Serializer& out) const
{
    // 4 + 4 + 4 + 2 + 2 + 4 + 2 + 1022 = 1044 bytes, kStreamSize.
    out.WriteDword(NextObjectId);
    out.WriteDword(BgmId);
    out.WriteDword(FloorTurn);
    out.WriteShort(FloorFlags);
    out.WriteShort(BgmOverride);
    out.WriteDword(ShopDebt);
    out.WriteByteArray(Counters, sizeof Counters);
    out.WriteByteArray(FloorBytes, sizeof FloorBytes);
}

void FloorState::Deserialize(Deserializer& in)
{
    NextObjectId = in.ReadDword();
    BgmId = in.ReadInt();
    FloorTurn = in.ReadInt();
    FloorFlags = static_cast<std::uint16_t>(in.ReadShort());
    BgmOverride = in.ReadShort();
    ShopDebt = in.ReadInt();
    in.ReadByteArray(Counters, sizeof Counters);
    in.ReadByteArray(FloorBytes, sizeof FloorBytes);
}
