-- Chapter 4 of the replayed story: each scene is a short retelling of its own.

function chapterA_start()
  replay_scene(9, [[第4章・その1]], [[鳥居の影が、夕暮れに長く伸びていた。]])
end

function chapterB_start()
  replay_scene(10, [[第4章・その2]], [[宴会の支度は、まだ半分も終わっていない。]])
end
