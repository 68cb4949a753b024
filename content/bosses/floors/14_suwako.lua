-- Floor 14, the halls' last: the goddess Suwako in the middle of an open hall (the picture
-- beside this file), so that her rain has every cell within three steps of her to fall on.
boss_floor(14, "雨の社", 0, 2)
fixed_arena(layout)

function init()
  stand_boss(eActorType.BossSuwako, arena.heart[1], arena.heart[2])
end
