-- Chapter 7 of the replayed story: each scene is a short retelling of its own.

function chapterA_start()
  replay_scene(18, [[第7章・その1]], [[石灯籠の森で、小さな約束をした。]])
end

function chapterB_start()
  replay_scene(19, [[第7章・その2]], [[霧の湖のほとりで、風の音を聞いた。]])
end
