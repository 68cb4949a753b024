-- Floor 2: a dark generated floor; only the leader's surroundings are seen. Still only the
-- weakest kind of enemy: the stronger one waits from floor 3 on.

FloorDesc = {
  zone_id = 0,
  bgm_id = 3,
  floor_id = 2,
  floor_name = "灯りの消えた小径",
  floor_type = 0,
  wall_type = eCellType.Wall,
  enable_dimness = true,
  map_size = {48, 32},
  player_point = {-1, -1},
  generator = { {eGenerateType.DualPartition, 1} },
  layers = { {priority = 12, visibility = true, texture_id = 1, blend_mode = 0} },
  init_enemy_count = 2,
  max_enemy_count = 3,
  enemy_pop_interval = 50,
  enemies = {
    {eActorType.Yukkuri, 1, 1, -1, -1, 0, 2},
    {eActorType.Yukkuri, 1, 2, -1, -1, 0, 1},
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
  AdvSys.msg([[灯籠の火が消えている。足もとに気をつけて進もう。]], [[案内]], 0)
  coroutine.yield()
end

function epilogue()
  -- The floor has faded to black: the story's own black layer takes the screen fade's
  -- place, so that the line and its window show over it while the player reads.
  AdvSys.fadeout(0, 0, 0, 0, true)
  AdvSys.fadein(0, 0, 0, 0, false)
  AdvSys.msg([[暗がりを抜けた。灯籠の広場はすぐそこだ。]], [[案内]], 0)
  coroutine.yield()
end

isAchievedGoal = nil
