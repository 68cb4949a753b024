-- Floor 4: hooks on moves and attacks: Eiki with two Komachi, and Mamizou.
showcase_floor(4, "裁きの間", {
  eActorType.Eiki,
  eActorType.Komachi,
  eActorType.Komachi,
  eActorType.Mamizou
})
