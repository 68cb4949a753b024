-- The sample dungeon "石灯籠の森" (the stone-lantern wood): five short floors, a generated one,
-- a dark one, a fixed one and two more generated ones, the last of which ends the run. Chunk
-- 0 holds the dungeon's tables; each floor is a chunk of its own. Sized so that a player
-- clears it in a few minutes.

DungeonDesc = {
  title_name = "石灯籠の森",
  floor_count = 5,
  equip_curse_rate = 0,
  -- The party goes in with what it carries from the home floor (bought, withdrawn, kept).
  enable_item_take_in = true,
  -- No floor makes a monster house of its own, but the card that turns the leader's room into
  -- one may, on every floor (record 0 below); likewise a shop (but the fourth floor's own), which
  -- the shop card may open.
  monsterhouse_rate = 0,
  monsterhouse_rate_table = { {0, 1, {1, 0}} },
  shop_rate = 0,
  shop_rate_table = { {0, 1, {1, 0}} },
}

-- The room the monster-house card turns one: a few of the floor's own enemies and things of
-- its tables.
MonsterHouseTable = {
  { enter_msg = [[モンスターハウスだ！]], enemy_count = {2, 3}, item_count = {2, 3}, trap_count = {0, 0} },
}

-- How many drops of each kind a floor gets: {floor band {first, last (0: open)}, {min, max}}.
DropRangeTable = {
  items = { { {1, 2}, {7, 9} }, { {3, 0}, {5, 7} } },
  money = { { {1, 0}, {1, 2} } },
  power = { { {1, 0}, {1, 2} } },
  friendSpell = { { {1, 2}, {0, 0} }, { {3, 0}, {0, 1} } },
  traps = { { {1, 0}, {1, 2} } },
  landform = { { {1, 0}, {0, 0} } },
}

-- {category, kind, weight, {min, max}, {first floor, last floor}}. Every kind of thing a player
-- picks up, uses, equips or throws lies on the first floors: a yin-yang ball and a shield to
-- equip, an amulet, waffles to eat, teas to drink, a card (the other field cards and the player's own
-- cards from the third floor on), tags (two or three uses), a gap with two or three places, a skill orb and junk to
-- throw. The stairs are not drawn from here: every floor lays its own one (place_stairs below).
ItemDropTable = {
  {0, 0, 12},
  {0, 1, 6, {0, 0}, {3, 0}},
  {1, 0, 12},
  {2, 4, 6},
  {3, 2, 24},
  {3, 1, 8, {0, 0}, {2, 0}},
  {4, 0, 20},
  {4, 1, 8, {0, 0}, {3, 0}},
  {5, 0, 6},
  {5, 1, 2, {0, 0}, {3, 0}},
  {5, 2, 2, {0, 0}, {3, 0}},
  {5, 3, 2, {0, 0}, {3, 0}},
  {5, 4, 2, {0, 0}, {3, 0}},
  {5, 5, 2, {0, 0}, {3, 0}},
  {5, 6, 2, {0, 0}, {3, 0}},
  {5, 7, 2, {0, 0}, {3, 0}},
  {5, 8, 2, {0, 0}, {3, 0}},
  {5, 9, 2, {0, 0}, {3, 0}},
  {5, 10, 2, {0, 0}, {3, 0}},
  {5, 11, 2, {0, 0}, {3, 0}},
  {5, 12, 2, {0, 0}, {3, 0}},
  {5, 13, 2, {0, 0}, {3, 0}},
  {5, 14, 2, {0, 0}, {3, 0}},
  {5, 15, 2, {0, 0}, {3, 0}},
  {5, 16, 1, {0, 0}, {3, 0}},
  {5, 17, 1, {0, 0}, {3, 0}},
  {5, 18, 1, {0, 0}, {3, 0}},
  {5, 19, 1, {0, 0}, {3, 0}},
  {5, 20, 1, {0, 0}, {3, 0}},
  {5, 21, 1, {0, 0}, {3, 0}},
  {5, 22, 1, {0, 0}, {3, 0}},
  {5, 23, 1, {0, 0}, {3, 0}},
  {5, 36, 1, {0, 0}, {3, 0}},
  {5, 37, 1, {0, 0}, {3, 0}},
  {5, 38, 1, {0, 0}, {3, 0}},
  {5, 39, 1, {0, 0}, {3, 0}},
  {5, 40, 1, {0, 0}, {3, 0}},
  {6, 2, 8, {2, 3}},
  {7, 0, 6, {2, 3}},
  {8, 0, 6},
  {9, 0, 10},
}
-- A shop's goods (the fourth floor has one): five to seven of the common things, field
-- cards among them, {category, kind, weight, {min, max}} as in the drops.
ShopTable = {
  { item_count = { {5, 1}, {6, 2}, {7, 1} },
    items = { {0, 0, 8}, {1, 0, 8}, {3, 2, 10}, {4, 0, 10}, {6, 2, 6, {2, 3}},
              {5, 0, 6}, {5, 1, 6}, {5, 9, 4}, {5, 11, 4}, {5, 14, 4} } },
}
MoneyTable = { {9, 1, 10, {20, 120}}, {9, 1, 5, {100, 300}, {4, 0}} }
-- Power items raise the leader's barrage power by their amount.
PowerTable = { {11, 0, 10, {1, 5}} }
-- The partners' cards, from the third floor on (friendSpell above): a card lies only while its
-- partner is in the party, the stronger ones rarer.
FriendSpellTable = {
  {5, 24, 4}, {5, 25, 4}, {5, 26, 2},
  {5, 27, 2}, {5, 28, 3}, {5, 29, 1},
  {5, 30, 4}, {5, 31, 2}, {5, 32, 1},
  {5, 33, 4}, {5, 34, 2}, {5, 35, 1},
}
-- Every kind of trap but the taboo, whose Flandres fell a leader of this dungeon's levels (the
-- fifth route lays it). Those that act on whoever sets them off and on what the leader carries
-- lie from the first floor; the ones that call enemies and drop the party a floor (which skips
-- the floor's stairs), and the land mine (which leaves one hit point), only from the third
-- floor, and rarer.
TrapTable = {
  {10, 0, 6, {0, 0}, {3, 0}},
  {10, 1, 10}, {10, 2, 10}, {10, 3, 10}, {10, 4, 10}, {10, 5, 10}, {10, 6, 10},
  {10, 12, 10}, {10, 13, 10}, {10, 15, 10}, {10, 21, 10},
  {10, 7, 8}, {10, 9, 6}, {10, 10, 6}, {10, 14, 4}, {10, 16, 6}, {10, 17, 6}, {10, 18, 4}, {10, 19, 6},
  {10, 8, 4, {0, 0}, {3, 0}}, {10, 11, 4, {0, 0}, {3, 0}},
}
LandformTable = {}

-- The floor's way on: one stairs on a random room cell outside shops and treasure rooms
-- (placement flags 9), laid by every floor's "init".
function place_stairs()
  Dungeon.create_item(eItemCategory.Stair, 0, 9)
end
