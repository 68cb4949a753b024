#pragma once
// What the object manager needs of one object kind beyond the floor-object base: its save
// head, re-creating an object from a head, letting go of what an object holds before it is
// deleted, and the kind's rules in the draw passes. The manager holds one handler per kind;
// effects have theirs built in, the actor, item and landform kinds install their own.

#include "game/objects/FloatPoint.h"

#include <cstdint>

class CGameObjManager;
class IGameObj;
struct GameObjDrawView;
struct GameObjHead;

namespace Kavra::Graphics {
class IKavraSpriteDraw;
}

class IGameObjKindHandler {
public:
    virtual ~IGameObjKindHandler() = default;

    /// Fills the object's save head (GameObjHead::WordsOf its kind).
    virtual void WriteHead(const IGameObj& object, GameObjHead& head) const = 0;
    /// Creates an object of this kind from a saved head and lists it in the manager, ready for
    /// its Load; null when the head names nothing that can be made (the load then fails).
    virtual IGameObj* CreateFromHead(CGameObjManager& manager, const GameObjHead& head) = 0;
    /// Lets go of the bank textures and other things the object holds; the manager deletes
    /// the object afterwards.
    virtual void Release(CGameObjManager& manager, IGameObj& object) = 0;
    /// Whether the object stays listed through CGameObjManager::RetireAll(keepParty = true).
    virtual bool StaysWithParty(const IGameObj&) const { return false; }
    /// The kind's own reasons to draw or hide an object in the object passes (the manager has
    /// already checked visibility, alpha and the view).
    virtual bool IsShown(const IGameObj&, const GameObjDrawView&) const { return true; }
    /// Draws the object's floor sprite (landform ground, an item lying on its cell); false
    /// when the object has none.
    virtual bool DrawFloorSprite(IGameObj&, Kavra::Graphics::IKavraSpriteDraw&, const FloatPoint&) { return false; }
    /// Draws what shows above the object in the pop-up pass (actors' number pop-ups).
    virtual void DrawPopups(IGameObj&, Kavra::Graphics::IKavraSpriteDraw&, const FloatPoint&) {}
    /// Runs once after the object lists were loaded (actors find their curse and grudge
    /// holders again).
    virtual void AfterLoad(CGameObjManager&) {}
};
