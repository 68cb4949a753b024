-- Floor 5: the earth spider Yamame waits in the arena's heart, in her nest of sickness. The
-- taboo trap lies shown on the way up, beside her: the sisters it calls get a turn at most
-- before the leader's blow ends the hall.
boss_floor(5, "地底の病巣", 1, 2)

local taboo = {12, 7}

function init()
  stand_boss(eActorType.BossYamame, arena.heart[1], arena.heart[2])
  local trap = Dungeon.create_item(eItemCategory.Trap, 20, 9, taboo[1], taboo[2])
  if trap then
    Item.set_trap_detect(trap, true)
  end
end
