-- Route 4, "山の中腹" (the mountainside): five generated floors of the summoners and the judges,
-- with the mountain's own, a few kinds to a floor so that each is met. Alice and her dolls,
-- Komachi and Eiki share their floors; the cake that lays Yoshika to rest lies on the route and
-- sits in its shop. Utsuho, a strong archer, comes on the last floor rarely and at her first
-- rank: there a leader has grown enough to meet her. There Aya, Eiki, Seiga, Yoshika, Miko and
-- Mamizou come at Rank03 as well: Aya's storm, Eiki's last judgement, Seiga walking through the
-- walls, Miko's bill slipped into a container.
local T, R = eActorType, eActorRank
route = {
  number = 4, opens = { 5 }, name = "山の中腹",
  floors = {
    { name = "山の登り口", generator = eGenerateType.Standard, size = {48, 32},
      enemies = { {T.Yukkuri, R.Rank01, 3}, {T.LilyWhite, R.Rank01, 2},
                  {T.Momiji, R.Rank01, 1}, {T.Shizuha, R.Rank01, 1} },
      arrive = [[山道の入口だ。白狼天狗が見回りをしている。]],
      leave = [[木々の間から人形がこちらを見ている。]] },
    { name = "人形の森", generator = eGenerateType.Standard, size = {44, 30},
      enemies = { {T.Alice, R.Rank01, 3}, {T.Doll, R.Rank01, 3},
                  {T.Mamizou, R.Rank01, 2}, {T.Momiji, R.Rank01, 2}, {T.Shizuha, R.Rank01, 2},
                  {T.Nitori, R.Rank01, 2} },
      arrive = [[人形が木の枝に並んでいる。操る人形遣いも近くにいるはずだ。]],
      leave = [[見張り台の鐘が聞こえる。]] },
    { name = "天狗の見張り台", generator = eGenerateType.FourRooms, size = {44, 32}, shop = true,
      enemies = { {T.Sanae, R.Rank01, 3}, {T.Suwako, R.Rank01, 2}, {T.Seiga, R.Rank01, 3},
                  {T.Yoshika, R.Rank01, 2} },
      arrive = [[天狗の見張り台だ。店では珍しいお菓子も売っている。]],
      leave = [[川の流れる音がしてきた。]] },
    { name = "三途の渡し", generator = eGenerateType.DualPartition, size = {44, 30}, dark = true,
      enemies = { {T.Komachi, R.Rank02, 2}, {T.Eiki, R.Rank02, 2}, {T.Parsee, R.Rank02, 2},
                  {T.Yoshika, R.Rank02, 1}, {T.Seiga, R.Rank02, 2}, {T.Yuuka, R.Rank02, 2},
                  {T.Satori, R.Rank02, 2} },
      arrive = [[暗い川辺だ。ここで倒した数は、誰かが数えているらしい。]],
      leave = [[渡し舟を降りると、山頂が近い。]] },
    { name = "山頂の手前", generator = eGenerateType.Standard, size = {48, 32},
      enemies = { {T.Yuuka, R.Rank02, 3}, {T.Miko, R.Rank02, 2}, {T.Aya, R.Rank02, 2},
                  {T.Alice, R.Rank02, 2}, {T.Doll, R.Rank02, 2}, {T.Momiji, R.Rank02, 1}, {T.Sanae, R.Rank02, 1},
                  {T.Suwako, R.Rank02, 1}, {T.Eiki, R.Rank02, 1}, {T.Komachi, R.Rank02, 1},
                  {T.Mamizou, R.Rank02, 2}, {T.Utsuho, R.Rank01, 1},
                  {T.Aya, R.Rank03, 1}, {T.Eiki, R.Rank03, 1}, {T.Seiga, R.Rank03, 1}, {T.Yoshika, R.Rank03, 1},
                  {T.Miko, R.Rank03, 1}, {T.Mamizou, R.Rank03, 1} },
      arrive = [[山頂はもうすぐだ。強い風が吹いている。]],
      leave = [[山の中腹を抜けた。]] },
  },
  -- The cake (food 7) that ends Yoshika when she is given it, and more food for her to eat.
  items = { {3, 7, 6}, {3, 6, 3} },
  goods = { {3, 7, 8}, {5, 16, 3} },
  -- The forgetting, the warding, the mansion, the corridor-of-traps and the frenzy cards; the pitfall, the
  -- trap that calls enemies (both from the third floor), the rot, the slipping and the rust.
  cards = { 11, 12, 13, 14, 20 },
  traps = { {8, 3}, {11, 3}, {7, 1}, {9, 1}, {10, 1} },
  -- Laid for sure, shown: the rust on the first floor, the slowing trap on the second, the
  -- pitfall on the third (down to the fourth); the card that revives a fallen partner on the
  -- first, with the wide laser or the onbashira on the floor's enemies while its partner walks
  -- with the party; on the second the one
  -- that calls strayed partners back, and the route's cards its tables leave to chance: the
  -- warding (the sword worn by then), the mansion and the forgetting; on the third the frenzy,
  -- which the party declares beside the route's last stairs. A sword lies beside the rust where the
  -- party comes in: a leader come in at level 1 wears nothing, and the rust has nothing to bite.
  laid = { { {eItemCategory.Trap, 10}, {eItemCategory.Weapon, 2}, {eItemCategory.Card, 23},
             {eItemCategory.Card, 34, partner = T.Riduzi}, {eItemCategory.Card, 26, partner = T.Kanako} },
           { {eItemCategory.Card, 21}, {eItemCategory.Card, 12}, {eItemCategory.Card, 13}, {eItemCategory.Card, 11},
             {eItemCategory.Trap, 4} },
           { {eItemCategory.Trap, 8}, {eItemCategory.Card, 20} } },
  -- Standing for sure, awake: Alice with a doll of hers, and the autumn goddess with them; the
  -- jiang-shi and the tanuki by the lookout; below the summit the flower youkai and the hermit
  -- who walks through walls (a pitfall or a quick find of the stairs takes a party past the
  -- dark river, where the tables leave them to chance).
  standing = { {}, { {T.Alice, R.Rank01}, {T.Doll, R.Rank01}, {T.Shizuha, R.Rank01} },
               { {T.Yoshika, R.Rank01}, {T.Mamizou, R.Rank01} }, {},
               { {T.Yuuka, R.Rank02}, {T.Seiga, R.Rank03} } },
}
