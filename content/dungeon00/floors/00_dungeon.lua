-- The sample dungeon "石灯籠の森" (the stone-lantern wood): five short floors, a generated one,
-- a dark one, a fixed one and two more generated ones, the last of which ends the run. Chunk
-- 0 holds the dungeon's tables; each floor is a chunk of its own. Sized so that a player
-- clears it in a few minutes.

DungeonDesc = {
  title_name = "石灯籠の森",
  floor_count = 5,
  equip_curse_rate = 0,
  -- The party goes in with what it carries from the home floor (bought, withdrawn, kept).
  enable_item_take_in = true,
}

-- How many drops of each kind a floor gets: {floor band {first, last (0: open)}, {min, max}}.
DropRangeTable = {
  items = { { {1, 2}, {4, 6} }, { {3, 0}, {5, 7} } },
  money = { { {1, 0}, {1, 2} } },
  power = { { {1, 0}, {0, 1} } },
  friendSpell = { { {1, 0}, {0, 0} } },
  traps = { { {1, 0}, {0, 1} } },
  landform = { { {1, 0}, {0, 0} } },
}

-- {category, kind, weight, {min, max}, {first floor, last floor}}. The stairs (category 13,
-- kind 0) outweigh everything, so that every floor has its way on; then waffles and teas,
-- a yin-yang ball and a broom from the third floor on.
ItemDropTable = {
  {13, 0, 1000},
  {3, 2, 40},
  {3, 1, 15, {0, 0}, {2, 0}},
  {4, 0, 30},
  {4, 1, 15, {0, 0}, {3, 0}},
  {0, 0, 10, {0, 0}, {3, 0}},
  {0, 1, 6, {0, 0}, {4, 0}},
}
MoneyTable = { {9, 1, 10, {20, 120}}, {9, 1, 5, {100, 300}, {4, 0}} }
PowerTable = { {11, 0, 10} }
FriendSpellTable = {}
TrapTable = { {10, 0, 10} }
LandformTable = {}
