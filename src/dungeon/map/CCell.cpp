#include "dungeon/map/CCell.h"

#include "app/Deserializer.h"
#include "app/Serializer.h"

TerrainClass CCell::GetTerrainClass() const
{
    const bool sanctuary = (Flags & kSanctuary) != 0;
    switch (Type) {
    case Floor:
    case Corridor:
    case Entrance:
    case Door:
        if (sanctuary)
            return TerrainBlocked;
        if (Flags & kNextToWater)
            return TerrainFloorNextToWater;
        if (Flags & kNextToFire)
            return TerrainFloorNextToFire;
        return TerrainFloor;
    case Wall:
        return TerrainWall;
    case HardWall:
        return TerrainHardWall;
    case Impenetrable:
        return TerrainBlocked;
    case Water:
        return sanctuary ? TerrainBlocked : TerrainWater;
    case Fire:
        return sanctuary ? TerrainBlocked : TerrainFire;
    default:
        return TerrainNone;
    }
}

bool CCell::IsFloor() const
{
    return Type == Floor || Type == Corridor || Type == Entrance || Type == Door;
}

bool CCell::IsWall() const { return Type == Wall || Type == HardWall; }

void CCell::Save(Serializer& out) const
{
    out.WriteDword(static_cast<std::uint32_t>(X));
    out.WriteDword(static_cast<std::uint32_t>(Y));
    out.WriteDword(static_cast<std::uint32_t>(Room));
    out.WriteDword(static_cast<std::uint32_t>(Reserved));
    out.WriteDword(static_cast<std::uint32_t>(Type));
    out.WriteShort(static_cast<std::uint16_t>(TileIndex));
    out.WriteByte(Flags);
    out.WriteByte(Seen);
    out.WriteDword(Event ? 1u : 0u);
    if (Event)
        Event->Save(out);
}

void CCell::Load(Deserializer& in)
{
    X = in.ReadInt();
    Y = in.ReadInt();
    Room = in.ReadInt();
    Reserved = in.ReadInt();
    Type = static_cast<eCellType>(in.ReadInt());
    TileIndex = in.ReadShort();
    Flags = in.ReadByte();
    Seen = in.ReadByte();
    Event.reset();
    if (in.ReadInt() > 0) {
        if (in.Remaining() < EventRecord::kRecordBytes) {
            in.MarkFailed();
            return;
        }
        Event = std::make_unique<EventRecord>();
        Event->Load(in);
    }
}
