-- Chapter 3 of the replayed story: each scene is a short retelling of its own.

function chapterA_start()
  replay_scene(6, [[第3章・その1]], [[古い地図の端に、見知らぬ印があった。]])
end

function chapterB_start()
  replay_scene(7, [[第3章・その2]], [[鳥居の影が、夕暮れに長く伸びていた。]])
end
