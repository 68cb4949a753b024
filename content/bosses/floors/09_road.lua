-- A road to the next hall: a generated floor (roads[9] in the dungeon's table).
road_floor(9)

-- Also standing here from the start, where a leader past the guard robot outmatches them: the
-- cloud that fells a route's leader in two blows, and the hell raven at the rank of her
-- blazing shots ({kind, rank, level}).
local T, R = eActorType, eActorRank
lay_on_road({ {T.Unzan, R.Rank01, 10}, {T.Utsuho, R.Rank03, 10} }, {})
