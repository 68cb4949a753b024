/*
 * Turns a floor drawn as text into a dungeon map for tests, and draws the map back as text. Build
 * sets the terrain, floods out the rooms, marks the water and fire edges, and then has each
 * letter's maker create an object to put on the map. The list made_ ties those objects to their
 * letters; Dump, Object and Objects rely on it, so they know only what the last Build placed. One
 * table translates terrain in both directions, so a drawn cell reads back as the same character.
 */
#include "support/AsciiFloor.h"

#include "game/objects/IGameObj.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <utility>

namespace {

// Each character and each type appears once, which keeps both lookups unambiguous. Build looks
// here before it looks at the makers, so a maker for a letter such as 'D' is reached only through
// the objects layer.
constexpr std::pair<char, eCellType> kTerrain[] = {
    {' ', eCellType::None}, {'.', eCellType::Floor},   {'+', eCellType::Corridor}, {'E', eCellType::Entrance}, {'#', eCellType::Wall},
    {'H', eCellType::HardWall}, {'X', eCellType::Impenetrable}, {'~', eCellType::Water}, {'^', eCellType::Fire}, {'D', eCellType::Door},
};

bool TerrainOf(char c, eCellType& type)
{
    for (const auto& [letter, cellType] : kTerrain) {
        if (letter == c) {
            type = cellType;
            return true;
        }
    }
    return false;
}

char LetterOf(eCellType type)
{
    for (const auto& [letter, cellType] : kTerrain) {
        if (cellType == type)
            return letter;
    }
    return '?';
}

// Accepts null, so neighbours beyond the map's edge need no check of their own. Corridors,
// entrances and water are not room cells and therefore part one room from another.
bool IsRoomCell(const CCell* cell) { return cell && (cell->Type == eCellType::Floor || cell->Type == eCellType::Door); }

} // namespace

// Returns false after reporting a test failure, and the map then stays as far as it was built.
// Objects drawn in the picture stand on plain floor; one on other terrain, such as water, has to
// come from the objects layer, which shares the picture's origin.
bool AsciiFloor::Build(const std::vector<std::string>& picture, const std::vector<eRoomType>& roomKinds,
                       const std::vector<std::string>& objects)
{
    std::size_t width = 0;
    for (const std::string& line : picture)
        width = std::max(width, line.size());
    // The longest line sets the width; cells past the end of a shorter line keep the type the new
    // grid gave them.
    map_.SetSize(static_cast<std::int32_t>(width), static_cast<std::int32_t>(picture.size()));
    map_.CreateCellGrid();
    map_.Rooms.clear();
    made_.clear();

    std::vector<std::pair<char, GridPoint>> letters;
    for (std::size_t y = 0; y < picture.size(); ++y) {
        for (std::size_t x = 0; x < picture[y].size(); ++x) {
            const char c = picture[y][x];
            CCell* cell = map_.GetCell(static_cast<std::int32_t>(x), static_cast<std::int32_t>(y));
            eCellType type = eCellType::None;
            if (TerrainOf(c, type)) {
                cell->Type = type;
            } else if (makers_.contains(c)) {
                cell->Type = eCellType::Floor;
                letters.push_back({c, {cell->X, cell->Y}});
            } else {
                ADD_FAILURE() << "unknown floor character '" << c << "' at " << x << ", " << y;
                return false;
            }
        }
    }
    for (std::size_t y = 0; y < objects.size(); ++y) {
        for (std::size_t x = 0; x < objects[y].size(); ++x) {
            const char c = objects[y][x];
            if (c != ' ' && c != '.')
                letters.push_back({c, {static_cast<std::int32_t>(x), static_cast<std::int32_t>(y)}});
        }
    }

    // Rooms and edges depend on the cell types, so this waits until the whole picture is read. It
    // comes before the objects, so that makers find the rooms already there.
    FindRooms(roomKinds);
    map_.MarkWaterAndFireEdges();
    // Merges the letters of both layers into reading order, which fixes the order of the makers'
    // calls, of made_ and of the partners. Two letters on the same cell have no set order between
    // them.
    std::sort(letters.begin(), letters.end(), [](const auto& a, const auto& b) {
        return a.second.y != b.second.y ? a.second.y < b.second.y : a.second.x < b.second.x;
    });
    for (const auto& [letter, at] : letters) {
        if (!PlaceLetter(letter, at))
            return false;
    }
    return true;
}

bool AsciiFloor::PlaceLetter(char letter, GridPoint at)
{
    const auto maker = makers_.find(letter);
    if (maker == makers_.end()) {
        ADD_FAILURE() << "no maker for floor letter '" << letter << "'";
        return false;
    }
    IGameObj* object = maker->second(map_, at);
    if (!object) {
        ADD_FAILURE() << "the maker of '" << letter << "' made nothing";
        return false;
    }
    map_.PutObject(at.x, at.y, object);
    made_.push_back({letter, object});
    // With several '@' the last in reading order becomes the leader. Partners fill up in reading
    // order, and a 'p' beyond the limit is still placed and recorded, only not as a partner.
    if (letter == '@')
        map_.Leader = object;
    if (letter == 'p' && map_.PartnerCount < static_cast<std::int32_t>(CDungeonMap::kMaxPartners))
        map_.Partners[static_cast<std::size_t>(map_.PartnerCount++)] = object;
    return true;
}

// Flood-fills each group of connected room cells that has no number yet. Rooms are numbered by the
// first cell met in map_.Cells, and roomKinds follows those numbers; rooms past its end are
// Normal. If the cells run row by row, "..#." gives room 0 with X0 = 0 and X1 = 1, and room 1 with
// both at 3.
void AsciiFloor::FindRooms(const std::vector<eRoomType>& roomKinds)
{
    for (const auto& start : map_.Cells) {
        if (!IsRoomCell(start.get()) || start->Room >= 0)
            continue;
        const auto index = static_cast<std::int32_t>(map_.Rooms.size());
        auto room = std::make_unique<CRoom>();
        room->Kind = static_cast<std::size_t>(index) < roomKinds.size() ? roomKinds[static_cast<std::size_t>(index)] : eRoomType::Normal;
        room->X0 = room->X1 = static_cast<std::int16_t>(start->X);
        room->Y0 = room->Y1 = static_cast<std::int16_t>(start->Y);

        std::vector<CCell*> pending{start.get()};
        // Cells are numbered when pushed, not when popped, so each enters the list once and a door
        // is recorded once without a search.
        start->Room = index;
        while (!pending.empty()) {
            CCell* cell = pending.back();
            pending.pop_back();
            room->X0 = std::min<std::int16_t>(room->X0, static_cast<std::int16_t>(cell->X));
            room->X1 = std::max<std::int16_t>(room->X1, static_cast<std::int16_t>(cell->X));
            room->Y0 = std::min<std::int16_t>(room->Y0, static_cast<std::int16_t>(cell->Y));
            room->Y1 = std::max<std::int16_t>(room->Y1, static_cast<std::int16_t>(cell->Y));
            if (cell->Type == eCellType::Door)
                room->Doors.push_back({cell->X, cell->Y});
            // Steps of two skip the diagonals, so rooms that touch only at a corner stay apart.
            for (std::size_t d = 0; d < kDirectionCount; d += 2) { // N, E, S, W
                CCell* next = cell->Neighbours[d];
                if (IsRoomCell(next) && next->Room < 0) {
                    next->Room = index;
                    pending.push_back(next);
                } else if (next && next->Type == eCellType::Entrance &&
                           std::find(room->Entrances.begin(), room->Entrances.end(), GridPoint{next->X, next->Y}) ==
                               room->Entrances.end()) {
                    // An entrance gets no room number and may border several cells, hence the
                    // search for duplicates above. One lying between two rooms is listed in both.
                    room->Entrances.push_back({next->X, next->Y});
                }
            }
        }
        const auto byReadingOrder = [](const GridPoint& a, const GridPoint& b) {
            return a.y != b.y ? a.y < b.y : a.x < b.x;
        };
        // The fill visits cells in stack order, so sorting gives tests a predictable list.
        std::sort(room->Doors.begin(), room->Doors.end(), byReadingOrder);
        std::sort(room->Entrances.begin(), room->Entrances.end(), byReadingOrder);
        map_.Rooms.push_back(std::move(room));
    }
}

std::vector<std::string> AsciiFloor::DumpTerrain() const
{
    std::vector<std::string> picture(static_cast<std::size_t>(map_.GetHeight()),
                                     std::string(static_cast<std::size_t>(map_.GetWidth()), ' '));
    for (const auto& cell : map_.Cells)
        picture[static_cast<std::size_t>(cell->Y)][static_cast<std::size_t>(cell->X)] = LetterOf(cell->Type);
    return picture;
}

// Shows at most one object a cell, an actor before an item before a landform, and passes over
// objects that made_ does not know. A line of blanks becomes empty, since npos + 1 wraps to 0.
std::vector<std::string> AsciiFloor::Dump() const
{
    std::vector<std::string> picture = DumpTerrain();
    for (const auto& cell : map_.Cells) {
        for (const std::int32_t kind : {kGameObjActor, kGameObjItem, kGameObjLandform}) {
            const IGameObj* occupant = cell->Occupant(kind);
            const auto made = std::find_if(made_.begin(), made_.end(), [&](const auto& entry) { return entry.second == occupant; });
            if (occupant && made != made_.end()) {
                picture[static_cast<std::size_t>(cell->Y)][static_cast<std::size_t>(cell->X)] = made->first;
                break;
            }
        }
    }
    // Trailing None cells are trimmed, as pictures are written.
    for (std::string& line : picture)
        line.erase(line.find_last_not_of(' ') + 1);
    return picture;
}

// With several objects of one letter this gives the first in reading order, and null if there is
// none.
IGameObj* AsciiFloor::Object(char letter) const
{
    for (const auto& [made, object] : made_) {
        if (made == letter)
            return object;
    }
    return nullptr;
}

std::vector<IGameObj*> AsciiFloor::Objects(char letter) const
{
    std::vector<IGameObj*> found;
    for (const auto& [made, object] : made_) {
        if (made == letter)
            found.push_back(object);
    }
    return found;
}
