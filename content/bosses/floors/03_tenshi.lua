-- Floor 3: the boss Tenshi in the middle of the arena with her first two LightStones beside
-- her (her barrier holds while a stone stands); the keystone funnels come when she calls them.
boss_floor(3, "緋想の天", 1, 2)

function init()
  local x, y = arena.heart[1], arena.heart[2]
  stand_boss(eActorType.BossTenshi, x, y)
  Dungeon.create_actor(eActorCategory.Enemy, eActorType.Lightstone, eActorRank.Rank06, 1, 0, x - 3, y + 1)
  Dungeon.create_actor(eActorCategory.Enemy, eActorType.Lightstone, eActorRank.Rank06, 1, 0, x + 3, y + 1)
end
