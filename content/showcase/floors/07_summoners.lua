-- Floor 7: summoners and revivers.
showcase_floor(7, "呼び声の間", {
  eActorType.Alice,
  eActorType.Doll,
  eActorType.Aya,
  eActorType.Miko,
  eActorType.Seiga,
  eActorType.Yoshika
})
