-- Floor 3: cold, water and swarms.
showcase_floor(3, "氷と水の間", {
  eActorType.Chen,
  eActorType.Cirno,
  eActorType.Letty,
  eActorType.Lightstone,
  eActorType.Wriggle,
  eActorType.Yamame
})
