#pragma once
// A central hall with up to ten rooms around it, each joined straight to the hall's facing
// side or, from a corner, around a bend onto its top or bottom.

#include "dungeon/map/IMapGenerator.h"

class QuadrangleMap : public IMapGenerator {
public:
    /// Carves the floor; true.
    bool Generate() override;

private:
    /// How a candidate area reaches the hall.
    enum class Join : std::uint8_t { FromWest, FromNorth, FromEast, FromSouth, CornerNorthWest, CornerNorthEast, CornerSouthWest, CornerSouthEast };
    struct Candidate {
        Area area;
        Join join;
    };

    void JoinToHall(GeneratorRoom& room, const Candidate& candidate);
    /// A new hall entrance on the side, at a coordinate drawn from first to last; its step-out point.
    GridPoint HallDoor(std::int32_t side, std::int32_t first, std::int32_t last);

    GeneratorRoom* hall_ = nullptr;
};
