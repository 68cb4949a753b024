-- Chapter 9 of the replayed story: each scene is a short retelling of its own.

function chapterA_start()
  replay_scene(24, [[第9章・その1]], [[古い地図の端に、見知らぬ印があった。]])
end

function chapterB_start()
  replay_scene(25, [[第9章・その2]], [[鳥居の影が、夕暮れに長く伸びていた。]])
end

function chapterC_start()
  replay_scene(26, [[第9章・その3]], [[宴会の支度は、まだ半分も終わっていない。]])
end
