-- Route 3, "湖畔の坂道" (the lakeside slope): five floors of the strikes and the thieves, with
-- the musicians and the lake's youkai, a few kinds to a floor so that each is met. The first is
-- fixed, round a lake (dungeon02_floor1.txt), where Murasa, who keeps to water, stands: the
-- party comes in on its shore. Yuyuko and Mystia share their floors. Not Iku, whom no blow
-- hurts: awake on the third floor at her first rank, she hunted the leader among the musicians
-- until they had worn it down (her higher ranks, whose bolts fell a leader of this route's
-- level, stand on the boss dungeon's later roads). On the last, the thieves and Remilia come at
-- Rank03 as well, where Hina curses what is worn and Minoriko's waffle is a big one.
local T, R = eActorType, eActorRank
route = {
  number = 3, opens = { 4 }, name = "湖畔の坂道",
  floors = {
    { name = "湖のほとり", generator = eGenerateType.Standard, size = {40, 26}, start = {16, 4},
      -- The ship ghost once in a while besides the one standing in the lake: two of her struck
      -- from the water at a level-1 leader on the shore until it fled down hurt.
      enemies = { {T.Yukkuri, R.Rank01, 3}, {T.LilyWhite, R.Rank01, 2},
                  {T.Murasa, R.Rank01, 1}, {T.Nazrin, R.Rank01, 1} },
      arrive = [[湖の水面が光っている。ほとりを回って坂を目指そう。]],
      leave = [[岸辺の先に、門番の姿が見えた。]] },
    { name = "湖の岸辺", generator = eGenerateType.Standard, size = {44, 30},
      enemies = { {T.Meiling, R.Rank01, 3}, {T.Ichirin, R.Rank01, 3}, {T.Minoriko, R.Rank01, 2},
                  {T.Hina, R.Rank01, 3}, {T.Mystia, R.Rank01, 1},
                  {T.Kisume, R.Rank01, 1} },
      arrive = [[岸辺で誰かが拳法の型を練習している。]],
      leave = [[湖から霧が立ちのぼってきた。]] },
    { name = "霧の湖畔", generator = eGenerateType.FourRooms, size = {44, 32}, shop = true,
      enemies = { {T.Lunasa, R.Rank01, 6}, {T.Lyrica, R.Rank01, 9}, {T.Merlin, R.Rank01, 6},
                  {T.Mokou, R.Rank01, 6} },
      arrive = [[霧の向こうから演奏が聞こえる。湖畔に店が出ているようだ。]],
      leave = [[演奏が遠ざかり、石段が現れた。]] },
    { name = "白玉の石段", generator = eGenerateType.DualPartition, size = {44, 30}, dark = true,
      enemies = { {T.Youmu, R.Rank02, 1}, {T.Yuyuko, R.Rank02, 2}, {T.Mystia, R.Rank02, 2},
                  {T.Ran, R.Rank02, 1}, {T.Remilia, R.Rank02, 1}, {T.Yukari, R.Rank02, 1} },
      arrive = [[薄暗い石段だ。食べ物を狙う気配がする。]],
      leave = [[石段を上りきると、社の屋根が見えた。]] },
    { name = "坂の上の社", generator = eGenerateType.Standard, size = {48, 32},
      enemies = { {T.Nitori, R.Rank02, 2}, {T.Yukari, R.Rank02, 2}, {T.Mokou, R.Rank02, 3},
                  {T.Kisume, R.Rank02, 2}, {T.Meiling, R.Rank02, 1},
                  {T.Ichirin, R.Rank02, 1}, {T.Minoriko, R.Rank02, 1}, {T.Youmu, R.Rank02, 1},
                  {T.Yuyuko, R.Rank02, 1}, {T.Mystia, R.Rank02, 1},
                  {T.Hina, R.Rank03, 2}, {T.Minoriko, R.Rank03, 2}, {T.Ran, R.Rank03, 1},
                  {T.Yukari, R.Rank03, 1}, {T.Remilia, R.Rank03, 1} },
      arrive = [[坂の上の社に着いた。最後の階段を探そう。]],
      leave = [[湖畔の坂道を抜けた。]] },
  },
  -- Food for the ghost who eats it and things for the thieves to take.
  items = { {3, 9, 4}, {3, 8, 4}, {2, 4, 3} },
  goods = { {3, 6, 4}, {5, 14, 4} },
  -- The strengthening cards, the hastening one, the sleep and the uprooting; the traps that make the leader
  -- know the floor, set it alight, make it forget, blow it away and confuse it.
  cards = { 6, 7, 8, 9, 19 },
  traps = { {14, 1}, {15, 1}, {18, 1}, {6, 1}, {3, 1} },
  -- Laid for sure: the waterway card by the lake of the first floor, where it can take the party
  -- on (anywhere on the floor: where the party comes in, it would take a leader on at once);
  -- the uprooting, shield and hastening cards on the shore, and the frog god's curse or the
  -- narrow laser while its partner walks with the party; shown, the traps that scatter the
  -- leader's things over the floor, startle them out of its hands and set it alight (a leader
  -- of this floor's level outlasts the flames).
  laid = {
    { {eItemCategory.Card, 18, far = true} },
    { {eItemCategory.Trap, 16}, {eItemCategory.Trap, 19}, {eItemCategory.Trap, 15}, {eItemCategory.Card, 19}, {eItemCategory.Card, 7},
      {eItemCategory.Card, 8}, {eItemCategory.Card, 29, partner = T.Suwako},
      {eItemCategory.Card, 33, partner = T.Riduzi} },
  },
  -- Standing for sure, awake, where a floor's weights give them one chance in a dozen or so:
  -- the ship ghost in the lake (only water takes her), Nazrin on the shore (past the first
  -- floor, which a leader starts at level 1), the phoenix among the musicians, the swordswoman,
  -- her mistress, the fox and the vampire of the stone steps, and the fox's mistress at the
  -- shrine. (Not the gatekeeper, whom the shore draws often: stood beside Nazrin she felled a
  -- leader of level 2, beside the fox and her mistress one of level 8.)
  standing = {
    { {T.Murasa, R.Rank01} },
    { {T.Nazrin, R.Rank01} },
    { {T.Mokou, R.Rank01} },
    { {T.Youmu, R.Rank02}, {T.Yuyuko, R.Rank02}, {T.Remilia, R.Rank02} },
    { {T.Ran, R.Rank02}, {T.Yukari, R.Rank02} },
  },
}
