-- Chapter 13 of the replayed story: each scene is a short retelling of its own.

function chapterA_start()
  replay_scene(6, [[第13章・その1]], [[石灯籠の森で、小さな約束をした。]])
end

function chapterB_start()
  replay_scene(7, [[第13章・その2]], [[霧の湖のほとりで、風の音を聞いた。]])
end

function chapterC_start()
  replay_scene(8, [[第13章・その3]], [[古い地図の端に、見知らぬ印があった。]])
end
