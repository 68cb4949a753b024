/*
 * Draws the seen part of the floor as small atlas tiles and puts markers over it, reading the map
 * and its host as it goes. UpdateLayout turns the box of seen cells into a pixel origin, which
 * Draw then adds to each tile and marker, so it has to run again after more cells are seen for the
 * box to stay centred. For a listed object, Draw first asks the visibility filters and then picks
 * the tile; the leader's conditions can change both answers.
 */
#include "dungeon/map/Minimap.h"

#include "dungeon/map/CDungeonMap.h"
#include "dungeon/map/IFloorMapHost.h"
#include "engine/graphics/IKavraSpriteDraw.h"
#include "game/objects/IGameObj.h"

#include <algorithm>
#include <array>
#include <vector>

namespace {

using Condition = IFloorMapHost::ActorCondition;

// The origin base per "MinimapPosition" (left, centre, right); the seen box's centre lands
// at base + (300, 200).
constexpr std::int32_t kBase[3][2] = {{0, 158}, {330, 158}, {660, 158}};
constexpr std::int32_t kCentreX = 300, kCentreY = 200;

// Wall bits (N 1, E 2, S 4, W 8) in tile order.
constexpr std::array<std::int32_t, 15> kPatternTiles = {1, 3, 2, 6, 4, 12, 8, 9, 5, 10, 11, 7, 14, 13, 0};
// Pattern 15, walls on all four sides, is not in the table above and falls back to this tile,
// which is also the one for pattern 0.
constexpr std::int32_t kNoWallTile = 14;
constexpr std::array<std::size_t, 4> kOrthogonal = {0, 2, 4, 6}; // N, E, S, W
constexpr std::int32_t kTilesPerRow[2] = {8, 7};

constexpr std::int32_t kAbilityMap = 34;
constexpr std::int32_t kAbilityTreasureHunter = 174;
constexpr std::int32_t kTreasureTactic = 3;
constexpr std::int32_t kCategoryTrap = 10, kCategoryStair = 13;
enum : std::int32_t { Player = 0, Friend = 1, NonPlayer = 2, Enemy = 3 };

// Where atlas tile n lies: tiles 0-29 in pairs of rows of 8 and 7, markers in row 4.
Kavra::Graphics::KaRectF AtlasTile(std::int32_t n)
{
    std::int32_t row, column;
    if (n >= 30) {
        row = 4;
        column = n - 30;
    } else {
        // Tile 24 is in pair 1 at place 9, past the first 8, so it lies in row 3, column 1: x from
        // 10 to 20, y from 30 to 40.
        const std::int32_t pair = n / 15, inPair = n % 15;
        row = pair * 2 + (inPair >= kTilesPerRow[0] ? 1 : 0);
        column = inPair >= kTilesPerRow[0] ? inPair - kTilesPerRow[0] : inPair;
    }
    const float x = static_cast<float>(column * Minimap::kTile), y = static_cast<float>(row * Minimap::kTile);
    return {x, y, x + Minimap::kTile, y + Minimap::kTile};
}

// Water is outlined like a wall; a missing neighbour, fire or an Impenetrable cell leaves that
// edge open.
bool IsWallLike(const CCell* cell)
{
    return cell && (cell->Type == eCellType::Wall || cell->Type == eCellType::HardWall ||
                    cell->Type == eCellType::Water);
}

} // namespace

// The origins are computed from width_ and height_, so those two must stay declared ahead of them
// in the class.
Minimap::Minimap(const CDungeonMap& map)
    : map_(map), width_(map.GetWidth()), height_(map.GetHeight()),
      originX_(660 + (1280 - kTile * width_) / 2), originY_(660 + (720 - kTile * height_) / 2)
{
}

void Minimap::UpdateLayout()
{
    // If no cell is seen the box stays inverted (minimum at the map size, maximum 0), and the
    // formula below then centres the whole map: for width w the origin is base + 300 - 5w.
    std::int32_t minX = width_, maxX = 0, minY = height_, maxY = 0;
    for (const auto& cell : map_.Cells) {
        if (!cell->Seen)
            continue;
        minX = std::min(minX, cell->X);
        maxX = std::max(maxX, cell->X);
        minY = std::min(minY, cell->Y);
        maxY = std::max(maxY, cell->Y);
    }
    const std::int32_t setting = std::clamp(map_.Host().MinimapPosition(), 0, 2);
    // Seen columns 10 to 30 at setting 1 give 100 - 300 + 100 = -100, so the origin is 430; column
    // 10 starts at 530, column 30 at 730, and their middle is 630 = 330 + 300.
    originX_ = kBase[setting][0] -
               static_cast<std::int32_t>(static_cast<float>(maxX - minX) * kTile * 0.5f - kCentreX + minX * kTile);
    originY_ = kBase[setting][1] -
               static_cast<std::int32_t>(static_cast<float>(maxY - minY) * kTile * 0.5f - kCentreY + minY * kTile);
}

std::int32_t Minimap::WallPattern(const CCell& cell)
{
    std::int32_t bits = 0;
    for (std::size_t i = 0; i < kOrthogonal.size(); ++i)
        if (IsWallLike(cell.Neighbours[kOrthogonal[i]]))
            bits |= 1 << i;
    const auto at = std::find(kPatternTiles.begin(), kPatternTiles.end(), bits);
    return at == kPatternTiles.end() ? kNoWallTile : static_cast<std::int32_t>(at - kPatternTiles.begin());
}

std::int32_t Minimap::MarkerTile(const IGameObj& object) const
{
    IFloorMapHost& host = map_.Host();
    // While the leader has Trip, friends and enemies share the non-player marker, and traps and
    // stairs share the item marker, so the map no longer tells them apart.
    const bool trip = map_.Leader && host.HasCondition(map_.Leader, Condition::Trip);
    switch (object.GetGameObjType()) {
    case kGameObjActor:
        switch (host.ActorCategory(&object)) {
        case Player:
            return kPlayerMarker;
        case Friend:
            return trip ? kNonPlayerMarker : kFriendMarker;
        case NonPlayer:
            return kNonPlayerMarker;
        default:
            return trip ? kNonPlayerMarker : kEnemyMarker;
        }
    case kGameObjItem: {
        const std::int32_t category = host.DescribeFloorItem(&object).Category;
        if (category == kCategoryTrap)
            return trip ? kItemMarker : kTrapMarker;
        if (category == kCategoryStair)
            return trip ? kItemMarker : kStairMarker;
        return kItemMarker;
    }
    case kGameObjLandform:
        return kLandformMarker;
    default:
        return -1;
    }
}

bool Minimap::LeaderFindsTreasure() const
{
    IFloorMapHost& host = map_.Host();
    if (map_.Leader && host.EquipmentAbilityCount(map_.Leader, kAbilityMap) > 0)
        return true;
    // The second limit stops a PartnerCount larger than the array from reading past its end.
    for (std::int32_t i = 0; i < map_.PartnerCount && i < static_cast<std::int32_t>(map_.Partners.size()); ++i) {
        const IGameObj* partner = map_.Partners[static_cast<std::size_t>(i)];
        if (partner && host.PartnerTactic(partner) == kTreasureTactic &&
            host.EquipmentAbilityCount(partner, kAbilityTreasureHunter) > 0)
            return true;
    }
    return false;
}

bool Minimap::IsActorShown(const IGameObj& actor) const
{
    IFloorMapHost& host = map_.Host();
    const std::int32_t category = host.ActorCategory(&actor);
    if (category == Player || category == Friend)
        return true;
    // The order of these tests sets the priority: the hidden flag beats the shown flag for
    // enemies, and StealthEx hides an actor before Clairvoyance is looked at, which cancels plain
    // Stealth alone. What remains still needs one reason to appear: the leader's ability 34, the
    // leader's sight or the shown flag.
    const std::uint32_t flags = host.FloorFlags();
    if (category == Enemy && (flags & kFlagEnemiesHidden))
        return false;
    if (host.HasCondition(&actor, Condition::StealthEx))
        return false;
    const bool clairvoyant = map_.Leader && host.HasCondition(map_.Leader, Condition::Clairvoyance);
    if (host.HasCondition(&actor, Condition::Stealth) && !clairvoyant)
        return false;
    return (map_.Leader && host.EquipmentAbilityCount(map_.Leader, kAbilityMap) > 0) ||
           map_.IsInLeaderSight(&actor) || (flags & kFlagEnemiesShown);
}

bool Minimap::IsItemShown(const IGameObj& item) const
{
    IFloorMapHost& host = map_.Host();
    const IFloorMapHost::FloorItemFacts facts = host.DescribeFloorItem(&item);
    const CCell* cell = map_.GetCell(item.cell.x, item.cell.y);
    // Stairs need a seen cell; other items may also be known through LeaderFindsTreasure.
    const bool known = (cell && cell->Seen) || (facts.Category != kCategoryStair && LeaderFindsTreasure());
    if (!known)
        return false;
    // An unrevealed trap stays off the map even on a seen cell unless the leader has Clairvoyance.
    if (facts.Category == kCategoryTrap && !facts.Revealed)
        return map_.Leader && host.HasCondition(map_.Leader, Condition::Clairvoyance);
    return true;
}

bool Minimap::IsMarkerShown(const IGameObj& object) const
{
    // These tests precede ShowAll, so it cannot bring back an invisible object or one in flight;
    // the landform case also relies on the cell being inside when it dereferences GetCell.
    if (!object.visible || object.HasFlags(kGameObjInFlight) || !map_.IsInside(object.cell.x, object.cell.y))
        return false;
    if (ShowAll)
        return true;
    switch (object.GetGameObjType()) {
    case kGameObjActor:
        return IsActorShown(object);
    case kGameObjItem:
        return IsItemShown(object);
    case kGameObjLandform:
        return map_.GetCell(object.cell.x, object.cell.y)->Seen != 0;
    default:
        return false;
    }
}

void Minimap::Draw(Kavra::Graphics::IKavraSpriteDraw& drawer, Kavra::Graphics::IKavraTexture* texture) const
{
    using Kavra::Graphics::KaRectF;
    drawer.SetBlendMode(Kavra::Graphics::kKaBlendAlpha);
    if (MapView) {
        constexpr float kBackdrop[4] = {0, 0, 0, kBackdropAlpha};
        const KaRectF screen{0, 0, 1280, 720};
        drawer.FillRect(kBackdrop, &screen);
    }
    if (!texture)
        return;
    constexpr float kWhite[4] = {1, 1, 1, 1};
    drawer.SetTextureMode(Kavra::Graphics::kKaTextureModulate);
    drawer.SetColor(kWhite);
    const auto drawTile = [&](std::int32_t x, std::int32_t y, std::int32_t tile) {
        const KaRectF source = AtlasTile(tile);
        const float left = static_cast<float>(originX_ + kTile * x), top = static_cast<float>(originY_ + kTile * y);
        const KaRectF destination{left, top, left + kTile, top + kTile};
        drawer.Draw(texture, &destination, &source);
    };
    for (const auto& cell : map_.Cells) {
        if (!cell->Seen)
            continue;
        switch (cell->Type) {
        case eCellType::Floor:
        case eCellType::Door:
            drawTile(cell->X, cell->Y, WallPattern(*cell));
            break;
        case eCellType::Corridor:
        case eCellType::Entrance:
            // Corridor tiles repeat the 15 patterns one set later: pattern 3 is tile 1 on a floor
            // and 16 here.
            drawTile(cell->X, cell->Y, WallPattern(*cell) + kCorridorTiles);
            break;
        default:
            break;
        }
    }
    drawer.End();

    // Landforms, items, non-players, enemies and partners, then the leader on top.
    IFloorMapHost& host = map_.Host();
    // A category of -1 accepts the whole list without calling ActorCategory, which is asked for
    // actors alone.
    const auto drawMarkers = [&](const std::vector<IGameObj*>& list, std::int32_t category) {
        for (const IGameObj* object : list) {
            if (!object || object == map_.Leader || (category >= 0 && host.ActorCategory(object) != category) ||
                !IsMarkerShown(*object))
                continue;
            const std::int32_t tile = MarkerTile(*object);
            if (tile >= 0)
                drawTile(object->cell.x, object->cell.y, tile);
        }
    };
    drawMarkers(host.Landforms(), -1);
    drawMarkers(host.FloorItems(), -1);
    const std::vector<IGameObj*> actors = host.Actors();
    for (const std::int32_t category : {NonPlayer, Enemy, Friend})
        drawMarkers(actors, category);
    // The leader bypasses IsMarkerShown, so this marker appears even when the leader is invisible
    // or in flight.
    if (map_.Leader && map_.IsInside(map_.Leader->cell.x, map_.Leader->cell.y))
        drawTile(map_.Leader->cell.x, map_.Leader->cell.y, kPlayerMarker);
    drawer.End();
}
