-- Floor 3: the miasma's hall, a story floor with no boss of its own; the way on is its stairs.
boss_floor(3, "瘴気の回廊", 1, 2)
FloorDesc.floor_type = eFloorType.Normal

function init()
  Dungeon.create_item(eItemCategory.Stair, 0, 9)
end
