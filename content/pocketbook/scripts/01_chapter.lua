-- Chapter 2 of the replayed story: each scene is a short retelling of its own.

function chapterA_start()
  replay_scene(3, [[第2章・その1]], [[霧の湖のほとりで、風の音を聞いた。]])
end

function chapterB_start()
  replay_scene(4, [[第2章・その2]], [[古い地図の端に、見知らぬ印があった。]])
end
