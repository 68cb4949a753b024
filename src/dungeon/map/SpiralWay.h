#pragma once
// Six to nine rooms in a 3 x 5 grid of slots, the other slots crossroads, joined in a spiral
// that leaves one corner half open; the linked variant adds one link across the middle row.

#include "dungeon/map/IMapGenerator.h"

#include <array>

class SpiralWay : public IMapGenerator {
public:
    /// Direction 0 is the plain spiral, 1 the linked one.
    explicit SpiralWay(std::uint8_t direction) : Direction(direction) {}

    /// Carves the floor; true.
    bool Generate() override;

    std::uint8_t Direction = 0;

private:
    static constexpr std::int32_t kSlots = 15;
    /// Joins two slots: rooms by their facing sides, crossroads along the first slot's edge.
    void Link(std::int32_t a, std::int32_t b, bool vertical);
    Area SlotArea(std::int32_t slot) const;

    std::array<GeneratorRoom*, kSlots> rooms_{};
    std::array<GridPoint, kSlots> crossroads_{};
};
