
-- The busy floor: the first floor's lying items raised to 300, the stairs no longer outweighing
-- the rest (among 300 drops they still come up).
DropRangeTable.items = { { {1, 1}, {300, 300} }, { {2, 2}, {4, 6} }, { {3, 0}, {5, 7} } }
ItemDropTable[1] = {13, 0, 10}
