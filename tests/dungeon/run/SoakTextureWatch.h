#pragma once
// What the soak checks between two floors of a run, once the last floor is torn down and the
// next not yet built: every reference the bosses' markers and auras took on the effect bank
// is given back (the bank counts each of those entries back to none, as before the run's first
// floor: every run opens its banks afresh and the party holds none of them), and the current zone's textures, from which the thunder gauge draws
// without a reference of its own, are held once, by the dungeon's description alone.

#include "dungeon/DungeonDescription.h"
#include "dungeon/run/CDungeon.h"
#include "engine/media/CTexCache.h"
#include "engine/media/CTexCacheContainer.h"
#include "game/objects/CGameObjManager.h"

#include <array>
#include <cstdint>
#include <sstream>
#include <string>
#include <utility>

class SoakTextureWatch {
public:
    /// Called every frame; returns a fault found between two floors of `run`, else empty.
    std::string OnFrame(const CDungeon& run)
    {
        const CGameObjManager* objects = run.GetObjects();
        const bool between = run.GetState() == CDungeon::kFloorStart && run.GetStep() == 0 && objects;
        const bool checked = std::exchange(between_, between);
        if (!between || checked) // once each time, though a floor start may wait for its fade
            return {};
        const Kavra::CTexCacheContainer* bank = objects->GetBank(CGameObjManager::kEffectBank);
        ++tearDowns;
        std::ostringstream broken;
        for (const std::int32_t effect : kWatched)
            if (const std::int32_t held = bank ? bank->GetReferences(effect) : 0; held != 0)
                broken << "effect " << effect << " is still held " << held << " times between two floors\n";
        const DungeonDescription* description = run.GetDescription();
        if (const Kavra::CTexCache* zone = description ? description->ZoneTextures() : nullptr; zone && zone->GetRefCount() != 1)
            broken << "the zone's textures are held " << zone->GetRefCount() << " times between two floors\n";
        return broken.str();
    }

    /// The times a run was seen between two of its floors.
    std::int32_t tearDowns = 0;

private:
    /// The guard robot's marker, armour and field auras; Byakuren's three auras; Tenshi's barrier.
    static constexpr std::array<std::int32_t, 7> kWatched = {321, 332, 333, 9, 11, 12, 213};
    bool between_ = false;
};
