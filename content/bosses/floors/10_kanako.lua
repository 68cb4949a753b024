-- Floor 10: the goddess Kanako at her altar in the arena's heart, her priestesses on either
-- side. She never leaves her cell: every fourth action of hers drops pillars on fifty marked
-- cells, and the pillars that hit nobody stay on the floor as onbashira, closing the arena in
-- as the fight draws on.
boss_floor(10, "御柱の祭壇", 1, 2)

-- Her level: a goddess stands up to far more blows than the boss row's first level gives.
local kanako_level = 30

function init()
  local x, y = arena.heart[1], arena.heart[2]
  local kanako = Dungeon.create_actor(eActorCategory.Enemy, eActorType.BossKanako, eActorRank.Boss, kanako_level, 0, x, y)
  Dungeon.add_boss_handle(kanako)
  Dungeon.create_actor(eActorCategory.Enemy, eActorType.Sanae, eActorRank.Rank03, 1, 0, x - 3, y)
  Dungeon.create_actor(eActorCategory.Enemy, eActorType.Sanae, eActorRank.Rank03, 1, 0, x + 3, y)
end
