-- Floor 4: the guard robot in its armour stands in the arena's heart.
boss_floor(4, "河童の防衛線", 1, 2)

function init()
  stand_boss(eActorType.BossGuard, arena.heart[1], arena.heart[2])
end

-- Only her own defeat ends the floor.
function isAchievedGoal(...)
  if boss_defeated(...) then
    clear_floor(4)
  end
end
