-- Floor 11: a shop with both keepers: a generated floor, one room of it always a shop, its
-- keeper at the door nearest the stairs (or the first one) and a guard at each other door.
FloorDesc = {
  zone_id = 0,
  bgm_id = 2,
  floor_id = 11,
  floor_name = "店の間",
  floor_type = 0,
  wall_type = eCellType.Wall,
  map_size = {44, 32},
  player_point = {-1, -1},
  generator = { {eGenerateType.Standard, 1} },
  layers = { {priority = 12, visibility = true, texture_id = 1, blend_mode = 0} },
  init_enemy_count = 0,
  max_enemy_count = 0,
  enemy_pop_interval = 1000,
  enemies = {},
  npcs = {},
  shop_rate = 100,
  shop_rate_table = { {0, 1} },
}
