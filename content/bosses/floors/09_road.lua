-- A road to the next hall: a generated floor (roads[9] in the dungeon's table).
road_floor(9)

-- Also standing here from the start, where a leader past the guard robot outmatches them: the
-- cloud that fells a route's leader in two blows, the hell raven at the rank of her blazing
-- shots, and the swordswoman and the abbess, whom a route's last floors stand where a leader
-- may be warped away from them before they move ({kind, rank, level}).
local T, R = eActorType, eActorRank
lay_on_road({ {T.Unzan, R.Rank01, 10}, {T.Utsuho, R.Rank03, 10}, {T.Youmu, R.Rank02, 10},
              {T.Byakuren, R.Rank02, 10} }, {})
