-- A road to the next hall: a generated floor (roads[2] in the dungeon's table).
-- A leader may come off the first road at level 6: Suika comes at that level, not the road's.
for _, row in ipairs(roads[2].enemies) do
  if row[1] == eActorType.Suika then
    row[3] = 6
  end
end
road_floor(2)
