#pragma once
// The object manager's view of actors: their save head (category, kind, rank, level, sheet),
// re-creating an actor from it, giving back its sheets, and what actors share from the run
// (the game's generator, the hide-enemies setting).

#include "game/actors/ActorRunContext.h"
#include "game/objects/IGameObjKindHandler.h"

class ActorKindHandler : public IGameObjKindHandler {
public:
    /// Writes category, kind, rank, level and texture type.
    void WriteHead(const IGameObj& object, GameObjHead& head) const override;
    /// A new actor from the head's five words, without carried items (its record brings its
    /// inventory).
    IGameObj* CreateFromHead(CGameObjManager& manager, const GameObjHead& head) override;
    /// Gives back the actor's sheets.
    void Release(CGameObjManager& manager, IGameObj& object) override;
    /// The leader and the partners stay through a floor change.
    bool StaysWithParty(const IGameObj& object) const override;
    /// The first loaded actor holding CounterCurse (CounterGrudge) becomes its holder again.
    void AfterLoad(CGameObjManager& manager) override;
    /// The actor's number pop-ups.
    void DrawPopups(IGameObj& object, Kavra::Graphics::IKavraSpriteDraw& drawer, const FloatPoint& camera) override;

    /// Shared by every actor of the run.
    ActorRunContext run;
};
