-- Floor 3: a fixed floor drawn by tools/fixedlayout from floor3.txt: two halls and a pond.

local layout = {
