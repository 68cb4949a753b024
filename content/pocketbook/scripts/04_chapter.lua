-- Chapter 5 of the replayed story: each scene is a short retelling of its own.

function chapterA_start()
  replay_scene(12, [[第5章・その1]], [[宴会の支度は、まだ半分も終わっていない。]])
end

function chapterB_start()
  replay_scene(13, [[第5章・その2]], [[雨上がりの道に、足跡がひとつ残っていた。]])
end
