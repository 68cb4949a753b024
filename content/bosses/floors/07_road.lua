-- A road to the next hall: a generated floor (roads[7] in the dungeon's table).
road_floor(7)

-- Out of its armour the guard robot turns away, by the colour of its field, either the
-- leader's blows or its shots, and waits behind the robots that crowd the leader: a large
-- power that fills every barrage lies here, so that the leader enters the hall with its shots
-- (the chain passes through the crowd to it, the burst onto the cells round the one it hits).
local kFullPower = 50
-- The miasma's last burst leaves the leader at one hit point: the stream's keepers leave teas
-- in its pack on arrival (beside it when the pack is full), and no one stands about at first,
-- so that it heals before the road's kinds come.
local kTea, kTeasOnArrival = 0, 2
local lay_road = init
init = function()
  lay_road()
  local power = Dungeon.create_item(eItemCategory.Power, 0, 9)
  if power then
    Item.set_use_count(power, kFullPower)
  end
  local leader = Dungeon.get_player_handle()
  for _ = 1, kTeasOnArrival do
    local carried = Actor.get_num_items(leader)
    Actor.add_item(leader, eItemCategory.Drug, kTea)
    if Actor.get_num_items(leader) == carried then
      local at = GameObj.get_points(leader)
      Dungeon.create_item(eItemCategory.Drug, kTea, 9, at.x, at.y)
    end
  end
end
