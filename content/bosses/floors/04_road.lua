-- A road to the next hall: a generated floor (roads[4] in the dungeon's table).
road_floor(4)

-- Also standing here from the start, where a leader past the heavenly maiden outmatches them:
-- kinds the routes draw that a route's path may pass by ({kind, rank, level}). Not on the road
-- before her hall, which a leader come back after a fall starts at level 1 or 2: one of them
-- standing beside where the party came down felled it in three turns. Not Unzan, Iku or
-- Flandre: on this dark road a blow of Unzan's, or Iku whom no blow hurts, wears down even a
-- leader of level 17.
local T, R = eActorType, eActorRank
local standing = { {T.Komachi, R.Rank01, 6}, {T.Miko, R.Rank01, 4}, {T.Parsee, R.Rank01, 6},
                   {T.Half, R.Rank01, 6}, {T.Lunasa, R.Rank01, 6}, {T.Lyrica, R.Rank01, 6}, {T.Tei, R.Rank01, 6},
                   {T.Nue, R.Rank01, 6}, {T.Senjunamako, R.Rank01, 6}, {T.Toramaru, R.Rank01, 6},
                   {T.Kyouko, R.Rank01, 6}, {T.Merlin, R.Rank01, 6}, {T.Ichirin, R.Rank01, 6},
                   {T.Udongein, R.Rank01, 6} }
lay_on_road(standing, {})
