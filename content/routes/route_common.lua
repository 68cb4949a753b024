
-- What every later route shares, read after the route's own table `route` (the chunk before
-- this one): the dungeon's description, its drop, shop and trap tables, and the floor builder
-- each floor chunk calls with its number.

DungeonDesc = {
  title_name = route.name,
  floor_count = #route.floors,
  equip_curse_rate = 0,
  enable_item_take_in = true,
}

-- {floor band {first, last (0: open)}, {min, max}}: a few more things than the sample dungeon,
-- traps on every floor (more of them than there, for the eye drops to show), and three or four
-- partners' cards on each floor: a card of a partner not in the party is drawn and not laid,
-- so with two partners about half of them lie.
DropRangeTable = {
  items = { { {1, 0}, {7, 9} } },
  money = { { {1, 0}, {1, 2} } },
  power = { { {1, 0}, {1, 2} } },
  friendSpell = { { {1, 0}, {3, 4} } },
  traps = { { {1, 0}, {4, 6} } },
  landform = { { {1, 0}, {0, 0} } },
}

-- {category, kind, weight, {min, max}, {first floor, last floor}}: the things of the sample
-- dungeon, and every field and player's card from the second floor on (categories: 0 weapon,
-- 1 shield, 2 amulet, 3 food, 4 drug, 5 card, 6 tag, 7 gap, 8 orb, 9 other), and the eye
-- drops that show a floor's traps. The route's own cards (route.cards) lie from its first floor
-- and far more often, so that each route shows its few cards for sure; the route's own rows
-- (route.items) follow.
ItemDropTable = {
  {0, 0, 10}, {0, 1, 6, {0, 0}, {3, 0}}, {1, 0, 10}, {2, 4, 6},
  {3, 2, 24}, {3, 1, 8}, {4, 0, 20}, {4, 1, 8}, {4, 9, 30},
  {6, 2, 8, {2, 3}}, {7, 0, 4, {2, 3}}, {8, 0, 6}, {9, 0, 10},
}
local fieldCards = { 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21,
                     22, 23, 36, 37, 38, 39, 40 }
for _, card in ipairs(fieldCards) do
  ItemDropTable[#ItemDropTable + 1] = {5, card, 3, {0, 0}, {2, 0}}
end
for _, card in ipairs(route.cards) do
  ItemDropTable[#ItemDropTable + 1] = {5, card, 20}
end
for _, row in ipairs(route.items) do
  ItemDropTable[#ItemDropTable + 1] = row
end

-- A shop's goods, on the floor that asks for one: the common things, cards among them, and
-- the route's own goods (route.goods).
ShopTable = {
  { item_count = { {5, 1}, {6, 2}, {7, 1} },
    items = { {0, 0, 8}, {1, 0, 8}, {3, 2, 10}, {4, 0, 10}, {4, 9, 6}, {6, 2, 6, {2, 3}}, {5, 0, 4} } },
}
for _, row in ipairs(route.goods) do
  ShopTable[1].items[#ShopTable[1].items + 1] = row
end

-- The room the monster-house card turns one: a few of the floor's own enemies (no list of
-- its own) and things of the floor's tables.
MonsterHouseTable = {
  { enter_msg = [[モンスターハウスだ！]], enemy_count = {3, 4}, item_count = {2, 3}, trap_count = {0, 0} },
}

MoneyTable = { {9, 1, 10, {30, 150}}, {9, 1, 5, {100, 400}, {3, 0}} }
PowerTable = { {11, 0, 10, {1, 5}} }
-- The partners' cards, all as likely: a card lies only while its partner is in the party.
FriendSpellTable = {
  {5, 24, 3}, {5, 25, 3}, {5, 26, 3}, {5, 27, 3}, {5, 28, 3}, {5, 29, 3},
  {5, 30, 3}, {5, 31, 3}, {5, 32, 3}, {5, 33, 3}, {5, 34, 3}, {5, 35, 3},
}
-- Every kind of trap; those that call enemies, drop the party a floor or break the taboo, and
-- the land mine, from the third floor on and rarer. The route's own traps (route.traps, as
-- {kind, first floor}) are far more common there, so that each route shows its few.
TrapTable = {
  {10, 1, 10}, {10, 2, 10}, {10, 3, 10}, {10, 4, 10}, {10, 5, 10}, {10, 6, 10},
  {10, 12, 10}, {10, 13, 10}, {10, 15, 10}, {10, 21, 10},
  {10, 7, 8}, {10, 9, 6}, {10, 10, 6}, {10, 14, 4}, {10, 16, 6}, {10, 17, 6}, {10, 18, 4}, {10, 19, 6},
  {10, 0, 4, {0, 0}, {3, 0}}, {10, 8, 4, {0, 0}, {3, 0}}, {10, 11, 4, {0, 0}, {3, 0}},
  {10, 20, 2, {0, 0}, {3, 0}},
}
for _, trap in ipairs(route.traps) do
  TrapTable[#TrapTable + 1] = {10, trap[1], 40, {0, 0}, {trap[2], 0}}
end
LandformTable = {}

-- The floor the chunk describes, kept for its prologue and epilogue.
local current = nil

-- Describes floor `index` of the route from route.floors[index]: its name, generator and size,
-- whether it is dark or has a shop, its enemies as {kind, rank, weight} (level 1, anywhere), and
-- its lines. The last floor's stairs clear the route and open the next.
function route_floor(index)
  current = route.floors[index]
  current.index = index
  local enemies = {}
  for _, row in ipairs(current.enemies) do
    enemies[#enemies + 1] = {row[1], row[2], 1, -1, -1, 0, row[3]}
  end
  FloorDesc = {
    zone_id = 0,
    bgm_id = current.dark and 3 or 2,
    floor_id = index,
    floor_name = current.name,
    floor_type = 0,
    wall_type = eCellType.Wall,
    enable_dimness = current.dark == true,
    map_size = current.size,
    -- Where the party comes in: a random room cell, or the cell the floor names.
    player_point = current.start or {-1, -1},
    generator = { {current.generator, 1} },
    layers = { {priority = 12, visibility = true, texture_id = 1, blend_mode = 0} },
    -- A leader arrives at level 1: the first floor starts with two enemies about and calls
    -- the next ones more slowly, so that the leader grows a few levels on one or two at a
    -- time. New ones come often enough that each of a floor's few kinds shows while the
    -- floor is explored.
    init_enemy_count = index == 1 and 2 or 4,
    max_enemy_count = index == 1 and 5 or 6,
    enemy_pop_interval = index == 1 and 40 or 30,
    enemies = enemies,
    npcs = {},
  }
  -- A shop on the floor that asks for one; on every other floor none of its own, but the shop
  -- card may open one there. Likewise no monster house of its own, but the card that makes
  -- the room one may.
  FloorDesc.shop_rate = current.shop and 100 or 0
  FloorDesc.shop_rate_table = { {0, 1} }
  FloorDesc.monsterhouse_rate = 0
  FloorDesc.monsterhouse_rate_table = { {0, 1} }
end

-- Makes the floor just described fixed, from `layout`: the table the build encodes from the
-- floor's picture (its cells, rooms and two tile layers: the ground on the fixed tileset, the
-- water on the water tileset). The picture gives the floor's size.
function fixed_floor(layout)
  FloorDesc.map_type = eMapType.FixedMap
  FloorDesc.level_elements = layout.level_elements
  FloorDesc.room_types = layout.room_types
  FloorDesc.layers = {
    {priority = 12, visibility = true, texture_id = 2, blend_mode = 0, base64str = layout.layer_base64str[1]},
    {priority = 12, visibility = true, texture_id = 0, blend_mode = 0, base64str = layout.layer_base64str[2]},
  }
end

-- Teas laid for sure on a route's first floors (by floor): a level-1 leader finds healing
-- before the route's kinds wear it down.
local teasOnFloor = { 2, 1 }
local kTea = 0

function init()
  -- One stairs on a random room cell outside shops and treasure rooms, and the teas likewise.
  Dungeon.create_item(eItemCategory.Stair, 0, 9)
  for _ = 1, teasOnFloor[current.index] or 0 do
    Dungeon.create_item(eItemCategory.Drug, kTea, 9)
  end
  -- The things the route lays for sure on this floor (route.laid[floor], as {category, kind},
  -- `far` for one laid anywhere, `partner` for a partner's card, laid while she walks): the
  -- few cards and traps the tables alone leave to chance, and one of each of the route's own
  -- traps on the floor they start on. The things lie where the party comes in; a trap lies on
  -- a random room cell, shown, so that a player sees what it is and may try it (not beside a
  -- leader just come in, of a level the floor's traps may fell).
  local laid = {}
  for _, thing in ipairs((route.laid or {})[current.index] or {}) do
    if not thing.partner or walks_with_the_party(thing.partner) then
      laid[#laid + 1] = thing
    end
  end
  for _, trap in ipairs(route.traps) do
    if trap[2] == current.index then
      laid[#laid + 1] = {eItemCategory.Trap, trap[1]}
    end
  end
  for _, thing in ipairs(laid) do
    if thing[1] == eItemCategory.Trap or thing.far then
      local laid = Dungeon.create_item(thing[1], thing[2], 9)
      if laid and thing[1] == eItemCategory.Trap then
        Item.set_trap_detect(laid, true)
      end
    else
      lay_where_the_party_comes_in(thing[1], thing[2])
    end
  end
  -- The kinds the route stands on this floor for sure (route.standing[floor], as {kind, rank}),
  -- awake at level 1 where the party comes in, a few steps off (one that only water takes, such
  -- as the ship ghost, on a random water cell), as the floor's own enemies start: the few a
  -- floor's weights alone may leave out.
  for _, kind in ipairs((route.standing or {})[current.index] or {}) do
    stand_in_sight_of_the_party(kind[1], kind[2])
  end
end

function prologue()
  -- The floor start leaves the screen black: the scene reveals the floor behind it.
  AdvSys.fadein(0.5, 0, 0, 0, false)
  AdvSys.waitanim()
  coroutine.yield()
  AdvSys.msg(current.arrive, [[案内]], 0)
  coroutine.yield()
end

-- A route's number as the flags name it, two digits (the floor scripts have no string library).
local function two_digits(number)
  return (number < 10 and "0" or "") .. number
end

function epilogue()
  if current.index == #route.floors then
    Dungeon.set_global_flags(eGF["route_" .. two_digits(route.number) .. "_clear"], true)
    for _, opens in ipairs(route.opens) do
      Dungeon.set_global_flags(eGF["open_route_" .. two_digits(opens)], true)
    end
  end
  -- The floor has faded to black: the story's own black layer takes the screen fade's
  -- place, so that the line and its window show over it while the player reads.
  AdvSys.fadeout(0, 0, 0, 0, true)
  AdvSys.fadein(0, 0, 0, 0, false)
  AdvSys.msg(current.leave, [[案内]], 0)
  coroutine.yield()
end

isAchievedGoal = nil
