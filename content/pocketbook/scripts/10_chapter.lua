-- Chapter 11 of the replayed story: each scene is a short retelling of its own.

function chapterA_start()
  replay_scene(0, [[第11章・その1]], [[宴会の支度は、まだ半分も終わっていない。]])
end

function chapterBa_start()
  replay_scene(1, [[第11章・その2]], [[雨上がりの道に、足跡がひとつ残っていた。]])
end

function chapterBb_start()
  replay_scene(2, [[第11章・その3]], [[石灯籠の森で、小さな約束をした。]])
end

function chapterCa_start()
  replay_scene(3, [[第11章・その4]], [[霧の湖のほとりで、風の音を聞いた。]])
end

function chapterCb_start()
  replay_scene(4, [[第11章・その5]], [[古い地図の端に、見知らぬ印があった。]])
end

function chapterD_start()
  replay_scene(5, [[第11章・その6]], [[鳥居の影が、夕暮れに長く伸びていた。]])
end

function chapterE_start()
  replay_scene(6, [[第11章・その7]], [[宴会の支度は、まだ半分も終わっていない。]])
end

function chapterF_start()
  replay_scene(7, [[第11章・その8]], [[雨上がりの道に、足跡がひとつ残っていた。]])
end

function chapterH_start()
  replay_scene(8, [[第11章・その9]], [[石灯籠の森で、小さな約束をした。]])
end

function chapterIa_start()
  replay_scene(9, [[第11章・その10]], [[霧の湖のほとりで、風の音を聞いた。]])
end

function chapterIb_start()
  replay_scene(10, [[第11章・その11]], [[古い地図の端に、見知らぬ印があった。]])
end

function chapterJ_start()
  replay_scene(11, [[第11章・その12]], [[鳥居の影が、夕暮れに長く伸びていた。]])
end

function chapterKa_start()
  replay_scene(12, [[第11章・その13]], [[宴会の支度は、まだ半分も終わっていない。]])
end

function chapterKb_start()
  replay_scene(13, [[第11章・その14]], [[雨上がりの道に、足跡がひとつ残っていた。]])
end
