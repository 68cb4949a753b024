-- Floor 4: hooks on moves and attacks.
showcase_floor(4, "裁きの間", {
  eActorType.Eiki,
  eActorType.Komachi,
  eActorType.Mamizou
})
