-- Route 5, "古道具屋の裏庭" (the curio shop's back yard): five generated floors of the floor
-- changers and the archers, with the village's scholars and the temple's, a few kinds to a
-- floor so that each is met. The drugs Eirin's arrows carry lie on the route and sit in its
-- shop. Unzan, who fells a leader of the last floor's level in three blows, is rare there (a
-- weight of 1 among 61).
-- On the last floor Eirin, Kaguya, Kyouko and Udongein come at Rank03 as well: the poison arrow,
-- the riddles, the longer sling, the lunatic eyes' higher form (not Toziko: her Rank03 volley of
-- three felled a leader of this floor's level; her higher ranks stand on the boss dungeon's roads).
local T, R = eActorType, eActorRank
route = {
  number = 5, opens = { 6 }, name = "古道具屋の裏庭",
  floors = {
    { name = "裏庭の垣根", generator = eGenerateType.Standard, size = {48, 32},
      enemies = { {T.Yukkuri, R.Rank01, 3}, {T.LilyWhite, R.Rank01, 2},
                  {T.Akyu, R.Rank01, 1}, {T.Keine, R.Rank01, 1}, {T.Kyouko, R.Rank01, 1} },
      arrive = [[古道具の転がる裏庭だ。垣根の向こうで誰かが掃除をしている。]],
      leave = [[寺の鐘が聞こえてきた。]] },
    { name = "寺の参道", generator = eGenerateType.Standard, size = {44, 30},
      enemies = { {T.Toramaru, R.Rank01, 2}, {T.Senjunamako, R.Rank01, 2}, {T.Futo, R.Rank01, 2},
                  {T.Toziko, R.Rank01, 2} },
      arrive = [[寺の参道だ。毘沙門天の使いが見回りをしている。]],
      leave = [[がらくたの山が見えてきた。]] },
    { name = "がらくたの山", generator = eGenerateType.FourRooms, size = {44, 32}, shop = true,
      enemies = { {T.Kyouko, R.Rank01, 2}, {T.Eirin, R.Rank01, 1}, {T.Kaguya, R.Rank01, 2},
                  {T.Keine, R.Rank01, 2},
                  {T.Udongein, R.Rank01, 2}, {T.Toramaru, R.Rank01, 2}, {T.Patchouli, R.Rank02, 1} },
      arrive = [[がらくたの山の間に、店が開いている。薬も並んでいるようだ。]],
      leave = [[縁側から月が見えた。]] },
    { name = "月の見える縁側", generator = eGenerateType.DualPartition, size = {44, 30}, dark = true,
      enemies = { {T.Eirin, R.Rank02, 2}, {T.Udongein, R.Rank02, 2}, {T.Kaguya, R.Rank02, 2},
                  {T.Patchouli, R.Rank02, 2} },
      arrive = [[月明かりだけの縁側だ。矢の音に気をつけよう。]],
      leave = [[床下から熱い風が吹いてくる。]] },
    { name = "地下の炉", generator = eGenerateType.Standard, size = {48, 32},
      enemies = { {T.Utsuho, R.Rank03, 12}, {T.Toziko, R.Rank02, 12}, {T.Futo, R.Rank03, 12},
                  {T.Eirin, R.Rank02, 6}, {T.Akyu, R.Rank03, 12}, {T.Kaguya, R.Rank02, 6},
                  {T.Unzan, R.Rank01, 1}, {T.Eirin, R.Rank03, 2}, {T.Kaguya, R.Rank03, 2},
                  {T.Kyouko, R.Rank03, 3}, {T.Udongein, R.Rank03, 3} },
      arrive = [[地下の炉の前だ。熱で空気が揺れている。]],
      leave = [[古道具屋の裏庭を抜けた。]] },
  },
  -- The drugs of Eirin's arrows: poison, sleeping, slowing and the detonating powder.
  items = { {4, 12, 3}, {4, 15, 3}, {4, 16, 3}, {4, 17, 2}, {4, 3, 4} },
  goods = { {4, 12, 4}, {4, 15, 4}, {4, 17, 3}, {4, 3, 6} },
  -- The player's own cards and the trading card; the land mine (from the third floor), the
  -- falling stone, knowing the floor and drunkenness. Not the taboo among them: the Flandres
  -- it calls fell a leader of this route's level (like every route it may lay one from the
  -- third floor, rarely).
  cards = { 36, 37, 38, 39, 40, 22 },
  traps = { {0, 3}, {12, 1}, {14, 1}, {13, 1} },
  -- Standing for sure, awake: Akyu on the temple's path (on the first floor, beside a leader
  -- come in at level 1, two of her felled it). Not Unzan: awake on the last floor, he felled
  -- its level-6 leader in two blows.
  -- The teacher and the yamabiko stand on it too, the first floor's chance kinds, the
  -- librarian among the junk (on the dark veranda she casts from out of sight), and the
  -- princess on the veranda.
  standing = { {}, { {T.Akyu, R.Rank01}, {T.Keine, R.Rank01}, {T.Kyouko, R.Rank01} }, { {T.Patchouli, R.Rank02} },
               { {T.Kaguya, R.Rank02} } },
  -- Laid for sure: the onbashira on the room and on the floor's enemies on the first floor,
  -- while the goddess they call walks with the party (or the dragon ring and the wide and widest
  -- lasers, while theirs do); the shop card on the temple's path, which has no shop of its own.
  laid = { { {eItemCategory.Card, 25, partner = T.Kanako}, {eItemCategory.Card, 26, partner = T.Kanako},
             {eItemCategory.Card, 32, partner = T.Reimu}, {eItemCategory.Card, 34, partner = T.Riduzi},
             {eItemCategory.Card, 35, partner = T.Riduzi} },
           { {eItemCategory.Card, 22} } },
}
