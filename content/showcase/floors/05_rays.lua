-- Floor 5: archers and rays, two cells from the leader, whose diagonal neighbours are walls:
-- the shots go along the lines the walls leave open.
local X = eCellType.Wall
showcase_floor(5, "弓と光線の間", {
  eActorType.Eirin,
  eActorType.Toziko,
  eActorType.Udongein,
  eActorType.Utsuho
}, {
  {-1, -1, X}, {1, -1, X}, {-1, 1, X}, {1, 1, X},
}, 9)
