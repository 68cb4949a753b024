-- Floor 4: a generated floor of four rooms, lit; one of them is always a shop, its keeper at a
-- door (the goods are the dungeon's ShopTable).

FloorDesc = {
  zone_id = 0,
  bgm_id = 2,
  floor_id = 4,
  floor_name = "苔むした参道",
  floor_type = 0,
  wall_type = eCellType.Wall,
  map_size = {44, 32},
  player_point = {-1, -1},
  generator = { {eGenerateType.FourRooms, 1} },
  layers = { {priority = 12, visibility = true, texture_id = 1, blend_mode = 0} },
  init_enemy_count = 3,
  max_enemy_count = 4,
  enemy_pop_interval = 40,
  enemies = {
    {eActorType.Yukkuri, 1, 2, -1, -1, 0, 2},
    {eActorType.Wriggle, 1, 1, -1, -1, 0, 1},
  },
  npcs = {},
  shop_rate = 100,
  shop_rate_table = { {0, 1} },
}

function init()
  place_stairs()
end

function prologue()
  -- The floor start leaves the screen black: the scene reveals the floor behind it.
  AdvSys.fadein(0.5, 0, 0, 0, false)
  AdvSys.waitanim()
  coroutine.yield()
  AdvSys.msg([[苔の匂いがする。倒れた灯籠の先に、店が出ているようだ。]], [[案内]], 0)
  coroutine.yield()
end

function epilogue()
  -- The floor has faded to black: the story's own black layer takes the screen fade's
  -- place, so that the line and its window show over it while the player reads.
  AdvSys.fadeout(0, 0, 0, 0, true)
  AdvSys.fadein(0, 0, 0, 0, false)
  AdvSys.msg([[参道の突き当たりに、古い社が見えてきた。]], [[案内]], 0)
  coroutine.yield()
end

isAchievedGoal = nil
