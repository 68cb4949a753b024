-- Floor 6: area specials and spell-card users.
showcase_floor(6, "天と地の間", {
  eActorType.Tenshi,
  eActorType.Reimu,
  eActorType.Suika,
  eActorType.Medicine
})
