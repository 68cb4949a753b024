-- The showcase "見本の庭" (the sample garden): one floor for each family of character kinds,
-- then a floor with a shop and both its keepers, then rooms joined only by warp traps, then
-- two card floors, each with two partners and their cards.
-- Every floor is one lit hall; the party starts in its middle and its "init" stands each kind
-- of the family around the leader as an enemy at the third rank (the nearest places first, so
-- that all of them are on the screen from the first turn), then lays the stairs. Nothing is
-- dropped: the floor holds only what it shows.

DungeonDesc = {
  title_name = "見本の庭",
  floor_count = 14,
  equip_curse_rate = 0,
  enable_item_take_in = false,
}

local none = { { {1, 0}, {0, 0} } }
DropRangeTable = {
  items = none, money = none, power = none, friendSpell = none, traps = none, landform = none,
}
ItemDropTable = {}
-- The shop's goods: a few of the common things, four to six of them.
ShopTable = {
  { item_count = { {4, 1}, {6, 1} }, items = { {0, 0, 10}, {1, 0, 10}, {3, 2, 10}, {4, 0, 10}, {6, 2, 10, {2, 3}} } },
}
MoneyTable = {}
PowerTable = {}
FriendSpellTable = {}
-- The traps Tei sets in the tricksters' hall, mild ones (none are scattered: traps = none above).
TrapTable = {
  {10, 1, 10}, {10, 2, 10}, {10, 4, 10},
}
LandformTable = {}

-- The kinds the floor's "init" stands in the hall, and the leader's place in its middle.
local floorKinds = {}
local centre = {20, 12}

-- The places around the leader within three columns and two rows (what the screen shows),
-- nearest first.
local places = {}
for distance = 1, 13 do
  for dy = -2, 2 do
    for dx = -3, 3 do
      if dx * dx + dy * dy == distance then
        places[#places + 1] = {dx, dy}
      end
    end
  end
end

-- Cells of the hall changed before the kinds stand in it: {column, row from the centre, cell
-- type}, {column, row, "fire"} for a fire landform, or {column, row, "item", category, kind}
-- for an item lying there. The cell type changes what the cell is
-- (water, wall) but not the hall's drawn tiles; the minimap shows it.
local floorCells = {}

-- The first of the places the kinds take (later ones stand them farther from the leader).
local firstPlace = 1
-- The places the kinds take: those around the leader, or a card floor's line.
local kindPlaces = places
-- The partners a card floor's party has (eFriendType values), nil elsewhere.
local floorFriends = nil

-- Describes floor `id` (from 1) named `name`, showing `kinds` (eActorType values, a kind listed
-- twice stands twice) on a hall with `cells` changed (none when nil), the kinds taking the
-- places from `first` on (1 when nil).
function showcase_floor(id, name, kinds, cells, first)
  floorKinds = kinds
  floorCells = cells or {}
  firstPlace = first or 1
  kindPlaces = places
  floorFriends = nil
  FloorDesc = {
    zone_id = 0,
    bgm_id = 2,
    floor_id = id,
    floor_name = name,
    floor_type = 0,
    wall_type = eCellType.Wall,
    map_size = {40, 24},
    player_point = {centre[1], centre[2]},
    generator = { {eGenerateType.BigOneRoom, 1} },
    layers = { {priority = 12, visibility = true, texture_id = 1, blend_mode = 0} },
    init_enemy_count = 0,
    max_enemy_count = 0,
    enemy_pop_interval = 1000,
    enemies = {},
    npcs = {},
  }
end

-- The ring of plain walls five cells around the leader on a card floor: it keeps the kinds
-- outside from walking up to the party, so the leader has time to declare, and a laser fired
-- from inside meets it whichever way it points, and digs it.
local ringRadius = 5
-- Where the cards lie beside the leader, and the line where the kinds stand above the ring
-- (a column, then the places either side of its head), so that a laser meets several.
local cardPlaces = { {1, 1}, {-1, 1} }
local line = { {0, -7}, {0, -8}, {0, -9}, {-2, -7}, {2, -7} }
-- A laser flies only at an enemy on the screen (about three rows either side of the leader)
-- in its partner's line, and the kinds walled off from the party wander out of sight: a
-- laser's floor pens its five kinds instead, one to a cell, in a closed row along the top of
-- a ring three cells off. Every column inside the ring has one of them above it, on the screen
-- from anywhere inside, so that the laser fired northwards from anywhere inside meets one.
local penRadius = 3
local pen = { {0, -4}, {-1, -4}, {1, -4}, {-2, -4}, {2, -4} }

-- Describes floor `id` as a card floor named `name`: the party is the leader and the partners
-- `friends` (eFriendType values, whoever came before leaves), `cards` (eCardType values) lie
-- beside the leader inside a ring of walls, and `kinds` stand in a line outside it (with
-- `penned`, in the pen above a closer ring).
function card_floor(id, name, friends, cards, kinds, penned)
  local radius = penned and penRadius or ringRadius
  local cells = {}
  for d = -radius, radius do
    cells[#cells + 1] = {d, -radius, eCellType.Wall}
    cells[#cells + 1] = {d, radius, eCellType.Wall}
    cells[#cells + 1] = {-radius, d, eCellType.Wall}
    cells[#cells + 1] = {radius, d, eCellType.Wall}
    if penned then
      cells[#cells + 1] = {d, -radius - 2, eCellType.Wall}
    end
  end
  if penned then
    cells[#cells + 1] = {-radius, -radius - 1, eCellType.Wall}
    cells[#cells + 1] = {radius, -radius - 1, eCellType.Wall}
  end
  for i, card in ipairs(cards) do
    cells[#cells + 1] = {cardPlaces[i][1], cardPlaces[i][2], "item", eItemCategory.Card, card}
  end
  showcase_floor(id, name, kinds, cells)
  kindPlaces = penned and pen or line
  floorFriends = friends
end

function init()
  if floorFriends then
    for friend = 0, eFriendType.MaxFriend - 1 do
      Dungeon.remove_friend(friend)
    end
    for _, friend in ipairs(floorFriends) do
      Dungeon.add_friend(friend)
    end
  end
  for _, cell in ipairs(floorCells) do
    if cell[3] == "fire" then
      Dungeon.create_landform(eLandformType.Fire, 0, centre[1] + cell[1], centre[2] + cell[2])
    elseif cell[3] == "item" then
      Dungeon.create_item(cell[4], cell[5], 0, centre[1] + cell[1], centre[2] + cell[2])
    else
      Dungeon.set_cell_type(centre[1] + cell[1], centre[2] + cell[2], cell[3])
    end
  end
  for i, kind in ipairs(floorKinds) do
    local place = kindPlaces[firstPlace + i - 1]
    local made = place and Dungeon.create_actor(eActorCategory.Enemy, kind, eActorRank.Rank03, 1, 0,
                                                centre[1] + place[1], centre[2] + place[2])
    if not made then
      Dungeon.create_actor(eActorCategory.Enemy, kind, eActorRank.Rank03, 1, 0)
    end
  end
  Dungeon.create_item(eItemCategory.Stair, 0, 9)
end

function prologue()
  -- The floor start leaves the screen black: the scene reveals the floor behind it.
  AdvSys.fadein(0.5, 0, 0, 0, false)
  AdvSys.waitanim()
  coroutine.yield()
end

function epilogue()
  AdvSys.fadeout(0, 0, 0, 0, true)
  AdvSys.fadein(0, 0, 0, 0, false)
end

isAchievedGoal = nil
