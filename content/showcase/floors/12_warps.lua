-- Floor 12: rooms in split areas with no corridor between them, each holding a warp trap that
-- carries whoever steps on it to another room. A generated floor; nobody else stands in it.
FloorDesc = {
  zone_id = 0,
  bgm_id = 2,
  floor_id = 12,
  floor_name = "転移の間",
  floor_type = 0,
  wall_type = eCellType.Wall,
  map_size = {40, 24},
  player_point = {-1, -1},
  generator = { {eGenerateType.Warp, 1} },
  layers = { {priority = 12, visibility = true, texture_id = 1, blend_mode = 0} },
  init_enemy_count = 0,
  max_enemy_count = 0,
  enemy_pop_interval = 1000,
  enemies = {},
  npcs = {},
}
