-- Floor 2: strikes and hit filters.
showcase_floor(2, "剣と拳の間", {
  eActorType.Ichirin,
  eActorType.Iku,
  eActorType.Meiling,
  eActorType.Mokou,
  eActorType.Remilia,
  eActorType.Youmu
})
