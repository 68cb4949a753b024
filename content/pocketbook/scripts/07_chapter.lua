-- Chapter 8 of the replayed story: each scene is a short retelling of its own.

function chapterA_start()
  replay_scene(21, [[第8章・その1]], [[霧の湖のほとりで、風の音を聞いた。]])
end

function chapterB_start()
  replay_scene(22, [[第8章・その2]], [[古い地図の端に、見知らぬ印があった。]])
end

function chapterC_start()
  replay_scene(23, [[第8章・その3]], [[鳥居の影が、夕暮れに長く伸びていた。]])
end
