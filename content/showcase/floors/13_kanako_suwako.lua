-- Floor 13: Kanako and Suwako in the party, the meteors and the curse lying by the start.
card_floor(13, "神と祟りの間", {eFriendType.Kanako, eFriendType.Suwako},
  {eCardType.MeteoricOnbashira, eCardType.Mishaguchi},
  {eActorType.Rumia, eActorType.Mystia, eActorType.Momiji, eActorType.Toramaru, eActorType.Unzan})
