#pragma once
// What the object manager needs of the landform kind: the save head (the kind), a fresh
// landform for a loaded head, the texture given back, and the ground animation drawn in the
// ground pass. Create makes a listed landform of a kind, set up and ready to be placed.

#include "game/objects/IGameObjKindHandler.h"

#include <cstdint>

class CLandform;

class LandformKindHandler : public IGameObjKindHandler {
public:
    /// Landforms exist once their kind handler does: installs the hooks through which the tag
    /// kinds rekindle and own fires and raise barriers.
    LandformKindHandler();

    /// A new listed landform of the kind: draw priority ground, anchor (0.5, 1.0), its texture
    /// taken and its kind set up. Null (nothing left behind) for a number that is no kind.
    static CLandform* Create(CGameObjManager& manager, std::int32_t kind);

    void WriteHead(const IGameObj& object, GameObjHead& head) const override;
    IGameObj* CreateFromHead(CGameObjManager& manager, const GameObjHead& head) override;
    void Release(CGameObjManager& manager, IGameObj& object) override;
    bool DrawFloorSprite(IGameObj& object, Kavra::Graphics::IKavraSpriteDraw& drawer, const FloatPoint& camera) override;
};
