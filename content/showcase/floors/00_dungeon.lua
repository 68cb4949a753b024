-- The showcase "見本の庭" (the sample garden): one floor for each family of character kinds.
-- Every floor is one lit hall; its "init" stands each kind of the family in it as an enemy at
-- the third rank, so that all of them are in sight from the first turn, and lays the stairs.
-- Nothing is dropped: the floor holds only what it shows.

DungeonDesc = {
  title_name = "見本の庭",
  floor_count = 10,
  equip_curse_rate = 0,
  enable_item_take_in = false,
}

local none = { { {1, 0}, {0, 0} } }
DropRangeTable = {
  items = none, money = none, power = none, friendSpell = none, traps = none, landform = none,
}
ItemDropTable = {}
MoneyTable = {}
PowerTable = {}
FriendSpellTable = {}
TrapTable = {}
LandformTable = {}

-- The kinds the floor's "init" stands in the hall.
local floorKinds = {}

-- Describes floor `id` (from 1) named `name`, showing `kinds` (eActorType values).
function showcase_floor(id, name, kinds)
  floorKinds = kinds
  FloorDesc = {
    zone_id = 0,
    bgm_id = 2,
    floor_id = id,
    floor_name = name,
    floor_type = 0,
    wall_type = eCellType.Wall,
    map_size = {40, 24},
    player_point = {-1, -1},
    generator = { {eGenerateType.BigOneRoom, 1} },
    layers = { {priority = 12, visibility = true, texture_id = 1, blend_mode = 0} },
    init_enemy_count = 0,
    max_enemy_count = 0,
    enemy_pop_interval = 1000,
    enemies = {},
    npcs = {},
  }
end

function init()
  for _, kind in ipairs(floorKinds) do
    Dungeon.create_actor(eActorCategory.Enemy, kind, eActorRank.Rank03, 1, 0)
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
