#pragma once
// A floor map over the recording host and a scripted generator, built from ASCII pictures.

#include "support/AsciiFloor.h"
#include "support/RecordingMapHost.h"
#include "support/ScriptedRandom.h"

#include "dungeon/map/CDungeonMap.h"

class MapFixture {
public:
    MapFixture() { host.InstallMakers(floor); }

    RecordingMapHost host;
    ScriptedRandom random;
    CDungeonMap map{host, random};
    AsciiFloor floor{map};
};
