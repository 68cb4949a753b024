-- Floor 5: the earth spider Yamame waits in the arena's heart, in her nest of sickness: about
-- the hall lie those her miasma has laid low, asleep until a blow wakes them, in sight from the
-- foot of the arena and off the way up to her (her first landed blow ends the hall): kinds
-- too strong, too hard to harm or too quick to vanish to stand on a road, met here without a
-- fight. The taboo trap lies shown on the way up, beside her: the sisters it calls get a turn at
-- most before the leader's blow ends the hall.
boss_floor(5, "地底の病巣", 1, 2)

local T = eActorType
-- {kind, x, y}: five cells off the way up to her on either side, within the screen round the
-- arena's foot (it shows some six cells either way and three or four up and down).
local sleepers = { {T.Flandre, 7, 6}, {T.Iku, 7, 8}, {T.Unzan, 17, 6}, {T.Half, 17, 9}, {T.Murasa, 7, 11} }
local taboo = {12, 7}
-- The ship ghost stands only in water: a pool in the south-west holds her.
local pool = { {6, 10}, {7, 10}, {6, 11}, {7, 11} }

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
