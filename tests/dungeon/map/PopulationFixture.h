#pragma once
// A floor map over the recording hosts (map and population) and a seeded generator, with a
// dungeon description to populate it from.

#include "support/AsciiFloor.h"
#include "support/RecordingMapHost.h"
#include "support/RecordingPopulationHost.h"

#include "dungeon/DungeonDescription.h"
#include "dungeon/map/CDungeonMap.h"
#include "engine/random/KaXorshiftRandomGenerator.h"

#include <gtest/gtest.h>

#include <cstdint>

class PopulationFixture : public ::testing::Test {
protected:
    PopulationFixture()
    {
        host.InstallMakers(floor);
        random.Seed(11);
        description.FloorNumber = 1;
        map.SetDescription(&description);
        map.SetPopulationHost(&population);
    }

    /// The listed actors of a category that stand on the map.
    std::int32_t CountOnMap(std::int32_t category)
    {
        std::int32_t count = 0;
        for (IGameObj* actor : host.Actors())
            if (!actor->HasFlags(kGameObjOffMap) && host.ActorCategory(actor) == category)
                ++count;
        return count;
    }
    /// Drops of a category are counted n on every floor.
    void SetDropCount(std::size_t category, std::int16_t n) { description.DropRanges[category] = {{1, 0, n, n}}; }
    /// The floor's drop list of a category holds the rows.
    void SetDrops(std::size_t category, std::vector<DropRow> rows)
    {
        description.DropTables[category] = std::move(rows);
        description.FloorDrops[category].clear();
        for (const DropRow& row : description.DropTables[category])
            description.FloorDrops[category].push_back(&row);
    }

    RecordingMapHost host;
    Kavra::Random::KaXorshiftRandomGenerator random;
    CDungeonMap map{host, random};
    AsciiFloor floor{map};
    RecordingPopulationHost population{host};
    DungeonDescription description;
};
