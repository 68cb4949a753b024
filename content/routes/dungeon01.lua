-- Route 2, "竹林の小道" (the bamboo path): five generated floors of the cold and water kinds and
-- the tricksters, with the fairies of the wood, a few kinds to a floor so that each is met.
-- Letty and Cirno share their floors. On the last, Nue comes at Rank03 too, where she may turn
-- the leader into a yukkuri, and rarely Yamame at Rank04, with her second virus (a route's
-- leader starts the next at its own strength again).
local T, R = eActorType, eActorRank
route = {
  number = 2, opens = { 3 }, name = "竹林の小道",
  floors = {
    { name = "竹林の入口", generator = eGenerateType.Standard, size = {48, 32},
      enemies = { {T.Yukkuri, R.Rank01, 3}, {T.Rumia, R.Rank01, 2}, {T.LilyWhite, R.Rank01, 2},
                  {T.Wriggle, R.Rank01, 2} },
      arrive = [[竹の葉が鳴っている。小道の先に、階段があるはずだ。]],
      leave = [[どこかで妖精たちがいたずらの相談をしている。]] },
    { name = "妖精の小径", generator = eGenerateType.Standard, size = {44, 30},
      enemies = { {T.SunnyMilk, R.Rank01, 3}, {T.StarSapphire, R.Rank01, 3}, {T.LunaChild, R.Rank01, 3},
                  {T.Yukkuri, R.Rank01, 2} },
      arrive = [[光と音と星の妖精が、竹の陰からこちらをうかがっている。]],
      leave = [[竹林の奥から、冷たい風が吹いてくる。]] },
    { name = "霧の竹やぶ", generator = eGenerateType.FourRooms, size = {44, 32}, shop = true,
      enemies = { {T.Cirno, R.Rank01, 3}, {T.Letty, R.Rank01, 3}, {T.Yamame, R.Rank01, 3},
                  {T.Kogasa, R.Rank01, 3} },
      arrive = [[冷たい霧の中に、氷の妖精がいる。どこかに店も出ているらしい。]],
      leave = [[霧が晴れると、兎の足跡が続いていた。]] },
    { name = "兎の抜け道", generator = eGenerateType.Standard, size = {48, 32}, dark = true,
      enemies = { {T.Tei, R.Rank02, 2}, {T.Hakutaku, R.Rank02, 2}, {T.Half, R.Rank02, 3},
                  {T.Hatate, R.Rank02, 3}, {T.Chen, R.Rank02, 2} },
      arrive = [[暗い抜け道だ。足もとの罠に気をつけよう。]],
      leave = [[抜け道の先に、坂道が見えてきた。]] },
    { name = "永遠亭への坂", generator = eGenerateType.DualPartition, size = {44, 30},
      enemies = { {T.Kanako, R.Rank02, 1}, {T.Nue, R.Rank02, 2}, {T.Chen, R.Rank02, 2}, {T.Kogasa, R.Rank02, 2},
                  {T.Tei, R.Rank02, 2}, {T.Hakutaku, R.Rank02, 2}, {T.Half, R.Rank02, 2},
                  {T.Cirno, R.Rank02, 2}, {T.Letty, R.Rank02, 2}, {T.SunnyMilk, R.Rank02, 1},
                  {T.StarSapphire, R.Rank02, 1}, {T.LunaChild, R.Rank02, 1}, {T.Yamame, R.Rank02, 2},
                  {T.Hatate, R.Rank02, 2}, {T.Nue, R.Rank03, 2}, {T.Yamame, R.Rank04, 1} },
      arrive = [[坂の上に屋敷の灯りが見える。もうひと息だ。]],
      leave = [[竹林の小道を抜けた。]] },
  },
  -- Fire against the ice fairy (the burn-out tag) and the freeze tag the cold kinds answer.
  items = { {6, 15, 3, {1, 2}}, {6, 2, 3, {1, 2}} },
  goods = { {5, 9, 4}, {5, 11, 4} },
  -- The light, the wall breaker, the cleansing, the naming and the nightmare cards; the traps that blow the
  -- leader away, rot its food, slip its things off, drop a stone on it and make it hungry.
  cards = { 0, 1, 3, 5, 16 },
  traps = { {6, 1}, {7, 1}, {9, 1}, {12, 1}, {1, 1} },
  -- Laid for sure: the cards no table of the routes lays often; shown, the warp and the
  -- leg-hold on the first floor, and the trap that calls the floor's enemies where they are
  -- fairies; the narrow laser there, or the frog god's curse, while its partner walks with the
  -- party. (A partner's card lies only while its partner walks with the party: laid whoever
  -- walks, it would do nothing without her. The partners take turns route by route, and a route
  -- played again after a fall turns them about: each such card lies on a route of each turn.)
  -- The naming card lies with them, and the widening card beside a container it widens.
  laid = {
    { {eItemCategory.Card, 4}, {eItemCategory.Card, 10}, {eItemCategory.Card, 16}, {eItemCategory.Card, 5},
      {eItemCategory.Trap, 17}, {eItemCategory.Trap, 21} },
    { {eItemCategory.Card, 15}, {eItemCategory.Sukima, 8}, {eItemCategory.Card, 17}, {eItemCategory.Card, 23},
      {eItemCategory.Card, 33, partner = T.Riduzi}, {eItemCategory.Card, 29, partner = T.Suwako},
      {eItemCategory.Trap, 11} },
  },
  -- Standing for sure, awake, where a floor's weights leave them to chance: Rumia at the
  -- entrance, the light fairy among her sisters, the snow youkai and the umbrella in the mist,
  -- the were-hakutaku and the half phantom on the rabbits' path, and the news crow and the
  -- cat on the slope, lit (on the dark path they are seen only beside the leader).
  standing = {
    { {T.Rumia, R.Rank01} },
    { {T.SunnyMilk, R.Rank01} },
    { {T.Letty, R.Rank01}, {T.Kogasa, R.Rank01} },
    { {T.Hakutaku, R.Rank02}, {T.Half, R.Rank02} },
    { {T.Hatate, R.Rank02}, {T.Chen, R.Rank02} },
  },
}
