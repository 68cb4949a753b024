#pragma once
// A floor object of any kind for map tests, carrying as plain fields what the recording map
// host answers about it: actor facts, item facts and landform answers.

#include "dungeon/map/IFloorMapHost.h"
#include "game/objects/IGameObj.h"

#include <cstdint>
#include <set>
#include <string>
#include <vector>

/// The item a fake floor item holds; the recording host hands it out as an opaque IItemImpl*.
struct FakeItem {
    IFloorMapHost::FloorItemFacts Facts;
    bool Cursed = false;
    bool Identified = false;
    std::int32_t DisguiseRank = -1;
    std::int32_t DisguiseLevel = -1;
};

class FakeFloorObject : public IGameObj {
public:
    FakeFloorObject(std::uint32_t& idCounter, std::int32_t kind, std::string name = "object")
        : IGameObj(idCounter), Kind(kind), Name(std::move(name))
    {
    }

    std::int32_t GetGameObjType() const override { return Kind; }
    const char* GetName() const override { return Name.c_str(); }
    void Update(float) override {}
    void Draw(Kavra::Graphics::IKavraSpriteDraw&, const FloatPoint&) override {}
    /// A 100 x 100 sprite centred on the position.
    void GetSpriteRect(Kavra::Graphics::KaRectF& out, const FloatPoint& at) const override;
    bool IsStopAnim() const override { return true; }
    void SetAnim(std::int32_t) override {}
    void OnEnter(IGameObj* other) override { Entered.push_back(other); }
    void OnLeave(IGameObj* other) override { Left.push_back(other); }

    std::int32_t Kind;
    std::string Name;

    // Actor facts.
    std::int32_t Category = 3;   ///< eActorCategory
    std::int32_t ActorType = 0;
    std::set<IFloorMapHost::ActorCondition> Conditions;
    std::int32_t Sight = 1;
    std::int32_t InventoryCount = 0;
    bool Psychography = false;
    bool DashHeld = false;
    std::uint8_t LastRoom = 255;
    std::uint32_t StatusFlags = 0;
    std::int32_t Friendship = 0;
    std::int32_t FriendshipMax = 100;
    IGameObj* LeaderReference = nullptr;
    std::multiset<std::int32_t> Abilities; ///< eOrbType, one entry per copy
    std::int32_t Tactic = 0;

    // A floor item's item.
    FakeItem* Held = nullptr;

    // Landform answers.
    std::int32_t LandformKind = 0;
    bool LetsActorsEnter = true;
    bool LetsItemsLie = true;
    bool LetsSlidersPass = true;
    bool LetsWalkersPass = true;
    bool LetsProjectilesPass = true;
    bool AcceptsThrownItems = false;
    bool Breakable = false; ///< a strike can break it
    bool Diggable = false;  ///< it can be dug (and accepts a dig)
    /// The objects that arrived on and left this object's cell, in order.
    std::vector<IGameObj*> Entered;
    std::vector<IGameObj*> Left;
};
