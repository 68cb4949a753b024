#pragma once
// The standard floor: the map split into areas, six to nine of them holding rooms and the rest
// crossroads, joined by a spanning set of links between neighbouring areas plus one or two
// loops. A buried-treasure room is joined to nothing.

#include "dungeon/map/IMapGenerator.h"

#include <vector>

class Racanhack : public IMapGenerator {
public:
    /// Carves the floor; true.
    bool Generate() override;

private:
    struct Region {
        Area area;
        GeneratorRoom* room = nullptr;
        GridPoint crossroad;
        std::uint16_t group = 0; ///< one bit per joined set of rooms
        std::int32_t links = 0;  ///< links built so far
    };
    struct Candidate {
        std::size_t a, b; ///< regions, a first
        bool vertical;    ///< one above the other
        bool built = false;
    };

    void FillRegions(std::size_t wanted);
    void FindCandidates();
    void Build(Candidate& link);
    /// The end of a link in a region: a room's step-out point on the side facing the other
    /// region, or the crossroad.
    GridPoint LinkEnd(Region& self, const Region& other, bool vertical);

    std::vector<Region> regions_;
    std::vector<Candidate> candidates_;
};
