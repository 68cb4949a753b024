-- Floor 9: floor changers. Things lie beside Flandre (above the leader), whose wave turns them
-- to junk, and to Kyouko's right (right of the leader), for her to sling; Kaguya's riddles lay
-- traps from the dungeon's trap table.
showcase_floor(9, "変わる床の間", {
  eActorType.Flandre,
  eActorType.Futo,
  eActorType.Kyouko,
  eActorType.Kaguya
}, {
  {1, -2, "item", eItemCategory.Drug, 0},
  {-1, -2, "item", eItemCategory.Food, 0},
  {3, 0, "item", eItemCategory.Drug, 1},
  {3, 1, "item", eItemCategory.Food, 1},
})
