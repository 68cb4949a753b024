-- Floor 1: the hall. The party starts in its middle; the 41 kinds of card lie in the two rows
-- above it and the 22 kinds of trap, found, in the row below, so that a walk along the cards
-- shows the traps too; the stairs are beyond the cards' far end.

local centre = {20, 12}
local kCards, kTraps = 41, 22

FloorDesc = {
  zone_id = 0,
  bgm_id = 2,
  floor_id = 1,
  floor_name = "札と罠の間",
  floor_type = 0,
  wall_type = eCellType.Wall,
  map_size = {40, 24},
  player_point = {centre[1], centre[2]},
  generator = { {eGenerateType.BigOneRoom, 1} },
  layers = { {priority = 12, visibility = true, texture_id = 1, blend_mode = 0} },
  init_enemy_count = 0,
  max_enemy_count = 0,
  enemy_pop_interval = 1000,
  enemies = {},
  npcs = {},
}

-- The cell of the i-th thing (from 0) of rows `width` wide starting `top` rows from the centre.
local function cell(i, width, top)
  local column = i % width
  return centre[1] - (width - width % 2) / 2 + column, centre[2] + top + (i - column) / width
end

function init()
  for kind = 0, kCards - 1 do
    local x, y = cell(kind, 21, -2)
    Dungeon.create_item(eItemCategory.Card, kind, 0, x, y)
  end
  for kind = 0, kTraps - 1 do
    local x, y = cell(kind, 22, 1)
    local trap = Dungeon.create_item(eItemCategory.Trap, kind, 0, x, y)
    if trap then Item.set_trap_detect(trap, true) end
  end
  Dungeon.create_item(eItemCategory.Stair, 0, 0, centre[1] + 14, centre[2] - 4)
end
