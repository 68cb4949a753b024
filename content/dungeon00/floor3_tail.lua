}

FloorDesc = {
  zone_id = 0,
  bgm_id = 4,
  floor_id = 3,
  floor_name = "灯籠の広場",
  floor_type = 0,
  wall_type = eCellType.Wall,
  map_type = 1,
  map_size = {32, 16},
  player_point = {-1, -1},
  level_elements = layout.level_elements,
  room_types = layout.room_types,
  layers = {
    {priority = 12, visibility = true, texture_id = 2, blend_mode = 0, base64str = layout.layer_base64str[1]},
    {priority = 12, visibility = true, texture_id = 0, blend_mode = 0, base64str = layout.layer_base64str[2]},
  },
  init_enemy_count = 2,
  max_enemy_count = 3,
  enemy_pop_interval = 50,
  enemies = {
    {eActorType.Wriggle, 1, 1, -1, -1, 0, 1},
    {eActorType.Yukkuri, 1, 2, -1, -1, 0, 2},
    -- She may stand on the pond.
    {eActorType.Byakuren, 1, 2, -1, -1, 0, 1},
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
  AdvSys.msg([[森の奥の広場に出た。池のほとりのどこかに、奥へ続く階段があるはずだ。]], [[案内]], 0)
  coroutine.yield()
end

function epilogue()
  -- The floor has faded to black: the story's own black layer takes the screen fade's
  -- place, so that the line and its window show over it while the player reads.
  AdvSys.fadeout(0, 0, 0, 0, true)
  AdvSys.fadein(0, 0, 0, 0, false)
  AdvSys.msg([[広場の先に、苔むした参道が続いている。]], [[案内]], 0)
  coroutine.yield()
end

isAchievedGoal = nil
