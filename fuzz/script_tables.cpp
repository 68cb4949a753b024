// Reads any bytes as a script pack of the game's content through the loader the game reads
// that pack with, chosen by the first byte: a dungeon's description and each of its floors
// (with every pick the floors make over them), the item description tables, the help pack, or
// each character's status in every category. The rest is the pack's Lua chunks, separated by
// zero bytes, packed as the script-pack tool packs them into a data archive of their own.
// Nothing may crash, leak or read out of bounds; scripts run under the game's own bounds.

#include "app/GameEnums.h"
#include "app/HelpFile.h"
#include "app/ItemDescTables.h"
#include "app/ScriptManager.h"
#include "dungeon/DungeonDescription.h"
#include "engine/file_archiver/KaArchiveManager.h"
#include "engine/random/KaXorshiftRandomGenerator.h"
#include "game/ScriptEnumTable.h"
#include "game/actors/ActorStatus.h"
#include "game/actors/StatusDefinition.h"
#include "game/objects/CGameObjManager.h"
#include "game/objects/FloatPoint.h"
#include "items/ItemDescTable.h"
#include "items/ItemLibrary.h"
#include "kfapack/KfaWriter.h"

#include <lua.hpp>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace {

using Kavra::FileArchiver::GetDataArchive;
using Kavra::Random::KaXorshiftRandomGenerator;

enum Reader { kDungeon, kItems, kHelp, kActors, kReaders };
constexpr const char* kPackNames[kReaders] = {"dungeon00.spk", "item_desc.spk", "help.spk", "actor.spk"};
constexpr std::int32_t kMaxFloors = 100;

std::vector<std::uint8_t> PackOfChunks(const std::uint8_t* data, std::size_t size)
{
    std::vector<kfapack::PackEntry> entries(1, {"0.lua", {}});
    for (std::size_t i = 0; i < size; ++i) {
        if (data[i] == 0)
            entries.push_back({std::to_string(entries.size()) + ".lua", {}});
        else
            entries.back().data.push_back(data[i]);
    }
    return kfapack::PackArchive(entries, {});
}

// The state start-up reads the item tables and the help pack in.
bool StartUpState(ScriptManager& scripts)
{
    if (!scripts.Init())
        return false;
    lua_pushcfunction(scripts.GetState(), luaopen_table);
    lua_call(scripts.GetState(), 0, 0);
    RegisterGameEnums(scripts.GetState());
    return true;
}

void ReadDungeon()
{
    ScriptManager scripts;
    if (!scripts.Init())
        return;
    ExportDungeonEnums(scripts.GetState());
    DungeonDescription description;
    if (!description.Load(scripts, 0))
        return;
    KaXorshiftRandomGenerator random;
    const std::int32_t floors = std::clamp(description.Dungeon.FloorCount, 1, kMaxFloors);
    for (std::int32_t floor = 0; floor < floors; ++floor) {
        if (!description.LoadFloor(floor))
            continue;
        description.ChooseGenerator(random);
        for (std::int32_t category = 0; category < std::int32_t(DungeonDescription::kDropCategories); ++category)
            description.GetDropCount(category, random);
        std::vector<const DropRow*> rows;
        for (std::int32_t landform = 0; landform < 24; ++landform)
            description.GetBasketRows(landform, rows);
        description.RollMonsterHouse(random);
        description.RollShop(random);
        description.RollTreasure(random);
        description.GetMonsterHouse(description.PickMonsterHouseIndex(random));
        description.PickShopRecord(random);
        description.PickTreasureRecord(random);
        description.CanHaveMonsterHouse();
    }
}

void ReadItems()
{
    ScriptManager scripts;
    if (StartUpState(scripts))
        RunItemDescPack(scripts.GetState());
    // The rank rows kept are what a kind's sprite is looked up in.
    for (std::int32_t kind = -1; kind <= kItemDescRecords[kWeaponChunk]; ++kind)
        for (std::int32_t rank = -1; rank <= 16; ++rank) {
            GetWeaponTexType(kind, rank);
            GetShieldTexType(kind, rank);
        }
    FreeItemDescTables();
}

void ReadHelp()
{
    ScriptManager scripts;
    Kavra::FileArchiver::KaArchiveManager pack;
    if (StartUpState(scripts))
        LoadHelpFile(pack, scripts);
}

void ReadActors()
{
    std::uint32_t ids = 0;
    CGameObjManager objects(ids);
    if (!objects.LoadResources(0, nullptr, {}))
        return;
    KaXorshiftRandomGenerator random;
    // A character's kind is a byte: its status script is one of the first 256 chunks.
    for (std::int32_t type = 0; type < 256 && objects.HasActorScript(type); ++type)
        for (std::int32_t category = kActorPlayer; category <= kActorEnemy; ++category)
            for (std::int32_t rank = 0; rank <= (category == kActorEnemy ? kBossRank : 0); ++rank) {
                StatusDefinition def;
                if (!LoadStatusDef(def, objects, type, category, rank))
                    continue;
                ActorStatus status;
                status.category = std::uint8_t(category);
                status.rank = std::uint8_t(rank);
                FloatPoint scale;
                for (std::int32_t level : {0, 1, 50, 99}) {
                    ApplyStatus(status, scale, def, {.full = level == 0}, level, 0);
                    status.level = std::uint8_t(level);
                    PickUniqueDrop(def, level, random); // on a floor as deep as the level
                }
            }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const bool installed = (InstallItemLibrary(), true);
    (void)installed;
    if (size < 1 || size > 1 << 20)
        return 0;
    const Reader reader = Reader(data[0] % kReaders);
    const std::vector<std::uint8_t> pack = PackOfChunks(data + 1, size - 1);
    const std::vector<std::uint8_t> archive = kfapack::PackArchive({{kPackNames[reader], pack}}, {});
    // A data archive held in memory lends its packs their bytes once preloaded.
    auto& dataArchive = GetDataArchive();
    dataArchive.Close();
    if (!dataArchive.OpenFromMemory(archive.data(), std::uint32_t(archive.size()), &Kavra::FileArchiver::kArchiveKeyByte) ||
        !dataArchive.PreloadAll())
        return 0;
    switch (reader) {
    case kDungeon:
        ReadDungeon();
        break;
    case kItems:
        ReadItems();
        break;
    case kHelp:
        ReadHelp();
        break;
    default:
        ReadActors();
        break;
    }
    dataArchive.Close();
    return 0;
}
