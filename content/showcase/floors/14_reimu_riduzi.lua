-- Floor 14: Reimu and Riduzi in the party, the laser and the light orbs lying by the start.
-- The kinds are penned above the ring for the laser, and are five of the cloud youkai: the
-- light orbs, which strike the whole hall and may well be declared first, fell the others
-- (20 hit points at this rank) and leave the laser nobody to fire at.
card_floor(14, "封印と光線の間", {eFriendType.Reimu, eFriendType.Riduzi},
  {eCardType.MasterSpark, eCardType.FantasticSealing},
  {eActorType.Unzan, eActorType.Unzan, eActorType.Unzan, eActorType.Unzan, eActorType.Unzan}, true)
