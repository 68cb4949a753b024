#pragma once
// The standard floor: the map split into areas, six to nine of them holding rooms and the rest
// crossroads, joined by a spanning set of links between neighbouring areas plus one or two
// loops. A buried-treasure room is joined to nothing; when its area stands between the rooms,
// corridors pass along the area's edge to join them.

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
    /// Every pair of neighbouring areas, treasure areas left out.
    void FindCandidates();
    /// The pair as a candidate when the two areas share an edge.
    void AddCandidate(std::size_t i, std::size_t j);
    void Span();
    /// Whether rooms other than buried treasure are left in more than one group.
    bool RoomsApart() const;
    /// Lets links reach the treasure areas, ending one cell inside their top-left corners.
    void OpenTreasureArea();
    static bool IsTreasure(const Region& region);
    /// The room links join in the region: none for a crossroad or a treasure area.
    static GeneratorRoom* JoinedRoom(const Region& region);
    void Build(Candidate& link);
    /// The end of a link in a region: a room's step-out point on the side facing the other
    /// region, or the crossroad.
    GridPoint LinkEnd(Region& self, const Region& other, bool vertical);

    std::vector<Region> regions_;
    std::vector<Candidate> candidates_;
};
