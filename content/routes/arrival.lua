-- What a dungeon's floors set down for sure beside something of the floor, read before the
-- dungeon's own builders (the later routes' and the boss dungeon's roads).

-- Places something with `place` (x, y, giving its handle or nil) on a floor cell of the room
-- the object `handle` stands in, `rings` steps from it (the first ring first); else with
-- `place` () anywhere. What a floor sets there for sure is met where the party comes in, not
-- left to which room a walk of the floor happens to cross.
local function in_the_room_of(handle, rings, place)
  local room = handle and Dungeon.get_room_id(handle)
  if room and room ~= -1 then
    local at = GameObj.get_points(handle)
    for _, ring in ipairs(rings) do
      for dy = -ring, ring do
        for dx = -ring, ring do
          local x, y = at.x + dx, at.y + dy
          if (dx == ring or dx == -ring or dy == ring or dy == -ring) and Dungeon.get_room_id(x, y) == room and
              Dungeon.get_cell_type(x, y) == eCellType.Floor then
            local placed = place(x, y)
            if placed then return placed end
          end
        end
      end
    end
  end
  return place()
end

-- Lays a thing of `category` and `kind` where the party comes in: in the leader's room, two
-- steps off or more (else on a random room cell).
local function lay_where_the_party_comes_in(category, kind)
  return in_the_room_of(Dungeon.get_player_handle(), {2, 3, 4, 5, 6}, function(x, y)
    if x then return Dungeon.create_item(category, kind, 0, x, y) end
    return Dungeon.create_item(category, kind, 9)
  end)
end

-- Stands an enemy of `kind` and `rank`, awake at `level` (1 when not given), where the party
-- comes in: in the leader's room, a few steps off, so that the leader sees it come (three only
-- in a small room: two steps off, the partners beside the leader struck it down before its
-- first move; else on a random room cell, or a water cell for one that only water takes).
local function stand_in_sight_of_the_party(kind, rank, level)
  level = level or 1
  return in_the_room_of(Dungeon.get_player_handle(), {4, 5, 6, 3}, function(x, y)
    if x then return Dungeon.create_actor(eActorCategory.Enemy, kind, rank, level, 0, x, y) end
    return Dungeon.create_actor(eActorCategory.Enemy, kind, rank, level, 9)
  end)
end

-- Stands an enemy of `kind`, `rank` and `level` where the leader comes upon it exploring: on a
-- floor cell drawn with the game's generator from those of the rooms the party did not come
-- into, more than four steps off, on the floor `FloorDesc.map_size` describes (else in sight
-- of the party, as above): for a floor that stands several, which would come at the leader
-- together from in sight. Only for a floor with no shop nor treasure room: their cells are not
-- told apart here.
local function stand_away_from_the_party(kind, rank, level)
  local leader = Dungeon.get_player_handle()
  local size = FloorDesc and FloorDesc.map_size
  local cells = {}
  if leader and size then
    local at, arrival = GameObj.get_points(leader), Dungeon.get_room_id(leader)
    for y = 0, size[2] - 1 do
      for x = 0, size[1] - 1 do
        local room = Dungeon.get_room_id(x, y)
        local far = x - at.x > 4 or at.x - x > 4 or y - at.y > 4 or at.y - y > 4
        if far and room and room ~= -1 and room ~= arrival and Dungeon.get_cell_type(x, y) == eCellType.Floor then
          cells[#cells + 1] = {x, y}
        end
      end
    end
  end
  while #cells > 0 do
    local drawn = Lua.xorshift(1, #cells)
    local x, y = cells[drawn][1], cells[drawn][2]
    cells[drawn] = cells[#cells]
    cells[#cells] = nil
    local placed = Dungeon.create_actor(eActorCategory.Enemy, kind, rank, level, 0, x, y)
    if placed then return placed end
  end
  return stand_in_sight_of_the_party(kind, rank, level)
end

-- Whether a partner of kind `kind` walks with the party: her card lies only then.
local function walks_with_the_party(kind)
  for index = 0, Dungeon.get_friends_count() - 1 do
    if Actor.get_actor_type(Dungeon.get_friends_handle(index)) == kind then
      return true
    end
  end
  return false
end
