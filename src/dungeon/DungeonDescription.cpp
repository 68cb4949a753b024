/*
 * Loads a dungeon's script pack into plain tables and then, floor by floor, the tables of the
 * current floor. Load opens the pack and both sprite banks, runs chunk 0 on the shared script
 * state and reads the globals it set through a DescriptionReader. LoadFloor needs that pack and
 * does the same with the chunk ResolveFloorChunk names; it then rebuilds FloorDrops, whose
 * pointers lead into DropTables, and changes the zone texture if needed. A refused value empties
 * the lists just read, and the reason stays in error_.
 */
#include "dungeon/DungeonDescription.h"

#include "app/LuaHelpers.h"
#include "app/ScriptLoad.h"
#include "app/ScriptManager.h"
#include "app/ScriptPackRunner.h"
#include "dungeon/DescriptionReader.h"
#include "engine/file_archiver/KaArchiveManager.h"
#include "engine/media/CTexCacheContainer.h"

#include <lua.hpp>

#include <cstdio>

namespace {

constexpr const char* kCommonBank = "dungeon_common.cat";
// Dungeon 12 shares the pictures of dungeon 6.
constexpr std::int32_t kBankOfDungeon[DungeonDescription::kDungeonCount] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 6};

// Pads the number to two digits: "dungeon", 6 and ".cat" give "dungeon06.cat". A name over 31
// characters would be cut by snprintf.
std::string Numbered(const char* stem, std::int32_t number, const char* extension)
{
    char name[32];
    std::snprintf(name, sizeof name, "%s%02d%s", stem, static_cast<int>(number), extension);
    return name;
}

} // namespace

DungeonDescription::DungeonDescription() = default;

DungeonDescription::~DungeonDescription()
{
    // The references go back here, while the banks still exist; the unique_ptr members are
    // destroyed after this body.
    if (dungeonBank_ && zoneTexture_ >= 0)
        dungeonBank_->Release(zoneTexture_);
    if (commonBank_ && interfaceTextures_)
        commonBank_->Release(0);
}

std::string DungeonDescription::ScriptPackName(std::int32_t dungeon)
{
    return dungeon >= 0 && dungeon < kDungeonCount ? Numbered("dungeon", dungeon, ".spk") : std::string();
}

std::string DungeonDescription::SpriteBankName(std::int32_t dungeon)
{
    return dungeon >= 0 && dungeon < kDungeonCount ? Numbered("dungeon", kBankOfDungeon[dungeon], ".cat")
                                                   : std::string();
}

// Returns false so that a caller can report and leave in one statement. The pack name is empty for
// a dungeon number out of range, hence the general title.
bool DungeonDescription::Fail(const std::string& message)
{
    error_ = message;
    LuaReportError(packName_.empty() ? "dungeon description" : packName_.c_str(), message.c_str());
    return false;
}

bool DungeonDescription::Load(ScriptManager& scripts, std::int32_t dungeon)
{
    error_.clear();
    // Comes before any check, so a load that fails early does not leave the tables of the dungeon
    // before it.
    ResetDungeon();
    packName_ = ScriptPackName(dungeon);
    if (packName_.empty())
        return Fail("dungeon number " + std::to_string(dungeon) + " is outside 0 to 12");
    scripts_ = &scripts;
    if (!scripts.GetState())
        return Fail(packName_ + ": the script state is not set up");
    pack_ = std::make_unique<Kavra::FileArchiver::KaArchiveManager>();
    if (!OpenScriptPack(*pack_, packName_.c_str())) {
        pack_.reset();
        return Fail(packName_ + ": the script pack cannot be opened");
    }
    interfaceTextures_ = nullptr; // a bank of an earlier load goes with its entries
    zoneTextures_ = nullptr;
    zoneTexture_ = -1;
    commonBank_ = std::make_unique<Kavra::CTexCacheContainer>(kCommonBank, true);
    bankName_ = SpriteBankName(dungeon);
    dungeonBank_ = std::make_unique<Kavra::CTexCacheContainer>(bankName_.c_str(), true);

    // The chunk, the rules its tables name and the rows they hold share one load's limits.
    const ScriptLoad load;
    // The chunk must run first: it sets the globals that the reader looks up below.
    if (!RunChunk(0, 0))
        return false;
    CoroutineHandle* thread = scripts.CreateCoroutine();
    if (!thread)
        return Fail(packName_ + " chunk 0: no script thread can be made");
    DescriptionReader reader(thread->thread, packName_, 0);
    ReadDungeonTables(reader);
    // The thread can go before the last check, as that check uses only the C++ tables and the
    // reader's stored message, not the Lua stack.
    scripts.ReleaseCoroutine(thread);
    CheckFloorScriptRows(reader);
    if (reader.Failed()) {
        ResetDungeon();
        return Fail(reader.Error());
    }
    // Taken last, so a refused load holds no reference and the destructor has none to release.
    interfaceTextures_ = commonBank_->Acquire(0, false);
    return true;
}

bool DungeonDescription::RunChunk(std::int32_t chunk, std::int32_t floor)
{
    const std::string place = DescriptionReader::Place(packName_, chunk, floor);
    const auto bytes = Kavra::FileArchiver::ReadArchiveData(pack_.get(), static_cast<std::uint32_t>(chunk));
    if (!bytes)
        return Fail(place + ": the chunk cannot be read");
    std::string why;
    if (!LuaRunChunk(scripts_->GetState(), bytes.Data(), bytes.Size(), &why))
        return Fail(place + ": " + why);
    return true;
}

std::string DungeonDescription::FloorPlace() const
{
    return DescriptionReader::Place(packName_, ResolveFloorChunk(FloorNumber - 1), FloorNumber);
}

bool DungeonDescription::LoadFloor(std::int32_t floorIndex)
{
    error_.clear();
    // Scalar fields survive this, which keeps the old zone id for the comparison further down.
    ClearFloor();
    if (!pack_ || !scripts_ || !scripts_->GetState())
        return Fail("no dungeon pack is loaded");
    const std::int32_t chunk = ResolveFloorChunk(floorIndex);
    FloorNumber = floorIndex + 1;
    // Tested before RunChunk, whose cast to unsigned would turn a negative number into a huge
    // entry index.
    if (chunk < 0)
        return Fail(DescriptionReader::Place(packName_, chunk, FloorNumber) + ": no such chunk");
    // Chunks share one state: a floor chunk that sets no "FloorDesc" must not pass for the
    // floor read before it.
    lua_pushnil(scripts_->GetState());
    LuaRawSetGlobal(scripts_->GetState(), "FloorDesc");
    const ScriptLoad load;
    if (!RunChunk(chunk, FloorNumber))
        return false;

    CoroutineHandle* thread = scripts_->CreateCoroutine();
    if (!thread)
        return Fail(FloorPlace() + ": no script thread can be made");
    // Kept before ReadFloorTable overwrites the zone id.
    const std::int32_t previousZone = Floor.ZoneId;
    DescriptionReader reader(thread->thread, packName_, chunk, FloorNumber);
    ReadFloorTable(reader);
    scripts_->ReleaseCoroutine(thread);
    if (reader.Failed()) {
        ClearFloor();
        return Fail(reader.Error());
    }
    BuildFloorDrops();

    // Floors of the same zone share the texture already held. The null test makes the first floor
    // take one even when its zone equals the id left in Floor.
    if ((Floor.ZoneId != previousZone || !zoneTextures_) && dungeonBank_) {
        if (zoneTexture_ >= 0)
            dungeonBank_->Release(zoneTexture_);
        zoneTextures_ = dungeonBank_->Acquire(Floor.ZoneId, false);
        zoneTexture_ = zoneTextures_ ? Floor.ZoneId : -1;
        // A missing zone is only warned of and the floor still loads; a bank that is not open
        // gives no warning here.
        if (!zoneTextures_ && dungeonBank_->IsOpen())
            LuaWarnOnce(FloorPlace() + ", field FloorDesc.zone_id: zone " +
                        std::to_string(Floor.ZoneId) + " is not in " + bankName_ + ": the floor has no tiles");
    }
    return true;
}

void DungeonDescription::ClearFloor()
{
    for (LayerDesc& layer : Floor.Layers)
        layer.Base64Tiles.clear();
    Floor.Layers.clear();
    Floor.RoomTypes.clear();
    Floor.LevelElements.clear();
    Floor.HasLevelElements = false;
    Floor.Generators.clear();
    Floor.Npcs.clear();
    Floor.Enemies.clear();
    Floor.MonsterHouseRateTable.clear();
    Floor.ShopRateTable.clear();
    Floor.TreasureRateTable.clear();
    for (auto& list : FloorDrops)
        list.clear();
}

// FloorDrops points into DropTables, so both are emptied together and no pointer outlives its row.
void DungeonDescription::ResetDungeon()
{
    Dungeon = DungeonDesc{};
    Floor = FloorDesc{};
    FloorNumber = 0;
    for (auto& list : DropRanges) list.clear();
    for (auto& list : DropTables) list.clear();
    for (auto& list : FloorDrops) list.clear();
    MonsterHouses.clear();
    Shops.clear();
    Treasures.clear();
}

void DungeonDescription::CheckFloorScriptRows(DescriptionReader& reader) const
{
    // A row naming a chunk the pack lacks would only fail once a player reaches its floors.
    const auto entries = static_cast<std::int64_t>(pack_->GetEntryCount());
    for (std::size_t i = 0; i < Dungeon.FloorScriptTable.size(); ++i) {
        const std::int32_t chunk = Dungeon.FloorScriptTable[i].Chunk;
        // Entry 0 is the dungeon's own chunk, so a pack of 5 entries allows 1 to 4.
        if (chunk < 1 || chunk >= entries)
            reader.Refuse("DungeonDesc.floor_script_table[" + std::to_string(i + 1) + "]",
                          "chunk " + std::to_string(chunk) + " is not a floor chunk of the pack (1 to " +
                              std::to_string(entries - 1) + ")");
    }
}

std::int32_t DungeonDescription::ResolveFloorChunk(std::int32_t floorIndex) const
{
    const std::int32_t floor = floorIndex + 1;
    std::int32_t chunk = floor;
    // There is no early exit, so a later row overrides an earlier one. With {1, 0} to chunk 5 and
    // then {3, 4} to chunk 9, floor index 2 is floor 3 and gets 9, while floor index 5 is floor 6
    // and gets 5.
    for (const FloorScriptRow& row : Dungeon.FloorScriptTable)
        if (BandHolds(row.First, row.Last, floor))
            chunk = row.Chunk;
    return chunk;
}

// Stores pointers, not copies: DropTables must not grow or be cleared while these lists are in
// use. FloorNumber must be set before the call.
void DungeonDescription::BuildFloorDrops()
{
    for (std::size_t category = 0; category < kDropCategories; ++category) {
        FloorDrops[category].clear();
        for (const DropRow& row : DropTables[category])
            if (BandHolds(row.First, row.Last, FloorNumber))
                FloorDrops[category].push_back(&row);
    }
}

void DungeonDescription::GetBasketRows(std::int32_t landformKind, std::vector<const DropRow*>& out) const
{
    // Kind 18 gives basket 2; kinds 15 and 22 give -1 and 6, which the range test turns away.
    const std::int32_t basket = landformKind - kFirstBasketLandform;
    if (basket < 0 || basket >= static_cast<std::int32_t>(DungeonDesc::kBasketTables))
        return;
    for (const DropRow& row : Dungeon.BasketTables[static_cast<std::size_t>(basket)])
        if (BandHolds(row.First, row.Last, FloorNumber))
            out.push_back(&row);
}

const MonsterHouseRecord* DungeonDescription::GetMonsterHouse(std::int32_t index) const
{
    if (index < 0 || index >= static_cast<std::int32_t>(MonsterHouses.size()))
        return nullptr;
    return &MonsterHouses[static_cast<std::size_t>(index)];
}
