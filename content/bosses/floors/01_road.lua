-- A road to the next hall: a generated floor (roads[1] in the dungeon's table).
road_floor(1)
