-- A road to the next hall: a generated floor (roads[2] in the dungeon's table).
-- A leader may come off the first road at level 6: Suika comes at that level, not the road's.
for _, row in ipairs(roads[2].enemies) do
  if row[1] == eActorType.Suika then
    row[3] = 6
  end
end
road_floor(2)

-- Also standing here from the start, where a leader who has come up the first road outmatches
-- them: kinds the routes draw that a route's path may pass by ({kind, rank, level}).
local T, R = eActorType, eActorRank
local standing = { {T.Kyouko, R.Rank01, 6}, {T.Merlin, R.Rank01, 6},
                   {T.Ichirin, R.Rank01, 6}, {T.Udongein, R.Rank01, 6} }
lay_on_road(standing, {})
