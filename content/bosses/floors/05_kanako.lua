-- Floor 5: the goddess Kanako in the arena's heart.
boss_floor(5, "御柱の祭壇", 1, 2)

function init()
  stand_boss(eActorType.BossKanako, arena.heart[1], arena.heart[2])
end

-- Only her own defeat ends the floor.
function isAchievedGoal(...)
  if boss_defeated(...) then
    clear_floor(5)
  end
end
