-- What the characters say when the leader talks to them: as a character of the home floor
-- (`npc_talk_script` of her status) and as a partner on any floor (`friend_talk_script`).
-- Every dungeon's script state runs this pack, so the partners' lines work on every floor.
-- Each is a story function called with the character's id.

local function Says(name, text)
  return function()
    AdvSys.msg(text, name, 0)
    coroutine.yield()
  end
end

talk_suwako_npc = Says([[諏訪子]], [[おやつの交換なら任せてよ。帰ったら何か甘いものを用意しておくね。]])
talk_suwako_friend = Says([[諏訪子]], [[ここの空気、じめじめしてて嫌いじゃないよ。さ、先に進もう。]])
talk_kanako_npc = Says([[神奈子]], [[武器でも盾でも持ってきなさい。鍛えればまだまだ強くなる。]])
talk_kanako_friend = Says([[神奈子]], [[無茶はしないこと。戻る場所は境内にあるのだから。]])
talk_reimu_npc = Says([[霊夢]], [[呪われた道具があるなら祈祷してあげるわ。お代はいただくけど。]])
talk_reimu_friend = Says([[霊夢]], [[妙な気配がするわね。足元の罠には気をつけなさい。]])
talk_riduzi_npc = Says([[リヅィ]], [[いらない道具があったら交換しよう。きっと役に立つものが見つかるよ。]])
talk_riduzi_friend = Says([[リヅィ]], [[石灯籠の森の奥には、まだ誰も知らない道があるらしいよ。]])
talk_akyu_npc = Says([[阿求]], [[これまでの冒険は、すべてこちらに書き留めてあります。]])
talk_akyu_friend = Says([[阿求]], [[見たものは忘れません。この階の様子も、しっかり覚えましたよ。]])
talk_aya_npc = Says([[文]], [[新聞はいかがですか？　森の最新情報も載っていますよ。]])
talk_aya_friend = Says([[文]], [[いい写真が撮れそうな階ですね。取材のしがいがあります。]])
talk_aya_newspaper_subscription = Says([[文]], [[新聞の購読、ありがとうございます！　明日から毎朝お届けしますね。]])
talk_eiki_npc = Says([[映姫]], [[あなたは少し寄り道が多すぎる。ここで一度、行いを振り返りなさい。]])
talk_eiki_friend = Says([[映姫]], [[倒した数は覚えています。それがあなたの罪か功かは、私が決めます。]])
talk_komachi_npc = Says([[小町]], [[今日はもう店じまい……じゃなかった、休憩中さ。内緒にしといておくれよ。]])
talk_komachi_friend = Says([[小町]], [[距離なんて、あたいにかかればあってないようなもんさ。]])
talk_mamizou_npc = Says([[マミゾウ]], [[化かし合いなら負けんぞい。お主も気をつけることじゃ。]])
talk_mamizou_friend = Says([[マミゾウ]], [[足元がふらついておるぞ？　ほっほ、冗談じゃよ。]])
