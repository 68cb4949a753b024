-- Floor 8: the guard robot in its armour stands in the arena's heart (the picture beside this
-- file). Once it has purged its armour it makes for its battery post at (8, 12), and from there
-- aims its beam south-east at a leader standing below row 16: the room is taller than the other
-- halls' so that both lie inside it.
boss_floor(8, "河童の防衛線", 1, 2)
FloorDesc.map_size = {arena.width, 22}
fixed_arena(layout)
-- Its beam fires at its first action down a band five cells wide below it: the party enters
-- beside the band, not in it, as the hall's first sight shows the band marked.
FloorDesc.player_point = {arena.heart[1] + 4, arena.entry[2]}

-- One of its robots stands guard at the hall's north wall from the start; the rest it calls.
function init()
  stand_boss(eActorType.BossGuard, arena.heart[1], arena.heart[2])
  Dungeon.create_actor(eActorCategory.Enemy, eActorType.BossGuardPM, eActorRank.Boss, 1, 0, arena.heart[1], 2)
end
