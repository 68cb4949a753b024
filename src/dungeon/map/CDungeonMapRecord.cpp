// The floor map record: cells, layers, rooms, the object lists, the occupants of every cell,
// the party and the handle lists.

#include "dungeon/map/CDungeonMap.h"

#include "app/Deserializer.h"
#include "app/GameProgressData.h"
#include "app/Serializer.h"
#include "dungeon/map/IFloorMapHost.h"
#include "game/objects/IGameObj.h"

#include <algorithm>
#include <utility>

namespace {

// Writes the floor map to a stream and rebuilds it from one. Save and Load walk the same sequence,
// so a change to the order or width of a field on one side needs the same change on the other.
// Objects are stored as ids, which is why the host's objects are loaded before the occupants,
// leader and partners are looked up. A failed stream makes Load return early at its checkpoints,
// and the stream's version selects how partners are found and whether legacy floor items are read.
constexpr std::int32_t kNoId = -1;
constexpr std::int32_t kFriendCategory = 1;
constexpr std::size_t kIdBytes = 4;
// Kind, four bounds and two empty point lists.
constexpr std::size_t kMinRoomBytes = 4 + 4 * 2 + 4 + 4;
// One id for each object kind, so this is the exact size of one cell's share of the occupant block
// that LoadOccupants measures.
constexpr std::size_t kOccupantBytesPerCell = kObjectKindCount * kIdBytes;

// The partners whose friendship the progress record keeps: actor type and eFriendType.
constexpr std::pair<std::int32_t, std::size_t> kFriendTypes[] = {{58, 0}, {18, 1}, {45, 2}, {30, 3}};

// A null object is stored as -1; the loaders take a negative id as "no object" and skip the
// lookup.
void WriteId(Serializer& out, const IGameObj* object)
{
    out.WriteDword(static_cast<std::uint32_t>(object ? object->GetId() : kNoId));
}

void WriteIds(Serializer& out, const std::vector<std::int32_t>& ids)
{
    out.WriteDword(static_cast<std::uint32_t>(ids.size()));
    for (std::int32_t id : ids)
        out.WriteDword(static_cast<std::uint32_t>(id));
}

void ReadIds(Deserializer& in, std::vector<std::int32_t>& ids)
{
    ids.assign(in.ReadCount(kIdBytes), 0);
    for (std::int32_t& id : ids)
        id = in.ReadInt();
}

} // namespace

void CDungeonMap::Save(Serializer& out) const
{
    // No cell count is written, so Load can only read into a map whose grid has already been built
    // with the same number of cells.
    for (const auto& cell : Cells)
        cell->Save(out);
    out.WriteDword(static_cast<std::uint32_t>(Layers.size()));
    for (const auto& layer : Layers)
        layer->Save(out);
    out.WriteDword(static_cast<std::uint32_t>(Rooms.size()));
    for (const auto& room : Rooms)
        room->Save(out);
    host_.SaveObjects(out);
    // Occupants follow the objects rather than going out with their cells, because their ids can
    // be resolved only once the objects exist again.
    for (const auto& cell : Cells) {
        for (const IGameObj* occupant : cell->Occupants)
            WriteId(out, occupant);
    }
    WriteId(out, Leader);
    out.WriteDword(static_cast<std::uint32_t>(PartnerCount));
    for (std::int32_t i = 0; i < PartnerCount; ++i)
        WriteId(out, Partners[static_cast<std::size_t>(i)]);
    WriteIds(out, NpcHandles);
    WriteIds(out, BossHandles);
}

void CDungeonMap::Load(Deserializer& in)
{
    // The party is emptied first because LoadParty appends at PartnerCount and expects it to start
    // at zero.
    Leader = nullptr;
    Partners.fill(nullptr);
    PartnerCount = 0;
    for (const auto& cell : Cells) {
        // The expected coordinates are kept aside because the cell's own Load may overwrite X and
        // Y; the comparison below relies on them.
        const std::int32_t x = cell->X;
        const std::int32_t y = cell->Y;
        cell->Occupants.fill(nullptr);
        cell->Load(in);
        // A record of another grid (or a damaged one) would move cells away from their place.
        if (!in.Failed() && (cell->X != x || cell->Y != y))
            in.MarkFailed();
        if (in.Failed())
            return;
    }

    Layers.clear();
    const std::uint32_t layerCount = in.ReadCount(1);
    for (std::uint32_t i = 0; i < layerCount && !in.Failed(); ++i) {
        std::unique_ptr<IMapLayer> layer = host_.CreateLayer();
        if (!layer) {
            in.MarkFailed();
            break;
        }
        layer->Load(in);
        Layers.push_back(std::move(layer));
    }

    Rooms.clear();
    // The argument is the smallest size a room record can have: 4 + 8 + 4 + 4 = 20 bytes.
    const std::uint32_t roomCount = in.ReadCount(kMinRoomBytes);
    for (std::uint32_t i = 0; i < roomCount && !in.Failed(); ++i) {
        auto room = std::make_unique<CRoom>();
        room->Load(in);
        Rooms.push_back(std::move(room));
    }
    if (in.Failed())
        return;

    host_.LoadObjects(in);
    if (in.Failed())
        return;
    LoadOccupants(in);
    if (in.Failed())
        return;
    LoadParty(in);
    ReadIds(in, NpcHandles);
    ReadIds(in, BossHandles);
    if (in.Failed())
        return;
    // Runs last, when the rooms, objects, occupants and party are already in place.
    if (in.Version <= kLastVersionWithLegacyItems)
        host_.LoadLegacyFloorItems(in);
}

void CDungeonMap::LoadOccupants(Deserializer& in)
{
    // Checks the whole block before any slot is touched. Dividing the remaining bytes avoids a
    // product that could overflow: with 100 cells, a quotient of 99 fails and 100 passes.
    if (in.Remaining() / kOccupantBytesPerCell < Cells.size()) {
        in.MarkFailed();
        return;
    }
    for (const auto& cell : Cells) {
        for (IGameObj*& slot : cell->Occupants) {
            const std::int32_t id = in.ReadInt();
            // An id the host cannot find leaves whatever FindObject returns for it; a negative id
            // gives an empty slot without asking.
            slot = id >= 0 ? host_.FindObject(id) : nullptr;
        }
    }
}

void CDungeonMap::LoadParty(Deserializer& in)
{
    const std::int32_t leaderId = in.ReadInt();
    Leader = leaderId >= 0 ? host_.FindObject(leaderId) : nullptr;
    const std::vector<IGameObj*> actors = host_.Actors();
    // Each actor is given the leader just read, even when that is null, so none keeps an earlier
    // reference.
    for (IGameObj* actor : actors)
        host_.SetLeaderReference(actor, Leader);

    if (in.Version > kLastVersionWithoutPartnerIds) {
        const std::uint32_t count = in.ReadCount(kIdBytes);
        // Tested before the loop, since each id may fill one slot of the fixed Partners array.
        if (count > kMaxPartners) {
            in.MarkFailed();
            return;
        }
        for (std::uint32_t i = 0; i < count; ++i) {
            const std::int32_t id = in.ReadInt();
            IGameObj* partner = id >= 0 ? host_.FindObject(id) : nullptr;
            // Partners that no longer resolve are skipped without leaving a gap: ids 7, -1, 9 with
            // both objects found give two partners in slots 0 and 1.
            if (partner)
                Partners[static_cast<std::size_t>(PartnerCount++)] = partner;
        }
    } else {
        // Older records hold no partner ids, so friends are picked from the actor list in its
        // order until the array is full.
        for (IGameObj* actor : actors) {
            if (static_cast<std::size_t>(PartnerCount) < kMaxPartners && host_.ActorCategory(actor) == kFriendCategory)
                Partners[static_cast<std::size_t>(PartnerCount++)] = actor;
        }
    }
    CapPartnerFriendship();
}

// Sets the friendship of each partner listed in kFriendTypes from the progress record; other
// partners keep what they have. Needs Partners and PartnerCount to be final, hence its place at
// the end of LoadParty.
void CDungeonMap::CapPartnerFriendship()
{
    const GameProgressData& progress = host_.Progress();
    for (std::int32_t i = 0; i < PartnerCount; ++i) {
        IGameObj* partner = Partners[static_cast<std::size_t>(i)];
        const std::int32_t type = host_.ActorType(partner);
        for (const auto& [actorType, friendType] : kFriendTypes) {
            if (actorType != type)
                continue;
            // The lower bound is applied first, then the partner's maximum: with a maximum of 100,
            // a stored 120 becomes 100 and a stored -5 becomes 0.
            const std::int32_t kept = std::max<std::int32_t>(progress.Friendship[friendType], 0);
            host_.SetFriendship(partner, std::min(host_.FriendshipMaximum(partner), kept));
        }
    }
}
