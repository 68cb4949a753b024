-- A road to the next hall: a generated floor (roads[13] in the dungeon's table).
road_floor(13)

-- Also here from the start: Iku at the first rank of her bolts, whom a leader leaves for the
-- stairs as no blow of its hurts her ({kind, rank, level}), and, shown, the taboo, whose four
-- Flandres a leader of this road outlasts ({category, kind}).
local T, R = eActorType, eActorRank
lay_on_road({ {T.Iku, R.Rank03, 11} }, { {eItemCategory.Trap, 20} })
