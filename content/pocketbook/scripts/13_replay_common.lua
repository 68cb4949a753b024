-- What every replayed scene shares: a background fades in, the narrator says one line with
-- the scene's title, and the picture fades out again. Each step yields until it is done.

function replay_scene(background, title, line)
  AdvSys.regist_background(background)
  AdvSys.fadein(0.5, 0, 0, 0, false)
  AdvSys.waitanim()
  coroutine.yield()

  AdvSys.msg(line, title, 0)
  coroutine.yield()

  AdvSys.fadeout(0.5, 0, 0, 0, false)
  AdvSys.waitanim()
  coroutine.yield()
end
