-- Floor 1: the boss Tenshi in the middle of the arena with her first two LightStones beside
-- her. Her barrier holds while a stone stands.
boss_floor(1, "緋想の天", 1, 2)

function init()
  local x, y = arena.heart[1], arena.heart[2]
  stand_boss(eActorType.BossTenshi, x, y)
  Dungeon.create_actor(eActorCategory.Enemy, eActorType.Lightstone, eActorRank.Rank06, 1, 0, x - 3, y + 1)
  Dungeon.create_actor(eActorCategory.Enemy, eActorType.Lightstone, eActorRank.Rank06, 1, 0, x + 3, y + 1)
end

-- Only her own defeat ends the floor: her stones and funnels are bosses' kin too.
function isAchievedGoal(...)
  if boss_defeated(...) then
    clear_floor(1)
  end
end
