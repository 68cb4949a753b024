-- A road to the next hall: a generated floor (roads[13] in the dungeon's table).
road_floor(13)
