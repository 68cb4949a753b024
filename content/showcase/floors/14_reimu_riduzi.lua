-- Floor 14: Reimu and Riduzi in the party, the laser and the light orbs lying by the start.
card_floor(14, "封印と光線の間", {eFriendType.Reimu, eFriendType.Riduzi},
  {eCardType.MasterSpark, eCardType.FantasticSealing},
  {eActorType.Rumia, eActorType.Mystia, eActorType.Momiji, eActorType.Toramaru, eActorType.Unzan})
