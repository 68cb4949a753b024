#pragma once
// A floor-object kind for tests: any kind number, a 100 x 100 sprite standing on its pixel
// position, one word of its own in its record, and a handler that makes, keeps and releases it
// (one for each of the actors, items and landforms in TestKindHandlers).

#include "app/Deserializer.h"
#include "app/Serializer.h"
#include "engine/graphics/IKavraSpriteDraw.h"
#include "engine/graphics/KaRectF.h"
#include "game/objects/CGameObjManager.h"
#include "game/objects/GameObjHead.h"
#include "game/objects/GameObjMessage.h"
#include "game/objects/IGameObj.h"
#include "game/objects/IGameObjKindHandler.h"

#include <cstdint>
#include <vector>

class TestGameObj : public IGameObj {
public:
    TestGameObj(std::uint32_t& counter, std::int32_t kind) : IGameObj(counter), kind_(kind) {}

    void Save(Serializer& out) const override
    {
        IGameObj::Save(out);
        out.WriteDword(static_cast<std::uint32_t>(word));
    }
    void Load(Deserializer& in) override
    {
        IGameObj::Load(in);
        word = in.ReadInt();
    }
    std::int32_t GetGameObjType() const override { return kind_; }
    const char* GetName() const override { return "test"; }
    void Update(float) override { ++updates; }
    /// Draws nothing, but records the object's id as the source's left edge.
    void Draw(Kavra::Graphics::IKavraSpriteDraw& drawer, const FloatPoint& camera) override
    {
        drawer.DrawTransformed(nullptr, position.x - camera.x, position.y - camera.y, static_cast<float>(id), 0, 0, 0,
                               0, 0, 1, 1, 0);
    }
    bool HandleMessage(const GameObjMessage& message) override
    {
        messages.push_back(message);
        return true;
    }
    void GetSpriteRect(Kavra::Graphics::KaRectF& out, const FloatPoint& at) const override
    {
        out = {at.x - 50, at.y - 100, at.x + 50, at.y};
    }
    bool IsStopAnim() const override { return ClockStopped(); }
    void SetAnim(std::int32_t animId) override { StartClock(animId, 1, 1, 1); }

    std::int32_t word = 0;   // saved after the base record; the head's first word
    bool party = false;      // stays through RetireAll(true)
    bool hidden = false;     // the kind hides it in the draw passes
    std::int32_t updates = 0;
    std::vector<GameObjMessage> messages;

private:
    std::int32_t kind_;
};

class TestKindHandler : public IGameObjKindHandler {
public:
    explicit TestKindHandler(std::int32_t kind) : kind_(kind) {}

    /// A listed test object of this handler's kind.
    TestGameObj* Make(CGameObjManager& manager)
    {
        auto* object = new TestGameObj(manager.IdCounter(), kind_);
        manager.Adopt(object);
        return object;
    }

    void WriteHead(const IGameObj& object, GameObjHead& head) const override
    {
        const auto& test = static_cast<const TestGameObj&>(object);
        for (std::size_t i = 0; i < GameObjHead::WordsOf(kind_); ++i)
            head.words[i] = test.word + static_cast<std::int32_t>(i);
    }
    IGameObj* CreateFromHead(CGameObjManager& manager, const GameObjHead& head) override
    {
        if (head.words[0] < 0 || head.words[0] > 13) // refuse what no kind of this test has
            return nullptr;
        return Make(manager);
    }
    void Release(CGameObjManager&, IGameObj& object) override { released.push_back(object.id); }
    bool StaysWithParty(const IGameObj& object) const override { return static_cast<const TestGameObj&>(object).party; }
    bool IsShown(const IGameObj& object, const GameObjDrawView&) const override
    {
        return !static_cast<const TestGameObj&>(object).hidden;
    }
    bool DrawFloorSprite(IGameObj& object, Kavra::Graphics::IKavraSpriteDraw&, const FloatPoint&) override
    {
        floorSprites.push_back(object.id);
        return true;
    }
    void AfterLoad(CGameObjManager&) override { ++afterLoads; }

    std::vector<std::int32_t> released;
    std::vector<std::int32_t> floorSprites;
    std::int32_t afterLoads = 0;

private:
    std::int32_t kind_;
};

/// Test handlers of the actors, items and landforms of a floor.
struct TestKindHandlers {
    TestKindHandler actors{kGameObjActor};
    TestKindHandler items{kGameObjItem};
    TestKindHandler landforms{kGameObjLandform};

    /// Makes them the manager's handlers of their kinds.
    void AttachTo(CGameObjManager& manager)
    {
        manager.SetKindHandler(kGameObjActor, &actors);
        manager.SetKindHandler(kGameObjItem, &items);
        manager.SetKindHandler(kGameObjLandform, &landforms);
    }
};
