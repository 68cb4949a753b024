-- The sample dungeon "石灯籠の森" (the stone-lantern wood): three floors, a generated one, a dark
-- one and a fixed one. Chunk 0 holds the dungeon's tables; each floor is a chunk of its own.

DungeonDesc = {
  title_name = "石灯籠の森",
  floor_count = 3,
  equip_curse_rate = 0,
}

DropRangeTable = {
  items = { { {1, 0}, {4, 6} } },
  money = { { {1, 0}, {1, 2} } },
  power = { { {1, 0}, {0, 1} } },
  friendSpell = { { {1, 0}, {0, 0} } },
  traps = { { {1, 0}, {0, 1} } },
  landform = { { {1, 0}, {0, 0} } },
}

-- The stairs (category 13, kind 0) are always among the floor's items; the rest is food,
-- drugs and money.
ItemDropTable = {
  {13, 0, 1000},
  {3, 0, 40},
  {4, 0, 30},
}
MoneyTable = { {9, 1, 10, {20, 120}} }
PowerTable = { {11, 0, 10} }
FriendSpellTable = {}
TrapTable = { {10, 0, 10} }
LandformTable = {}
