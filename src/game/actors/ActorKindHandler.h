#pragma once
// The object manager's view of actors: their save head (category, kind, rank, level, sheet),
// re-creating an actor from it, giving back its sheets, and what actors share from the run
// (the game's generator, the hide-enemies setting).

#include "game/objects/IGameObjKindHandler.h"

namespace Kavra::Random {
class IKavraRandomGenerator;
}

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
    /// The actor's number pop-ups.
    void DrawPopups(IGameObj& object, Kavra::Graphics::IKavraSpriteDraw& drawer, const FloatPoint& camera) override;

    /// Given to every actor made from now on.
    Kavra::Random::IKavraRandomGenerator* random = nullptr;
    bool enemiesHidden = false;
};
