#pragma once
// The object manager's view of actors: their save head (category, kind, rank, level, sheet),
// re-creating an actor from it, giving back its sheets, and what actors share from the run
// (the game's generator, the hide-enemies setting).

#include "game/actors/ActorRunContext.h"
#include "game/objects/GameObjDrawView.h"
#include "game/objects/IGameObjKindHandler.h"

class CDungeonMap;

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
    /// Hidden from the draw pass: an enemy while the run hides enemies, an actor with
    /// StealthEx, and one with Stealth unless the leader is clairvoyant.
    bool IsShown(const IGameObj& object, const GameObjDrawView& view) const override;
    /// What the draw passes read of the floor (camera and view rectangle left to the caller):
    /// the leader, its blindness and clairvoyance, the dark floor and the cells the party sees,
    /// and the run's hide-enemies bit. Without a map, no leader and a lit floor.
    GameObjDrawView DrawView(const CDungeonMap* map) const;
    /// The actor's number pop-ups.
    void DrawPopups(IGameObj& object, Kavra::Graphics::IKavraSpriteDraw& drawer, const FloatPoint& camera) override;

    /// Shared by every actor of the run.
    ActorRunContext run;
};
