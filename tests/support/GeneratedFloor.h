#pragma once
// A floor made by the real generation driver over the recording map host: one generator, an
// autotiled layer, its overlays, and a party (leader and partner), enemies and items placed in
// rooms. What drawing benchmarks and the floor picture stand on.

#include "support/RecordingMapHost.h"

#include "dungeon/DungeonDescription.h"
#include "dungeon/map/CDungeonMap.h"
#include "engine/random/KaXorshiftRandomGenerator.h"

#include <cstdint>
#include <vector>

class GeneratedFloor {
public:
    /// Generates a width x height floor with the generator (eGenerateType) on the seed; its
    /// layer is drawn at the priority with the zone's texture 1. False when generation fails.
    bool Generate(std::int32_t width, std::int32_t height, std::int32_t generator, std::uint32_t seed,
                  std::int32_t layerPriority = 12)
    {
        description.Floor.Width = width;
        description.Floor.Height = height;
        description.Floor.WallType = 4; // Wall, so the water features run too
        description.Floor.Generators = {{static_cast<std::int16_t>(generator), 1}};
        description.Floor.Layers = {LayerDesc{layerPriority, true, 1, 0, false, {}}};
        random.Seed(seed);
        map.SetDescription(&description);
        map.BuildGeneratorTable(&description);
        map.Clear();
        map.SetSize(width, height);
        map.CreateCellGrid();
        if (!map.GenerateFloor())
            return false;
        map.MarkWaterAndFireEdges();
        map.CreateOverlays();
        leader = Place(host.MakeActor(0, "leader"));
        map.Leader = leader;
        map.Partners[0] = Place(host.MakeActor(1, "partner"));
        map.PartnerCount = 1;
        for (int i = 0; i < 6; ++i)
            Place(host.MakeActor(3, "enemy"));
        IFloorMapHost::FloorItemFacts facts;
        facts.Category = 3;
        for (int i = 0; i < 8; ++i)
            Place(host.MakeFloorItem(facts, "item"));
        facts.Category = 13;
        Place(host.MakeFloorItem(facts, "stairs"));
        return leader != nullptr;
    }

    /// Puts the object on a random room cell; null when none is free.
    IGameObj* Place(IGameObj& object)
    {
        GridPoint at{-1, -1};
        if (!map.FindRandomRoomPosition(at, &object, 0))
            return nullptr;
        map.PutObject(at.x, at.y, &object);
        return &object;
    }

    DungeonDescription description;
    RecordingMapHost host;
    Kavra::Random::KaXorshiftRandomGenerator random;
    CDungeonMap map{host, random};
    IGameObj* leader = nullptr;
};
