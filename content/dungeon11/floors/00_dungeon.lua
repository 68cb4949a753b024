-- The home dungeon "守矢神社境内" (the shrine grounds): one fixed floor where the party rests
-- between runs. Nothing is dropped here; the counters, the gate and the characters are the
-- floor's events. The yard's shop (laid by the floor's "init") sells a candy, an orb and
-- picks from ShopTable, and buys back what the leader wore when a run was lost.

DungeonDesc = {
  title_name = "守矢神社境内",
  floor_count = 1,
  equip_curse_rate = 0,
}

DropRangeTable = {
  items = { { {1, 0}, {0, 0} } },
  money = { { {1, 0}, {0, 0} } },
  power = { { {1, 0}, {0, 0} } },
  friendSpell = { { {1, 0}, {0, 0} } },
  traps = { { {1, 0}, {0, 0} } },
  landform = { { {1, 0}, {0, 0} } },
}

ItemDropTable = {}
-- The yard shop's picks besides its fixed goods: waffles, teas, tags and the first field card.
ShopTable = {
  { item_count = { {9, 1} }, items = { {3, 2, 10}, {4, 0, 10}, {6, 2, 6, {2, 3}}, {5, 0, 4} } },
}
MoneyTable = {}
PowerTable = {}
FriendSpellTable = {}
TrapTable = {}
LandformTable = {}
