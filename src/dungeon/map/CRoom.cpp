/*
 * Writes and reads one room's record: its kind, its bounds and two lists of points, each list
 * preceded by its length. The fields carry no tags, so Save and Load must keep exactly the same
 * order and widths.
 */
#include "dungeon/map/CRoom.h"

#include "app/Deserializer.h"
#include "app/Serializer.h"

namespace {

// Stream size of one point, given to ReadCount along with the list length it reads.
constexpr std::size_t kPointBytes = 8;

void SavePoints(Serializer& out, const std::vector<GridPoint>& points)
{
    out.WriteDword(static_cast<std::uint32_t>(points.size()));
    for (const GridPoint& point : points)
        out.WritePoint(point.x, point.y);
}

void LoadPoints(Deserializer& in, std::vector<GridPoint>& points)
{
    points.assign(in.ReadCount(kPointBytes), GridPoint{});
    for (GridPoint& point : points)
        in.ReadPoint(point.x, point.y);
}

} // namespace

void CRoom::Save(Serializer& out) const
{
    out.WriteDword(static_cast<std::uint32_t>(Kind));
    out.WriteShort(static_cast<std::uint16_t>(X0));
    out.WriteShort(static_cast<std::uint16_t>(X1));
    out.WriteShort(static_cast<std::uint16_t>(Y0));
    out.WriteShort(static_cast<std::uint16_t>(Y1));
    SavePoints(out, Entrances);
    SavePoints(out, Doors);
}

void CRoom::Load(Deserializer& in)
{
    Kind = static_cast<eRoomType>(in.ReadInt());
    // Both X bounds come before the Y bounds, as in Save.
    X0 = in.ReadShort();
    X1 = in.ReadShort();
    Y0 = in.ReadShort();
    Y1 = in.ReadShort();
    LoadPoints(in, Entrances);
    LoadPoints(in, Doors);
}
