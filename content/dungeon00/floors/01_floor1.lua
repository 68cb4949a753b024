-- Floor 1: a generated floor of rooms and corridors, lit, with a few of the weakest enemies.

FloorDesc = {
  zone_id = 0,
  bgm_id = 2,
  floor_id = 1,
  floor_name = "森の入口",
  floor_type = 0,
  wall_type = eCellType.Wall,
  map_size = {64, 40},
  player_point = {-1, -1},
  generator = { {eGenerateType.Standard, 1} },
  layers = { {priority = 12, visibility = true, texture_id = 1, blend_mode = 0} },
  -- {character kind, rank, level, x, y, kept, weight}: x, y -1 for a random room cell.
  init_enemy_count = 2,
  max_enemy_count = 3,
  enemy_pop_interval = 60,
  enemies = {
    {eActorType.Yukkuri, 1, 1, -1, -1, 0, 1},
  },
  npcs = {},
}

-- A strengthening gap with two places and a sword lie beside where the party starts: a
-- weapon put into the gap grows by one for every floor it is carried down. A piece of junk lies
-- there too, the first thing a new player learns to throw.
local kStrengtheningGap, kGapPlaces, kSword, kJunk = 1, 2, 2, 0

-- Lays a new item on the first free floor cell around the leader; its handle, or nil.
local function lay_beside_leader(category, kind)
  local at = GameObj.get_points(Dungeon.get_player_handle())
  for _, d in ipairs({ {1, 0}, {-1, 0}, {0, 1}, {0, -1}, {1, 1}, {-1, 1}, {1, -1}, {-1, -1} }) do
    local x, y = at.x + d[1], at.y + d[2]
    if Dungeon.get_cell_type(x, y) == eCellType.Floor then
      local item = Dungeon.create_item(category, kind, 0, x, y)
      if item then return item end
    end
  end
  return nil
end

function init()
  place_stairs()
  local gap = lay_beside_leader(eItemCategory.Sukima, kStrengtheningGap)
  if gap then Item.set_use_count(gap, kGapPlaces) end
  lay_beside_leader(eItemCategory.Weapon, kSword)
  lay_beside_leader(eItemCategory.Other, kJunk)
end

function prologue()
  -- The floor start leaves the screen black: the scene reveals the floor behind it.
  AdvSys.fadein(0.5, 0, 0, 0, false)
  AdvSys.waitanim()
  coroutine.yield()
  AdvSys.msg([[石灯籠の並ぶ森に着いた。灯りを頼りに、階段を探そう。]], [[案内]], 0)
  coroutine.yield()
end

function epilogue()
  -- The floor has faded to black: the story's own black layer takes the screen fade's
  -- place, so that the line and its window show over it while the player reads.
  AdvSys.fadeout(0, 0, 0, 0, true)
  AdvSys.fadein(0, 0, 0, 0, false)
  AdvSys.msg([[階段を下りると、森はいっそう暗くなった。]], [[案内]], 0)
  coroutine.yield()
end

isAchievedGoal = nil
