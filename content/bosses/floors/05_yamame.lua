-- Floor 5: the earth spider Yamame waits in the arena's heart, in her nest of sickness: round
-- the walls lie those her miasma has laid low, asleep until a blow wakes them, in sight from the
-- foot of the arena and far off the way up to her (her first landed blow ends the hall): kinds
-- too strong, too hard to harm or too quick to vanish to stand on a road, met here without a
-- fight. The taboo trap lies shown on the way up, beside her: the sisters it calls get a turn at
-- most before the leader's blow ends the hall.
boss_floor(5, "地底の病巣", 1, 2)

local T = eActorType
-- {kind, x, y}: cells of either size the arena's room takes, away from the way up to her.
local sleepers = { {T.Flandre, 3, 3}, {T.Unzan, 21, 3}, {T.Iku, 3, 11}, {T.Half, 21, 11}, {T.Murasa, 3, 7} }
local taboo = {12, 7}
-- The ship ghost stands only in water: a pool on the west wall holds her.
local pool = { {3, 6}, {4, 6}, {3, 7}, {4, 7}, {3, 8}, {4, 8} }

function init()
  stand_boss(eActorType.BossYamame, arena.heart[1], arena.heart[2])
  for _, cell in ipairs(pool) do
    Dungeon.set_cell_type(cell[1], cell[2], eCellType.Water)
  end
  for _, sleeper in ipairs(sleepers) do
    local actor = Dungeon.create_actor(eActorCategory.Enemy, sleeper[1], eActorRank.Rank01, 6, 0, sleeper[2], sleeper[3])
    if actor then
      -- The deep sleep that only a blow or the next floor ends.
      Actor.set_condition(actor, eConditionType.DozingEx)
    end
  end
  local trap = Dungeon.create_item(eItemCategory.Trap, 20, 9, taboo[1], taboo[2])
  if trap then
    Item.set_trap_detect(trap, true)
  end
end
