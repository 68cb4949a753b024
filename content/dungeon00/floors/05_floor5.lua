-- Floor 5, the last: a small generated floor around the old shrine. Its stairs end the run.

FloorDesc = {
  zone_id = 0,
  bgm_id = 3,
  floor_id = 5,
  floor_name = "森の奥の社",
  floor_type = 0,
  wall_type = eCellType.Wall,
  map_size = {40, 28},
  player_point = {-1, -1},
  generator = { {eGenerateType.DualPartition, 1} },
  layers = { {priority = 12, visibility = true, texture_id = 1, blend_mode = 0} },
  init_enemy_count = 2,
  max_enemy_count = 3,
  enemy_pop_interval = 60,
  enemies = {
    {eActorType.Yukkuri, 1, 2, -1, -1, 0, 2},
    {eActorType.Wriggle, 1, 1, -1, -1, 0, 1},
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
  AdvSys.msg([[森のいちばん奥。社の前の灯籠に、ひとつだけ火が残っている。]], [[案内]], 0)
  coroutine.yield()
end

function epilogue()
  -- The first route is cleared and the second opens at the home floor's gate.
  Dungeon.set_global_flags(eGF.route_01_clear, true)
  Dungeon.set_global_flags(eGF.open_route_02, true)
  -- The floor has faded to black: the story's own black layer takes the screen fade's
  -- place, so that the line and its window show over it while the player reads.
  AdvSys.fadeout(0, 0, 0, 0, true)
  AdvSys.fadein(0, 0, 0, 0, false)
  AdvSys.msg([[最後の灯籠に火を分けてもらった。石灯籠の森を抜けた。おつかれさま。]], [[案内]], 0)
  coroutine.yield()
end

isAchievedGoal = nil
