-- Floor 3: cold, water and swarms, beside a pool on the right and a fire on the left.
local W, F = eCellType.Water, "fire"
showcase_floor(3, "氷と水の間", {
  eActorType.Chen,
  eActorType.Cirno,
  eActorType.Letty,
  eActorType.Lightstone,
  eActorType.Wriggle,
  eActorType.Yamame
}, {
  {4, -1, W}, {5, -1, W}, {4, 0, W}, {5, 0, W}, {4, 1, W}, {5, 1, W},
  {-5, -1, F}, {-5, 0, F}, {-5, 1, F},
})
