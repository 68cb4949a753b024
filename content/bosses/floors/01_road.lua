-- A road to the next hall: a generated floor (roads[1] in the dungeon's table).
-- The leader arrives at level 1: Suika and the little Suika come at its level, not the road's,
-- as no blow of a level-1 leader outlasts theirs at level 3 (the little one felled a leader come
-- back after a fall, with nothing worn, in four turns).
for _, row in ipairs(roads[1].enemies) do
  if row[1] == eActorType.Suika or row[1] == eActorType.MameSuika then
    row[3] = 1
  end
end
road_floor(1)

-- Also laid for sure: two of the drugs of no harm the heavenly maiden's hall asks for and the
-- elixir the miasma's last burst asks for (a leader driven down a later road in haste may find
-- none of its own), and the cards and harmless traps (shown) that a route's path may miss: the
-- naming, warding and waterway cards, and the hunger, rust and startling traps (the last
-- scatters a few carried things round the leader, to be taken up again).
lay_on_road({}, { {eItemCategory.Drug, 8}, {eItemCategory.Drug, 8}, {eItemCategory.Drug, 23},
                  {eItemCategory.Card, 2}, {eItemCategory.Card, 18}, {eItemCategory.Card, 21},
                  {eItemCategory.Trap, 1}, {eItemCategory.Trap, 10}, {eItemCategory.Trap, 19} })
