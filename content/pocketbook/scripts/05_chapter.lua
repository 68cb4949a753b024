-- Chapter 6 of the replayed story: each scene is a short retelling of its own.

function chapterB_start()
  replay_scene(15, [[第6章・その1]], [[雨上がりの道に、足跡がひとつ残っていた。]])
end

function chapterC_start()
  replay_scene(16, [[第6章・その2]], [[石灯籠の森で、小さな約束をした。]])
end

function ending_start()
  replay_scene(17, [[第6章・その3]], [[霧の湖のほとりで、風の音を聞いた。]])
end
