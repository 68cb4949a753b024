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

function init()
  place_stairs()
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
