-- A road to the next hall: a generated floor (roads[4] in the dungeon's table).
road_floor(4)

-- Also standing here from the start, where a leader past the heavenly maiden outmatches them:
-- kinds the routes draw that a route's path may pass by ({kind, rank, level}). Not Unzan, Iku
-- or Flandre: on this dark road a blow of Unzan's, or Iku whom no blow hurts, wears down even
-- a leader of level 17. No more than these, and at level 3: at level 6 (with four more
-- besides, or with the road's own), eight came at a leader of level 16 at once and felled it.
local T, R = eActorType, eActorRank
local standing = { {T.Komachi, R.Rank01, 3}, {T.Miko, R.Rank01, 3}, {T.Parsee, R.Rank01, 3},
                   {T.Half, R.Rank01, 3}, {T.Lunasa, R.Rank01, 3}, {T.Lyrica, R.Rank01, 3}, {T.Tei, R.Rank01, 3},
                   {T.Nue, R.Rank01, 3}, {T.Senjunamako, R.Rank01, 3}, {T.Toramaru, R.Rank01, 3} }
lay_on_road(standing, {})
