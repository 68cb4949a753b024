-- Floor 6: the ice fairy boss in the arena's heart.
boss_floor(6, "氷の湖", 1, 2)

function init()
  stand_boss(eActorType.BossCirno, arena.heart[1], arena.heart[2])
end

-- Only her own defeat ends the floor.
function isAchievedGoal(...)
  if boss_defeated(...) then
    clear_floor(6)
  end
end
