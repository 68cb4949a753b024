-- A road to the next hall: a generated floor (roads[7] in the dungeon's table).
road_floor(7)

-- Out of its armour the guard robot turns away, by the colour of its field, either the
-- leader's blows or its shots, and waits behind the robots that crowd the leader: a large
-- power that fills every barrage lies here, so that the leader enters the hall with its shots
-- (the chain passes through the crowd to it, the burst onto the cells round the one it hits).
local kFullPower = 50
local lay_road = init
init = function()
  lay_road()
  local power = Dungeon.create_item(eItemCategory.Power, 0, 9)
  if power then
    Item.set_use_count(power, kFullPower)
  end
end
