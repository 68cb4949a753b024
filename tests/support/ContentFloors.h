#pragma once
// Every floor of every dungeon pack in the open data archive, read as the game reads them: one
// script state per dungeon with the game's enumerations, the dungeon's tables, then each
// floor's description in turn. What content tests walk to check each floor.

#include "app/ScriptManager.h"
#include "dungeon/DungeonDescription.h"
#include "engine/file_archiver/KaArchiveManager.h"
#include "game/ScriptEnumTable.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>

namespace test {

/// The floor loaded into the description (its dungeon's script state alongside), named
/// "dungeonNN.spk floor F".
using ContentFloorVisit = std::function<void(DungeonDescription&, ScriptManager&, const std::string& where)>;

/// The names of the open data archive's entries.
inline std::set<std::string> DataArchiveEntryNames()
{
    auto& archive = Kavra::FileArchiver::GetDataArchive();
    std::set<std::string> entries;
    for (std::uint32_t i = 0; i < archive.GetEntryCount(); ++i)
        entries.insert(archive.GetEntryName(i));
    return entries;
}

/// Visits every floor of every dungeon whose pack the open data archive holds, in dungeon and
/// floor order; a dungeon or floor that does not load fails the test and is passed over.
inline void ForEachContentFloor(const ContentFloorVisit& visit)
{
    const std::set<std::string> entries = DataArchiveEntryNames();
    for (std::int32_t dungeon = 0; dungeon < DungeonDescription::kDungeonCount; ++dungeon) {
        const std::string pack = DungeonDescription::ScriptPackName(dungeon);
        if (!entries.contains(pack))
            continue;
        ScriptManager scripts;
        scripts.Init();
        ExportDungeonEnums(scripts.GetState());
        DungeonDescription description;
        if (!description.Load(scripts, dungeon)) {
            ADD_FAILURE() << description.LastError();
            continue;
        }
        for (std::int32_t floor = 0; floor < description.Dungeon.FloorCount; ++floor) {
            if (!description.LoadFloor(floor))
                ADD_FAILURE() << description.LastError();
            else
                visit(description, scripts, pack + " floor " + std::to_string(floor + 1));
        }
    }
}

} // namespace test
