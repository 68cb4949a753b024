
-- The busy floor: the first floor at the largest map the description format takes and a crowd
-- of enemies (the format sets no limit on their number; a spawn that finds no room cell fails).
FloorDesc.map_size = {127, 127}
FloorDesc.init_enemy_count = 1000
FloorDesc.max_enemy_count = 1000
