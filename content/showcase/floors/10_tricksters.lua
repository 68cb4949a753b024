-- Floor 10: tricksters and helpers.
showcase_floor(10, "いたずらの間", {
  eActorType.Nue,
  eActorType.Tei,
  eActorType.Hakutaku,
  eActorType.Half,
  eActorType.Hatate,
  eActorType.Kanako,
  eActorType.Kanamefunnel,
  eActorType.Kogasa
})
