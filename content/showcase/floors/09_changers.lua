-- Floor 9: floor changers.
showcase_floor(9, "変わる床の間", {
  eActorType.Flandre,
  eActorType.Futo,
  eActorType.Kyouko,
  eActorType.Kaguya
})
