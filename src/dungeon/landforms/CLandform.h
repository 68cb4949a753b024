#pragma once
// A landform lying on a floor cell (a bog, a fire, a basket, a tag, ...): the floor object
// that draws the kind's animation, saves the record and turns the game's events on its cell
// into actions that play the kind's hooks. Everything particular to the kind lives in its
// kind object (ILandformImpl).

#include "dungeon/landforms/LandformAnimState.h"
#include "game/objects/IGameObj.h"

#include <cstdint>
#include <memory>

class CActionManager;
class CActor;
class CCommandController;
class CDungeonMap;
class ILandformImpl;
struct LandformAnimRecord;
struct LandformSpriteRow;

namespace Kavra {
class CTexCache;
}

class CLandform : public IGameObj {
public:
    /// The first save format whose landform records carry the kind's own record.
    static constexpr std::uint32_t kFirstVersionWithKindRecord = 0x10001;

    CLandform(std::uint32_t& idCounter, std::int32_t kind);
    /// Deletes the kind object.
    ~CLandform() override;

    /// Binds the map, makes the kind object (none for a number that is no kind), resets both
    /// animations from the kind's sprite row and lets the kind set itself up. False without
    /// a kind object.
    bool Init(CDungeonMap* map);

    /// Base record, the kind, both animation records, then the kind's own record.
    void Save(Serializer& out) const override;
    /// Base record, the kind and both animations; the kind's record only from format 0x10001.
    void Load(Deserializer& in) override;
    std::int32_t GetGameObjType() const override { return kGameObjLandform; }
    const char* GetName() const override;
    /// Advances both animations.
    void Update(float seconds) override;
    /// Draws the object-layer animation when active.
    void Draw(Kavra::Graphics::IKavraSpriteDraw& drawer, const FloatPoint& camera) override;
    void ReceiveHit(DamageResult& out, const DamageRequest& request) override;
    void ApplyHitResult(const DamageResult& result) override;
    bool IsAvailable(std::int32_t a, std::int32_t b, std::int32_t c) override;
    /// Queues the kind's interact hook; true.
    bool Examine(CActor* actor) override;
    /// Queue the kind's enter and leave hooks with the object.
    void OnEnter(IGameObj* other) override;
    void OnLeave(IGameObj* other) override;
    /// The rectangle of the active animation with the larger draw area (the object layer on a tie).
    void GetSpriteRect(Kavra::Graphics::KaRectF& out, const FloatPoint& position) const override;
    bool IsStopAnim() const override { return false; }
    void SetAnim(std::int32_t) override {}

    /// The enter hook's queue answer (false: dropped or nothing queued).
    bool QueueEnter(IGameObj* other);
    bool QueueLeave(IGameObj* other);
    /// Queues the kind's strike hook; true.
    bool Struck(CActor* actor);
    /// Digs the landform: needs a diggable kind, the Player and a weapon with an Uncovering
    /// ability, one of which is used up; then the dig hook is queued. False when refused.
    bool Dig(IGameObj* actor);
    /// Queues the kind's turn-end hook (the turn manager calls it for every landform).
    bool QueueTurnAction();

    /// Draws one animation state with the kind's texture; nothing while it is busy or not loaded.
    void DrawSprite(const LandformAnimState& state, const LandformAnimRecord& record,
                    Kavra::Graphics::IKavraSpriteDraw& drawer, const FloatPoint& camera);
    /// Draws the ground-layer animation when active (the object manager's ground pass).
    bool DrawGround(Kavra::Graphics::IKavraSpriteDraw& drawer, const FloatPoint& camera);

    std::int32_t GetKind() const { return kind_; }
    /// Changes the kind (a growing bamboo); the sprite follows at the kind's next Setup.
    void SetKind(std::int32_t kind) { kind_ = kind; }
    ILandformImpl* GetImpl() const { return impl_.get(); }
    CDungeonMap* GetMap() const { return map_; }
    Kavra::CTexCache* GetSprite() const { return sprite_; }
    /// Takes the kind's texture from the landform bank (giving back the one held); nothing without a bank.
    void AcquireSprite();
    /// Gives the texture back to the bank.
    void ReleaseSprite();
    /// The texture index the landform holds, -1 for none.
    std::int32_t GetSpriteTexture() const { return spriteTexture_; }

    /// The landform of an object, or null when it is none.
    static CLandform* From(IGameObj* object);
    static const CLandform* From(const IGameObj* object);
    /// Where landforms queue their actions; the run sets it.
    static void SetActionManager(CActionManager* actions) { actions_ = actions; }
    static CActionManager* GetActionManager() { return actions_; }

    LandformAnimState objectAnim;
    LandformAnimState groundAnim;

private:
    using Hook = bool (ILandformImpl::*)(CCommandController&, std::intptr_t);
    bool Queue(Hook hook, std::intptr_t argument);

    static inline CActionManager* actions_ = nullptr;
    Kavra::CTexCache* sprite_ = nullptr;
    std::int32_t spriteTexture_ = -1;
    CDungeonMap* map_ = nullptr;
    std::unique_ptr<ILandformImpl> impl_;
    std::int32_t kind_;
};
