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

/// A dungeon whose pack loaded: its number, its pack's name, its description (no floor loaded
/// yet) and its script state.
using ContentDungeonVisit =
    std::function<void(std::int32_t dungeon, const std::string& pack, DungeonDescription&, ScriptManager&)>;
/// What does not load: a dungeon's or a floor's error. Fails the test by default.
using ContentLoadFailure = std::function<void(const std::string& error)>;
/// Which dungeons to read; all by default.
using ContentDungeonFilter = std::function<bool(std::int32_t dungeon)>;

inline void FailContentLoad(const std::string& error) { ADD_FAILURE() << error; }

/// Visits every dungeon whose pack the open data archive holds, in dungeon order, each read as
/// the game reads it: one script state with the game's enumerations, then the dungeon's tables.
inline void ForEachContentDungeon(const ContentDungeonVisit& visit,
                                  const ContentLoadFailure& failed = FailContentLoad,
                                  const ContentDungeonFilter& wanted = nullptr)
{
    const std::set<std::string> entries = DataArchiveEntryNames();
    for (std::int32_t dungeon = 0; dungeon < DungeonDescription::kDungeonCount; ++dungeon) {
        const std::string pack = DungeonDescription::ScriptPackName(dungeon);
        if (!entries.contains(pack) || (wanted && !wanted(dungeon)))
            continue;
        ScriptManager scripts;
        scripts.Init();
        ExportDungeonEnums(scripts.GetState());
        DungeonDescription description;
        if (!description.Load(scripts, dungeon)) {
            failed(description.LastError());
            continue;
        }
        visit(dungeon, pack, description, scripts);
    }
}

/// Visits every floor of every dungeon whose pack the open data archive holds, in dungeon and
/// floor order; a dungeon or floor that does not load fails the test and is passed over.
inline void ForEachContentFloor(const ContentFloorVisit& visit)
{
    ForEachContentDungeon([&](std::int32_t, const std::string& pack, DungeonDescription& description,
                              ScriptManager& scripts) {
        for (std::int32_t floor = 0; floor < description.Dungeon.FloorCount; ++floor) {
            if (!description.LoadFloor(floor))
                ADD_FAILURE() << description.LastError();
            else
                visit(description, scripts, pack + " floor " + std::to_string(floor + 1));
        }
    });
}

} // namespace test
