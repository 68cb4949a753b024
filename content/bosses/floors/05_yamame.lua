-- Floor 5: the earth spider Yamame waits in the arena's heart.
boss_floor(5, "地底の病巣", 1, 2)

function init()
  stand_boss(eActorType.BossYamame, arena.heart[1], arena.heart[2])
end
