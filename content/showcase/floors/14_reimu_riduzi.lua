-- Floor 14: Reimu and Riduzi in the party, the light orbs and the laser lying by the start.
card_floor(14, "封印と光線の間", {eFriendType.Reimu, eFriendType.Riduzi},
  {eCardType.FantasticSealing, eCardType.MasterSpark},
  {eActorType.Rumia, eActorType.Mystia, eActorType.Momiji, eActorType.Toramaru, eActorType.Unzan})
