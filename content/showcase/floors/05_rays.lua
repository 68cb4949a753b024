-- Floor 5: archers and rays.
showcase_floor(5, "弓と光線の間", {
  eActorType.Eirin,
  eActorType.Toziko,
  eActorType.Udongein,
  eActorType.Utsuho
})
