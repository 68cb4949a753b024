#pragma once
// The save slot operations of the game: save the whole game record, load it back, test for
// and delete the save file.

#include <cstdint>
#include <span>
#include <vector>

class Deserializer;
class GameProgressData;
class SaveFileWriter;
class SaveSlot;
class SerializeObject;
class Serializer;

/// What the player is told when the save cannot be read back (on the title, or when its floor
/// cannot be brought back); the file is then kept aside.
inline constexpr char kSaveUnreadableText[] = "セーブデータの読み込みに失敗しました。";

/// A partner on the current floor, whose friendship is stored in the progress record on saving.
struct SavedPartner
{
    int ActorType;
    std::int16_t Friendship;
};

/// What the slot operations need of the running game; the game manager provides it.
class ISaveGameHost
{
public:
    virtual ~ISaveGameHost() = default;
    virtual GameProgressData& Progress() = 0;
    /// The game's random generator; its low byte keys each save.
    virtual std::uint32_t NextRandom() = 0;
    /// What NextRandom would give next, the generator left where it is.
    virtual std::uint32_t PeekRandom() const = 0;
    /// The current floor map, the last record of the save; null when no dungeon runs.
    virtual const SerializeObject* FloorMap() const = 0;
    /// The partners on the current floor, at most two.
    virtual std::vector<SavedPartner> FloorPartners() const = 0;
};

/// Where a save's key comes from: a draw from the game's generator, as at a floor's start and
/// a suspend; or the number it would draw next, not drawn, for the save at a run's end, which
/// the game made no draw for before: every later draw, and so the game played from a seed,
/// stays as it was.
enum class SaveKey : std::uint8_t { Drawn, Peeked };

/// Installs the host that the operations without arguments use; null removes it.
void SetSaveGameHost(ISaveGameHost* host);

/// Saves the game into "000.sav". False without a host or a current floor map, or when the
/// file cannot be written; the previous save is then untouched. Runs on the save job's
/// worker thread while the game thread waits.
bool SaveGame(SaveKey key = SaveKey::Drawn);
/// Loads "000.sav" into the host's progress record and replaces the item managers; the play
/// time counted in this process is kept (the loaded figure never takes it back). False
/// when the file is missing, damaged or of a newer format; the progress record is then
/// unchanged and a damaged file is set aside (SaveSlot::SetAside) rather than lost.
bool LoadGame();
/// True when "000.sav" exists.
bool SaveFileExists();
/// Deletes "000.sav" if present.
void DeleteSaveFile();

/// SaveGame on a given host, slot and file writer.
bool SaveGame(ISaveGameHost& host, const SaveSlot& slot, SaveFileWriter& writer, SaveKey key = SaveKey::Drawn);
/// LoadGame into a given record from a given slot.
bool LoadGame(GameProgressData& progress, const SaveSlot& slot);
/// LoadGame from a save file already in memory; nothing is set aside.
bool LoadGameFromBytes(GameProgressData& progress, std::span<const std::uint8_t> file);

/// Appends the whole game record to `out`: the progress record, the run state, the floor
/// state, the storage and registry blocks (empty ones when a manager does not exist), the
/// floor map.
void WriteGameRecord(const GameProgressData& progress, const SerializeObject& floorMap,
                     Serializer& out);
