-- A road to the next hall: a generated floor (roads[11] in the dungeon's table).
road_floor(11)

-- Also standing here from the start: Flandre, whose blows leave a route's leader all but
-- felled, where the leader has outgrown them, the fox at her fourth rank, whom the road's
-- weights seldom draw, and the musician and the nun a route's path may pass by (not on the
-- road before the heavenly maiden's hall, which a leader come back after a fall starts at
-- level 1 or 2: one of them standing beside where the party came down felled it in three
-- turns) ({kind, rank, level}).
local T, R = eActorType, eActorRank
lay_on_road({ {T.Flandre, R.Rank01, 11}, {T.Ran, R.Rank04, 11}, {T.Merlin, R.Rank01, 6},
              {T.Ichirin, R.Rank01, 6} }, {})
