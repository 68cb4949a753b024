#pragma once
// Four rooms around the middle of the map (top, left, right, bottom), each neighbouring pair
// joined around the corner between them, and half the time a cross through the centre too.

#include "dungeon/map/IMapGenerator.h"

class FourRooms : public IMapGenerator {
public:
    /// Carves the floor; true.
    bool Generate() override;

private:
    /// Joins a top or bottom room (its west or east side) to a left or right room (its north
    /// or south side) through a bend point near the corner between them.
    void JoinAroundCorner(GeneratorRoom& upright, GeneratorRoom& beside);
    void CarveHub(GeneratorRoom* rooms[4]);
};
