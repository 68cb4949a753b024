-- Floor 7: the goddess Suwako in the arena's heart.
boss_floor(7, "雨の社", 1, 2)

function init()
  stand_boss(eActorType.BossSuwako, arena.heart[1], arena.heart[2])
end

-- Only her own defeat ends the floor.
function isAchievedGoal(...)
  if boss_defeated(...) then
    clear_floor(7)
  end
end
