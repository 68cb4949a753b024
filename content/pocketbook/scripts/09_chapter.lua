-- Chapter 10 of the replayed story: each scene is a short retelling of its own.

function chapterD_start()
  replay_scene(27, [[第10章・その1]], [[鳥居の影が、夕暮れに長く伸びていた。]])
end

function chapterE_start()
  replay_scene(28, [[第10章・その2]], [[宴会の支度は、まだ半分も終わっていない。]])
end

function chapterF_start()
  replay_scene(29, [[第10章・その3]], [[雨上がりの道に、足跡がひとつ残っていた。]])
end

function chapterGa_start()
  replay_scene(0, [[第10章・その4]], [[石灯籠の森で、小さな約束をした。]])
end

function chapterGb_start()
  replay_scene(1, [[第10章・その5]], [[霧の湖のほとりで、風の音を聞いた。]])
end

function chapterH_start()
  replay_scene(2, [[第10章・その6]], [[古い地図の端に、見知らぬ印があった。]])
end
