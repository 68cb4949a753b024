/*
 * Writes and reads the saved part of a cell in one fixed field order, which Save and Load must
 * share. Occupants, neighbours and the search fields are not in the record, so Load leaves them as
 * they were.
 */
#include "dungeon/map/CCell.h"

#include "app/Deserializer.h"
#include "app/Serializer.h"

bool CCell::IsWall() const { return Type == eCellType::Wall || Type == eCellType::HardWall; }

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
        // A marker with too few bytes behind it marks the stream as failed and leaves Event null,
        // as the reset above has already dropped the old one.
        if (in.Remaining() < EventRecord::kRecordBytes) {
            in.MarkFailed();
            return;
        }
        Event = std::make_unique<EventRecord>();
        Event->Load(in);
    }
}
