-- Floor 8: item thieves and changers.
showcase_floor(8, "盗人の間", {
  eActorType.Hina,
  eActorType.Minoriko,
  eActorType.Nazrin,
  eActorType.Nitori,
  eActorType.Ran,
  eActorType.Yukari,
  eActorType.Yuyuko
})
