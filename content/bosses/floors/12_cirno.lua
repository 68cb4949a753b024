-- Floor 12: the ice fairy boss in the arena's heart between two ponds (the picture beside this
-- file), on whose free water cells her freeze raises icicles. The zone is the halls' brightest,
-- where the water reads at a glance.
boss_floor(12, "氷の湖", 0, 2)
fixed_arena(layout)

function init()
  stand_boss(eActorType.BossCirno, arena.heart[1], arena.heart[2])
end
