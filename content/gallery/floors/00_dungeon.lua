-- The gallery "札と罠の回廊" (the corridor of cards and traps): one floor, a lit hall. Nothing is
-- dropped or called: the floor holds only what its "init" lays.

DungeonDesc = {
  title_name = "札と罠の回廊",
  floor_count = 1,
  equip_curse_rate = 0,
  enable_item_take_in = false,
}

local none = { { {1, 0}, {0, 0} } }
DropRangeTable = {
  items = none, money = none, power = none, friendSpell = none, traps = none, landform = none,
}
ItemDropTable = {}
MoneyTable = {}
PowerTable = {}
FriendSpellTable = {}
TrapTable = {}
LandformTable = {}

function prologue()
  -- The floor start leaves the screen black: the scene reveals the floor behind it.
  AdvSys.fadein(0.5, 0, 0, 0, false)
  AdvSys.waitanim()
  coroutine.yield()
end

function epilogue()
  AdvSys.fadeout(0, 0, 0, 0, true)
  AdvSys.fadein(0, 0, 0, 0, false)
end

isAchievedGoal = nil
