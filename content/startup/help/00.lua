-- The manual of the dungeon menu's fourth tab ("help.spk" entry 0).
-- Each page: its title, the story flags (eGF numbers) that must all be set for it to be shown,
-- the index of its read mark (pages that explain one thing together share it) and its text.
-- The manual drops the first byte of every text, so page() puts a line break there.
-- At most seven topics: the topic list does not scroll. Every topic's first page is always
-- shown, so a topic always has a page to open.

local ROUTE_01_OPEN = 1
local ROUTE_01_CLEAR = 12
local FRIENDS_COME_IN = 25

local function page(name, flags, mark, text)
  local flag = { #flags }
  for i, f in ipairs(flags) do flag[i + 1] = f end
  return { name = name, flag = flag, read_flag = mark, text = "\n" .. text }
end

local function topic(name, infos)
  return { name = name, flag = { 0 }, num_info = #infos, infos = infos }
end

Help = {
  topic("そうさ", {
    page("いどう", {}, 0, [[
十字キーで となりのマスへ うごきます。
ななめへは 二つのキーを いっしょに おします。
うごくと ターンが すすみ、てきも うごきます。]]),
    page("けってい", {}, 1, [[
Zキーで こうげき・けってい、
Aキーで キャンセルです。
メニューの中では Aキーで ひとつ前へ もどります。]]),
    page("メニュー", {}, 2, [[
Sキーで メニューを ひらきます。
上で もちもの、右で せってい、下で あしもと、
左で なかまへの さくせんです。]]),
    page("ボタン設定", {}, 2, [[
「せってい」の キーコンフィグで ボタンを
えらびなおせます。かえたボタンは
つぎに ゲームを はじめた時も そのままです。]]),
  }),
  topic("フロア", {
    page("かいだん", {}, 10, [[
フロアの どこかに 下りかいだんが あります。
かいだんの上で Zキーを おすと
つぎのフロアへ すすみます。]]),
    page("ミニマップ", {}, 11, [[
いちど 見たばしょは ミニマップに のこります。
ミニマップの いちは 「せってい」の
マップ表示で かえられます。]]),
    page("わな", { ROUTE_01_OPEN }, 12, [[
フロアには 見えない わなが あります。
ふむと はじめて すがたを あらわします。
わなの上を とおる時は ちゅういしましょう。]]),
  }),
  topic("アイテム", {
    page("ひろう・おく", {}, 20, [[
アイテムの上に のると ひろいます。
もちものは 20こ までです。
いっぱいの時は あしもとに のこります。]]),
    page("つかう・なげる", {}, 21, [[
もちものから アイテムを えらび、
「つかう」や「なげる」を えらびます。
なげた アイテムは まっすぐ とんでいきます。]]),
    page("そうび", {}, 21, [[
ぶきと たては 「そうび」で みにつけます。
のろわれた そうびは はずせません。]]),
  }),
  topic("しきべつ", {
    page("みしきべつ", {}, 30, [[
はじめて 見る アイテムは 名前が わかりません。
つかうか、しきべつの 力で 名前が わかります。]]),
    page("名前を つける", {}, 31, [[
わからない アイテムには じぶんで
名前を つけられます。おなじしゅるいの
アイテムにも その名前が つきます。]]),
  }),
  topic("そうこ", {
    page("あずける", {}, 40, [[
そうこには アイテムを あずけられます。
あずけた アイテムは ダンジョンで
たおれても なくなりません。]]),
    page("ひきだす", { ROUTE_01_CLEAR }, 40, [[
あずけた アイテムは いつでも
ひきだして もっていけます。]]),
  }),
  topic("なかま", {
    page("いっしょに", {}, 50, [[
なかまは リーダーの あとを ついてきます。
たおれた なかまは 250ターン たつと
リーダーの そばに もどってきます。
たおれるたびに 250ターンずつ のびて
いちばん ながくて 1000ターンです。]]),
    page("さくせん", { FRIENDS_COME_IN }, 51, [[
メニューの 左で なかまへの さくせんを
えらべます。「一緒にいてください」
「応戦してください」「にげてください」
「まっててください」の 四つです。]]),
  }),
  topic("おみせ", {
    page("かう", {}, 60, [[
おみせの アイテムを ひろうと 店主が
ねだんを おしえてくれます。おかねを
はらわずに 出ると どろぼうに なります。]]),
    page("うる", { ROUTE_01_CLEAR }, 61, [[
もちものの アイテムを おみせの ゆかに おくと
店主が かいとってくれます。]]),
  }),
}

num_items = #Help
