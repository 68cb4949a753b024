#pragma once
// Builds a floor map from an ASCII picture, and draws a map back as one.
//
//   H HardWall   # Wall   X Impenetrable   . Floor   + Corridor   E Entrance   D Door
//   ~ Water      ^ Fire   (space) None
//
// Rooms are the 4-connected groups of Floor and Door cells, numbered in reading order; their
// kinds are listed beside the picture (Normal when not listed). A room's Entrances are the
// Entrance cells touching it. Object letters stand on Floor and are made by the maker table:
//   @ leader   p partner   e enemy   n NPC   i item   s stairs   t trap   L landform
// An optional second picture of the same size puts letters on any terrain. The leader and
// partners made by @ and p become the map's party.

#include "dungeon/map/CDungeonMap.h"

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

class AsciiFloor {
public:
    /// Makes the object for a letter at a cell; the builder puts it there.
    using Maker = std::function<IGameObj*(CDungeonMap& map, GridPoint at)>;

    explicit AsciiFloor(CDungeonMap& map) : map_(map) {}

    /// Registers (or replaces) the maker of a letter.
    void SetMaker(char letter, Maker maker) { makers_[letter] = std::move(maker); }

    /// Sizes the map to the picture, types its cells, finds the rooms, marks water and fire
    /// edges and makes the objects. False (the test is failed) for an unknown character or
    /// a letter without maker.
    bool Build(const std::vector<std::string>& picture, const std::vector<eRoomType>& roomKinds = {},
               const std::vector<std::string>& objects = {});

    /// The map as a picture: object letters (actor, item, landform, in that order) over terrain.
    std::vector<std::string> Dump() const;
    /// The terrain alone.
    std::vector<std::string> DumpTerrain() const;

    /// The object the builder made for the first occurrence of a letter, or null.
    IGameObj* Object(char letter) const;
    /// Every object the builder made for a letter, in reading order.
    std::vector<IGameObj*> Objects(char letter) const;

private:
    bool PlaceLetter(char letter, GridPoint at);
    void FindRooms(const std::vector<eRoomType>& roomKinds);

    CDungeonMap& map_;
    std::map<char, Maker> makers_;
    std::vector<std::pair<char, IGameObj*>> made_;
};
