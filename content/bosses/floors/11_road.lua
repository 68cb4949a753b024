-- A road to the next hall: a generated floor (roads[11] in the dungeon's table).
road_floor(11)

-- Also standing here from the start: Flandre, whose blows leave a route's leader all but
-- felled, where the leader has outgrown them, and the fox at her fourth rank, whom the road's
-- weights seldom draw ({kind, rank, level}).
local T, R = eActorType, eActorRank
lay_on_road({ {T.Flandre, R.Rank01, 11}, {T.Ran, R.Rank04, 11} }, {})
