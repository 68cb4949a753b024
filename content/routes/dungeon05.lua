-- Route 6, "紅い館の門前" (before the scarlet mansion's gate): five generated floors of the area
-- specials and the spell-card users, with the mansion's and the underground's own, a few kinds
-- to a floor so that each is met, the ranks at their highest; Byakuren waits in the hall.
-- Flandre, who leaves a leader 1 HP at a blow, comes only there, rarely and at her first rank,
-- and the strongest kinds of the hall no higher than their third: a leader enters at level 1
-- and is no more than about level 8 there. Reimu, who fells a leader of the second floor's
-- level (about 3) at a blow, comes only in the hall, rarely.
-- Clearing it opens the boss halls' route, and the showcase and the gallery.
-- On the hall Medicine comes at Rank03 too, where she lets her poisons loose.
local T, R = eActorType, eActorRank
route = {
  number = 6, opens = { 7, 10, 11 }, name = "紅い館の門前",
  floors = {
    { name = "館の門前", generator = eGenerateType.Standard, size = {48, 32},
      enemies = { {T.Yukkuri, R.Rank01, 3}, {T.LilyWhite, R.Rank01, 2},
                  {T.Meiling, R.Rank01, 1}, {T.Medicine, R.Rank01, 1}, {T.Sakuya, R.Rank01, 1} },
      arrive = [[紅い館の門の前だ。門番が眠っているうちに通り抜けよう。]],
      leave = [[門の脇に、地底へ続く穴が開いていた。]] },
    { name = "地底の抜け穴", generator = eGenerateType.Standard, size = {44, 30},
      enemies = { {T.Rin, R.Rank01, 3}, {T.Satori, R.Rank01, 2}, {T.Koishi, R.Rank01, 2},
                  {T.Yuugi, R.Rank01, 2} },
      arrive = [[地底の抜け穴だ。猫車を押す音が近づいてくる。]],
      leave = [[穴を抜けると、館の広い庭に出た。]] },
    { name = "館の庭", generator = eGenerateType.FourRooms, size = {44, 32}, shop = true,
      enemies = { {T.Yuugi, R.Rank02, 2}, {T.MameSuika, R.Rank02, 3}, {T.Medicine, R.Rank02, 2}, {T.Suika, R.Rank02, 1},
                  {T.Sakuya, R.Rank02, 2}, {T.Riduzi, R.Rank02, 1} },
      arrive = [[館の庭だ。花壇の陰に店がある。]],
      leave = [[時計塔の鐘が鳴った。]] },
    { name = "時計塔の下", generator = eGenerateType.DualPartition, size = {44, 30}, dark = true,
      enemies = { {T.Tenshi, R.Rank01, 3}, {T.Suika, R.Rank02, 1},
                  {T.Remilia, R.Rank02, 1}, {T.Sakuya, R.Rank02, 2}, {T.Rin, R.Rank02, 1} },
      arrive = [[時計塔の下は暗い。地面が揺れている気がする。]],
      leave = [[大広間の扉が開いた。]] },
    { name = "館の大広間", generator = eGenerateType.Standard, size = {48, 32},
      enemies = { {T.Byakuren, R.Rank02, 3}, {T.Tenshi, R.Rank03, 1}, {T.Tenshi, R.Rank02, 2}, {T.Suika, R.Rank03, 3},
                  {T.Medicine, R.Rank02, 3}, {T.Medicine, R.Rank03, 3}, {T.Koishi, R.Rank02, 6},
                  {T.Satori, R.Rank02, 6}, {T.Yuugi, R.Rank02, 6}, {T.Rin, R.Rank02, 3},
                  {T.Flandre, R.Rank01, 1}, {T.Reimu, R.Rank01, 1} },
      arrive = [[館の大広間だ。ここを抜ければ、この道も終わりだ。]],
      leave = [[紅い館の門前を抜けた。天界への道と、見本の庭と札の回廊が開いた。]] },
  },
  -- An antidote against Medicine's poison and the elixir.
  items = { {4, 3, 6}, {4, 23, 1} },
  goods = { {4, 3, 6}, {4, 21, 3}, {5, 38, 3} },
  -- The light, the mansion, the nightmare, the uprooting, the frenzy and the trading cards
  -- again; the fire, the forgetting, the pitfall, the trap that calls enemies and the rot (not
  -- the taboo: the Flandre it calls fells a leader of this route's level).
  cards = { 0, 13, 16, 19, 20, 22 },
  traps = { {15, 1}, {18, 1}, {8, 3}, {11, 3}, {7, 1} },
  -- Laid for sure on the first floor, where the party comes in, while their partners walk with
  -- it: the shrine maiden's dragon ring and the widest laser (or the onbashira on the room); the
  -- shop card on the second, which has no shop of its own (the route's tables draw it seldom);
  -- on the last, the card that revives a fallen partner, which the party carries up to the
  -- boss dungeon, where partners fall (one carried from the earlier routes is lost with a fall).
  laid = { { {eItemCategory.Card, 32, partner = T.Reimu}, {eItemCategory.Card, 35, partner = T.Riduzi},
             {eItemCategory.Card, 25, partner = T.Kanako} },
           { {eItemCategory.Card, 22} }, {}, {}, { {eItemCategory.Card, 23} } },
  -- Standing for sure, awake: the gatekeeper, who has followed the party down the hole (stood
  -- on the third route beside its other sure kinds, she felled leaders of level 2 and 8; here
  -- she stands with the closed-eyed satori alone, whom the hole's weights may leave out and the
  -- last floor stood out of the party's sight). Not the abbess, whom the last floor's weights seldom draw: stood beside
  -- where the party comes in, she and the floor's Suika felled a leader of level 9 (she stands
  -- for sure on the boss dungeon's road before the altar, where the leader outmatches her).
  standing = { {}, { {T.Meiling, R.Rank01}, {T.Koishi, R.Rank01} } },
}
