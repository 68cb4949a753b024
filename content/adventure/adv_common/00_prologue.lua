-- The prologue of the first floor: a short scene that shows the story layer at work.
-- Every step prepares one thing and yields; the player resumes the scene when it is done.

function prologue()
  AdvSys.regist_background(0)
  AdvSys.bgm_play(1, 1.0)
  AdvSys.fadein(1.0, 0, 0, 0, false)
  AdvSys.waitanim()
  coroutine.yield()

  local guide = AdvSys.regist_portrait(2, 0, 0, 0)
  AdvSys.portrait_slidein(guide, 0.6, 440, true)
  AdvSys.portrait_focus(guide)
  AdvSys.portrait_waitanim(guide)
  coroutine.yield()

  AdvSys.msg([[ようこそ、石灯籠の森へ。ここから先は一歩ごとに景色が変わります。]], [[案内人]], voice.Sanae_voice_System_000)
  coroutine.yield()

  local friend = AdvSys.regist_portrait(5, 0, 1, 0)
  AdvSys.portrait_position(friend, 860, 0)
  AdvSys.portrait_fadein(friend, 0.4)
  AdvSys.portrait_focus(friend)
  AdvSys.msg([[地図はないの？　迷ったら困るよ。]], [[連れ]], 0)
  coroutine.yield()

  AdvSys.portrait_focus(guide)
  AdvSys.ask([[では、どうしますか？]], [[案内人]], 0, [[すぐに進む]], [[灯籠を調べる]], [[少し休む]])
  coroutine.yield()
  local answer = AdvSys.answer()
  if answer == 1 then
    AdvSys.msg([[灯籠の火は青く、風が吹いても揺れません。]], nil, 0)
  elseif answer == 2 then
    AdvSys.msg([[木の根に腰を下ろすと、遠くで水の音がしました。]], nil, 0)
  else
    AdvSys.msg([[足元の苔が、奥へ続く道を示しています。]], nil, 0)
  end
  coroutine.yield()

  AdvSys.portrait_unfocus()
  AdvSys.regist_background_back(1)
  AdvSys.bg_switch_transition(0, 0.2, 1.2, 1, 1)
  AdvSys.se_play(3, 0.2)
  AdvSys.bg_waitanim()
  coroutine.yield()

  AdvSys.play_movie(1, false)
  coroutine.yield()

  AdvSys.portrait_focus(guide)
  AdvSys.msg([[さあ、森の奥へ。気をつけて行きましょう。]], [[案内人]], 0)
  coroutine.yield()

  AdvSys.portrait_fadeout(guide, 0.4)
  AdvSys.portrait_fadeout(friend, 0.4)
  AdvSys.fadeout(0.6, 0, 0, 0, false)
  AdvSys.waitanim()
  coroutine.yield()
end
