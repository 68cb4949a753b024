-- The home floor: the shrine grounds, drawn by tools/fixedlayout from home.txt. Its counters
-- open the storage, the cash box and the dispenser, the gate the route selection, and each
-- character standing in the yard her own menu.

local layout = {
