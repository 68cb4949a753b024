-- The home dungeon "守矢神社境内" (the shrine grounds): one fixed floor where the party rests
-- between runs. Nothing is dropped here; the counters, the gate and the characters are the
-- floor's events.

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
MoneyTable = {}
PowerTable = {}
FriendSpellTable = {}
TrapTable = {}
LandformTable = {}
