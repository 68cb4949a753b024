-- Floor 6: the miasma's hall, a story floor with no boss of its own. The party enters at the
-- hall's east end; ヤマメ watches from its west end beside the stairs, the way on. Three times,
-- as the party crosses the hall, she lets her miasma loose on the leader: the cards that blunt
-- each burst are spent by it, and a leader without them falls.
boss_floor(6, "瘴気の回廊", 1, 2)
FloorDesc.floor_type = eFloorType.Normal
isAchievedGoal = nil -- no boss: the stairs are the way on
FloorDesc.player_point = {21, 7}
-- The hall's room is 22 x 12 cells or 19 x 9 (from (3, 3)): every place below lies in both.
FloorDesc.npcs = { {eActorType.BossYamame, 0, 1, 4, 5} }

local stairs = {4, 8}
-- The spider's leavings ({category, kind, x, y}; a trap lies shown), apart: before the first
-- burst, off the way to it, where a leader coming in whole looks it over, a poison trap; past
-- the last burst, beside the stairs where the way to them from the hall's lower half passes (a leader
-- the bursts left hurt makes straight for the stairs), a land mine, which leaves whoever sets
-- it off one hit point and so takes nothing from a leader the bursts left at one (before the
-- bursts it would leave a leader one hit point that the first burst, blunted to half rounded
-- up, takes).
local leavings = {
  {eItemCategory.Trap, 2, 20, 10}, {eItemCategory.Trap, 0, 5, 9},
}

-- The bursts from the entry westwards: a column of the hall, crossed anywhere, lets one loose,
-- once a visit (its global flag says it has been), after a line that tells what comes.
local bursts = {
  {
    column = 19, flag = eGF.route11_event01, event = "route11_event1", speaker = "案内",
    line = [[回廊の奥の暗がりで、土蜘蛛の少女が笑った。足もとから瘴気が噴き上がる！]],
  },
  {
    column = 14, flag = eGF.route11_event02, event = "route11_event2", speaker = "ヤマメ",
    line = [[まだ立っていられるの？　なら、もう一度浴びていきなさい！]],
  },
  {
    column = 9, flag = eGF.route11_event03, event = "route11_event3", speaker = "ヤマメ",
    line = [[しぶといわね。これで最後よ、病に呑まれなさい！]],
  },
}

-- The story scene a column's cells run: the line, then her burst on the leader.
local function let_loose(burst)
  if Dungeon.get_global_flags(burst.flag) or Dungeon.get_npcs_count() < 1 then
    return
  end
  Dungeon.set_global_flags(burst.flag, true)
  AdvSys.msg(burst.line, burst.speaker, 0)
  coroutine.yield()
  Dungeon[burst.event](Dungeon.get_npcs_handle(0))
end

function miasma_burst1() let_loose(bursts[1]) end
function miasma_burst2() let_loose(bursts[2]) end
function miasma_burst3() let_loose(bursts[3]) end

function init()
  -- The miasma weighs on the leader: no dashing through the hall.
  Dungeon.set_yamame_floor_state()
  for i, burst in ipairs(bursts) do
    -- Each visit to the hall meets all three bursts again.
    Dungeon.set_global_flags(burst.flag, false)
    for y = 1, arena.height - 2 do
      Dungeon.set_cell_event(burst.column, y, eEventType.CallScript, eEventMode.OnCell, "miasma_burst" .. i)
    end
  end
  Dungeon.create_item(eItemCategory.Stair, 0, 9, stairs[1], stairs[2])
  for _, thing in ipairs(leavings) do
    local item = Dungeon.create_item(thing[1], thing[2], 9, thing[3], thing[4])
    if item and thing[1] == eItemCategory.Trap then
      Item.set_trap_detect(item, true)
    end
  end
end

function prologue()
  AdvSys.fadein(0.5, 0, 0, 0, false)
  AdvSys.waitanim()
  coroutine.yield()
  AdvSys.msg([[澱んだ空気の回廊に出た。奥に、階段と土蜘蛛の少女の姿が見える。]], [[案内]], 0)
  coroutine.yield()
end
