#pragma once
// What the object manager needs of the floor item kind: the save head (the carried item's
// category and kind), a fresh floor item for a loaded head, hidden traps left out of the draw
// passes unless the leader is clairvoyant, and the item's picture as its floor sprite.

#include "game/objects/IGameObjKindHandler.h"

class ItemKindHandler : public IGameObjKindHandler {
public:
    void WriteHead(const IGameObj& object, GameObjHead& head) const override;
    /// A new floor item without an item, listed; its Load finds the item by serial.
    IGameObj* CreateFromHead(CGameObjManager& manager, const GameObjHead& head) override;
    void Release(CGameObjManager& manager, IGameObj& object) override;
    /// A hidden trap is drawn only for a clairvoyant leader.
    bool IsShown(const IGameObj& object, const GameObjDrawView& view) const override;
    bool DrawFloorSprite(IGameObj& object, Kavra::Graphics::IKavraSpriteDraw& drawer, const FloatPoint& camera) override;
};
