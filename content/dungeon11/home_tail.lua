}

-- Event types and modes (the game's eEventType and eEventMode).
local kRouteSelect, kCashbox, kStorage, kDispenser, kFirstCharacter = 3, 4, 5, 6, 7
local kModeActor, kModeTalk = 0, 1
-- The global flag that opens the first route.
local kOpenFirstRoute = 1

-- The characters of the yard as {actor type, menu kind, x, y}: the menu kind is the argument
-- of the character's menu.
local kCharacters = {
  {58, 0, 20, 3},   -- Suwako: snacks, joins the party
  {18, 1, 23, 3},   -- Kanako: forging, joins the party
  {45, 9, 4, 5},    -- Reimu: prayers, joins the party
  {30, 7, 4, 10},   -- Riduzi: trading, joins the party
  {2, 4, 24, 12},   -- Aya: the newspaper
  {0, 10, 10, 11},  -- Akyu: the records
}
-- A character offers her service while the global flag 87 + her menu kind is set; using the
-- service clears it. Back home, every character of the yard offers hers again.
local kFirstServiceFlag = 87
-- The top-left cell of the stronghold shop's goods.
local kShopCorner = {24, 5}

local npcs = {}
for i, c in ipairs(kCharacters) do
  npcs[i] = {c[1], 0, 1, c[3], c[4], 0, 0}
end

FloorDesc = {
  zone_id = 0,
  bgm_id = 1,
  floor_id = 1,
  floor_name = "守矢神社境内",
  floor_type = 2, -- Stronghold: no hunger; the party and what it carries go out together
  wall_type = eCellType.Wall,
  map_type = 1,
  map_size = {30, 16},
  player_point = {8, 8},
  level_elements = layout.level_elements,
  room_types = layout.room_types,
  layers = {
    {priority = 12, visibility = true, texture_id = 2, blend_mode = 0, base64str = layout.layer_base64str[1]},
    {priority = 12, visibility = true, texture_id = 0, blend_mode = 0, base64str = layout.layer_base64str[2]},
  },
  enemies = {},
  npcs = npcs,
  -- The yard is room 0, the stronghold's shop: its first ShopTable record.
  shop_rate_table = { {0, 1} },
}

function init()
  Dungeon.set_global_flags(kOpenFirstRoute, true)
  for i, c in ipairs(kCharacters) do
    local npc = Dungeon.get_npcs_handle(i - 1)
    if npc then
      Dungeon.set_gameobj_event(npc, kFirstCharacter + c[2], kModeActor)
    end
    Dungeon.set_global_flags(kFirstServiceFlag + c[2], true)
  end
  -- The counters in the north wall and the gate in the south wall are talked to.
  Dungeon.set_cell_event(6, 1, kStorage, kModeTalk)
  Dungeon.set_cell_event(10, 1, kCashbox, kModeTalk)
  Dungeon.set_cell_event(14, 1, kDispenser, kModeTalk)
  Dungeon.set_cell_event(14, 14, kRouteSelect, kModeTalk)
  -- The shop's goods lie in the north-east corner, clear of the way from the start to the
  -- gate: what was kept from a lost run down the column at its left, the rest in a block.
  Dungeon.create_stronghold_shop(kShopCorner[1], kShopCorner[2])
end

function prologue()
  -- The floor start leaves the screen black: the scene reveals the floor behind it.
  AdvSys.fadein(0.5, 0, 0, 0, false)
  AdvSys.waitanim()
  coroutine.yield()
  AdvSys.msg([[守矢神社の境内。北の窓口は左から倉庫、金庫、販売所。南の門から出発できる。]], [[案内]], 0)
  coroutine.yield()
end

function epilogue()
end

isAchievedGoal = nil
