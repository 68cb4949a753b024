-- Chapter 12 of the replayed story: each scene is a short retelling of its own.

function opening_start()
  replay_scene(3, [[第12章・その1]], [[雨上がりの道に、足跡がひとつ残っていた。]])
end

function chapter06A_opening_start()
  replay_scene(4, [[第12章・その2]], [[石灯籠の森で、小さな約束をした。]])
end

function chapter11G_opening_start()
  replay_scene(5, [[第12章・その3]], [[霧の湖のほとりで、風の音を聞いた。]])
end
