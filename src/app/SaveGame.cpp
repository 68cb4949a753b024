#include "app/SaveGame.h"

#include "app/CItemManager.h"
#include "app/GameProgressData.h"
#include "app/SaveFileCodec.h"
#include "app/SaveFileWriter.h"
#include "app/SaveSlot.h"
#include "app/SerializeObject.h"
#include "app/Serializer.h"
#include "app/ItemStorageBase.h"

#include <algorithm>
#include <atomic>

namespace {

struct FriendSlot
{
    int actorType;
    int friendType;
};

// The partners whose friendship the progress record keeps, by eFriendType.
constexpr FriendSlot kFriendSlots[] = {
    {58, 0}, // Suwako
    {18, 1}, // Kanako
    {45, 2}, // Reimu
    {30, 3}, // Riduzi
};

constexpr std::size_t kMaxPartners = 2;

std::atomic<ISaveGameHost*> g_host{nullptr};

void RecordPartnerFriendship(GameProgressData& progress, const std::vector<SavedPartner>& partners)
{
    for (std::size_t i = 0; i < partners.size() && i < kMaxPartners; ++i)
        for (const auto& slot : kFriendSlots)
            if (slot.actorType == partners[i].ActorType)
                progress.Friendship[slot.friendType] = partners[i].Friendship;
}

/// Replaces both item managers by new ones read from the record. The new registry keeps the
/// game's services the one it replaces was bound to: without them a resumed run would roll no
/// drop values and shuffle no unidentified names.
bool LoadItemManagers(Deserializer& in)
{
    const CItemManager* previous = GetDungeonItemManager();
    IGameServices* services = previous ? previous->GetBoundServices() : nullptr;
    DeleteStorageItemManager();
    DeleteDungeonItemManager();
    ItemStorageBase* storage = CreateStorageItemManager();
    CItemManager* registry = CreateDungeonItemManager();
    registry->BindServices(services);
    storage->Load(in);
    registry->Load(in);
    return !in.Failed();
}

/// Reads the records that follow the container read into the progress record's reader.
/// The record is changed only when every record read; the floor map stays unread.
bool ReadGameRecord(GameProgressData& progress)
{
    Deserializer& slotReader = progress.CurrentFloor.Reader;
    // A newer format would be read with the wrong layout.
    if (slotReader.Version > SaveFileCodec::kCurrentVersion) {
        slotReader.Clear();
        return false;
    }
    Deserializer in = std::move(slotReader);
    slotReader = Deserializer();

    GameProgressData staged = progress;
    staged.Deserialize(in);
    staged.RunState.Deserialize(in);
    staged.CurrentFloor.Deserialize(in);
    if (in.Failed())
        return false;
    // Older files hold no item managers: their storage was read inside the progress record.
    if (in.Version > GameProgressData::kLastVersionWithLegacyStorage && !LoadItemManagers(in))
        return false;

    staged.CurrentFloor.Reader = std::move(in);
    progress = std::move(staged);
    return true;
}

} // namespace

void SetSaveGameHost(ISaveGameHost* host)
{
    g_host = host;
}

void WriteGameRecord(const GameProgressData& progress, const SerializeObject& floorMap,
                     Serializer& out)
{
    progress.Serialize(out);
    progress.RunState.Serialize(out);
    progress.CurrentFloor.Serialize(out);
    if (const auto* storage = GetStorageItemManager())
        storage->Save(out);
    else
        ItemStorageBase().Save(out);
    if (const auto* registry = GetDungeonItemManager())
        registry->Save(out);
    else
        CItemManager().Save(out);
    floorMap.Save(out);
}

bool SaveGame(ISaveGameHost& host, const SaveSlot& slot, SaveFileWriter& writer, SaveKey key)
{
    const SerializeObject* floorMap = host.FloorMap();
    if (!floorMap)
        return false;
    GameProgressData& progress = host.Progress();
    RecordPartnerFriendship(progress, host.FloorPartners());
    Serializer out([&host, key] { return key == SaveKey::Drawn ? host.NextRandom() : host.PeekRandom(); });
    WriteGameRecord(progress, *floorMap, out);
    return out.WriteFile(slot.FileName(), writer);
}

bool LoadGame(GameProgressData& progress, const SaveSlot& slot)
{
    if (progress.CurrentFloor.Reader.ReadFile(slot.FileName()) && ReadGameRecord(progress))
        return true;
    slot.SetAside();
    return false;
}

bool LoadGameFromBytes(GameProgressData& progress, std::span<const std::uint8_t> file)
{
    return progress.CurrentFloor.Reader.ReadFileBytes(file) && ReadGameRecord(progress);
}

bool SaveGame(SaveKey key)
{
    ISaveGameHost* host = g_host;
    SaveFileWriter writer;
    return host && SaveGame(*host, SaveSlot(), writer, key);
}

bool LoadGame()
{
    ISaveGameHost* host = g_host;
    if (!host)
        return false;
    GameProgressData& progress = host->Progress();
    // The running game's record is never behind the file it wrote: the time counted since
    // the save (every frame, the title's and the pocketbook's too) stays when it is read back.
    const double counted = progress.PlayTime;
    if (!LoadGame(progress, SaveSlot()))
        return false;
    progress.PlayTime = std::max(progress.PlayTime, counted);
    return true;
}

bool SaveFileExists()
{
    return SaveSlot().Exists();
}

void DeleteSaveFile()
{
    SaveSlot().Delete();
}
