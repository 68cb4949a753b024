#pragma once
// The behaviour of one character kind: its attack list, and the plain enemy intelligence the
// controllers use (choose a weighted special attack under a cooldown, gather the hostile
// targets in sight, prefer the nearest with the best priority, walk toward it and strike when
// in range). A character kind derives from it, builds its attacks and overrides a few hooks.
// The base is what every kind without its own class does.

#include "app/SerializeObject.h"
#include "game/actors/ActorMove.h"
#include "game/objects/FloatPoint.h"

#include <cstdint>
#include <memory>
#include <vector>

class CActor;
class IItemImpl;
class CCommandController;
class CAttackMethod;
class CCell;
class CDungeonMap;
class IActorController;
class IGameObj;
struct DamageRequest;
struct DamageResult;
struct DeadInfo;
struct MotionRow;
struct ReactionInfo;

namespace Kavra::Graphics {
class IKavraSpriteDraw;
struct KaRectF;
} // namespace Kavra::Graphics

/// One actor a behaviour may aim at; a smaller score is a better target.
struct TargetCandidate {
    IGameObj* target = nullptr;
    std::int32_t kind = 0;
    std::int32_t score = 0;
    std::uint8_t gathered = 0; ///< the candidate's equipment carries Gather
};

class IActorImpl : public SerializeObject {
public:
    /// Turns between two choices of a special attack; the last choice starts "long ago".
    static constexpr std::int32_t kChoiceInterval = 5;
    static constexpr std::int32_t kNoChoice = -5;

    /// A behaviour of the actor on the actor's floor map.
    explicit IActorImpl(CActor& owner);
    /// Deletes the attack methods.
    ~IActorImpl() override;
    IActorImpl(const IActorImpl&) = delete;
    IActorImpl& operator=(const IActorImpl&) = delete;

    /// The three goals' cells, the two counters and the remembered cells.
    void Save(Serializer& out) const override;
    /// Reads the record back; goals and remembered cells missing from the map are dropped,
    /// a remembered-cell count the stream cannot hold fails the reader. The choice restarts.
    void Load(Deserializer& in) override;

    /// Fills the attack list; entry 0 is the normal attack.
    virtual void BuildAttacks() = 0;
    /// The actor was put on the floor.
    virtual void OnPlaced() {}
    virtual void Update(float seconds) { (void)seconds; }
    /// Draws behind and in front of the actor's frame.
    virtual void DrawBefore(Kavra::Graphics::IKavraSpriteDraw& drawer, const FloatPoint& at) { (void)drawer, (void)at; }
    virtual void DrawAfter(Kavra::Graphics::IKavraSpriteDraw& drawer, const FloatPoint& at) { (void)drawer, (void)at; }
    /// The actors in range that this behaviour may aim at, with their scores.
    virtual void GatherTargets();
    /// 1 when target and method are set, the target is in sight within the method's range and
    /// the method reaches it; else 0.
    virtual std::int32_t CanAttackNow();
    /// One step toward the path goal; the walk is queued when there is a step.
    virtual void Move();
    /// Queues the attack on the target (the normal one when it must); false when the target is
    /// out of the method's reach. A target must be set.
    virtual bool Attack();
    /// The target's cell, else the exit goal, else null.
    virtual CCell* PathGoal() const;
    /// The actor finished a step.
    virtual void AfterMove() {}
    /// Whether a death may stand; true.
    virtual bool MayDie(const DeadInfo& death) { (void)death; return true; }
    /// The deaths of a turn; nothing.
    virtual void OnDeaths(const std::vector<DeadInfo>& deaths) { (void)deaths; }
    /// The actor is about to be taken off the floor without a death (a card erases its kind);
    /// nothing.
    virtual void OnErased() {}
    /// A reaction to an earlier event; false (none).
    virtual bool React(const ReactionInfo& reaction) { (void)reaction; return false; }
    /// Whether the owner catches a thrown item arriving at the time, adding its steps to the
    /// list. Nobody catches here: the characters that do (Nitori) come with their own behaviours.
    virtual bool CatchItem(CCommandController& commands, IItemImpl* item, float time)
    {
        (void)commands, (void)item, (void)time;
        return false;
    }
    /// A hit decided on the owner, and one applied; nothing.
    virtual void OnHit(DamageResult& result, const DamageRequest& request) { (void)result, (void)request; }
    virtual void OnHitApplied(const DamageResult& result) { (void)result; }
    /// The rectangle the actor's frame covers at `at` with the row (its anchor placed there).
    virtual void GetSpriteRect(Kavra::Graphics::KaRectF& out, const FloatPoint& at, const MotionRow* row) const;
    /// A party member aims at enemies (kind 0, priority 3); false for others.
    virtual bool FilterTargetForParty(std::int32_t& kind, std::int32_t& priority, const CActor& candidate) const;
    /// An enemy aims at Scapegoat actors first (priority 1), then party members (priority 3).
    /// A kind whose filter may accept any other actor must also answer false to
    /// AimsAtPartyAndDecoysOnly.
    virtual bool FilterTargetForEnemy(std::int32_t& kind, std::int32_t& priority, const CActor& candidate) const;
    /// Whether FilterTargetForEnemy accepts only party members and actors under Scapegoat, so
    /// that GatherTargets may pass over every other actor unread; true for the base's filter.
    virtual bool AimsAtPartyAndDecoysOnly() const { return true; }

    /// The actor this character pursues (a guard after a thief), or null.
    virtual IGameObj* PursuedActor() const { return nullptr; }
    /// Whether this character keeps a shop (the shop placed it on its posts); false.
    virtual bool IsShopBound() const { return false; }
    /// The effect of the aura drawn over the character now (a guard's magnetic field, whose
    /// colour tells the hits it turns away), or -1 when none is drawn; -1 here.
    virtual std::int32_t AuraShown() const { return -1; }

    /// Entry i of the attack list (0 the normal attack), or null.
    virtual CAttackMethod* GetAttack(std::int32_t index);

    /// Chooses this turn's attack unless the last choice is fewer than `interval` turns ago.
    void ChooseAttack(std::int32_t turn, bool forceNormal);
    /// True unless the owner is an enemy free of Blind, Confusion, Scapegoat, Silence, Berserk
    /// and Yukkuri.
    bool MustUseNormalAttack() const;
    /// A chosen special attack that cannot be used on the target falls back to entry 0.
    void ValidateAttack();
    /// Deletes every method; the choice starts over.
    void ClearAttacks();
    /// Forgets targets, goals and the room's exits (a target out of reach, or hidden).
    void ResetTargets();
    /// A new floor: ResetTargets, no method, the choice restarts (so the first turn chooses),
    /// counterB back to 5 and no remembered cells.
    void ResetForFloor();

    CActor& Owner() const { return owner_; }
    CDungeonMap* Map() const { return map_; }

    std::vector<TargetCandidate> candidates;
    std::vector<std::unique_ptr<CAttackMethod>> attacks;
    const TargetCandidate* target = nullptr;
    CAttackMethod* method = nullptr;
    std::int32_t lastChoice = kNoChoice;
    std::int32_t interval = kChoiceInterval;
    CCell* targetGoal = nullptr;
    CCell* exitGoal = nullptr;
    CCell* leaderGoal = nullptr;
    std::int32_t counterA = 10;
    std::int32_t counterB = 5;
    ActorMove move;
    std::vector<CCell*> rememberedCells;

    /// Queues a walk of the owner into the cell; false when there is no queue or it refused.
    bool PushStep(const CCell* cell);

private:
    /// The chosen method's target range (0 without a method or range).
    std::int32_t MethodTargetRange() const;

    CActor& owner_;
    CDungeonMap* map_;
};

/// Whether the behaviour's owner may aim at the candidate, with its kind and priority.
bool IsTarget(const CActor& candidate, const IActorImpl& behaviour, std::int32_t& kind, std::int32_t& priority);
/// Chooses the behaviour's target among its candidates (the controller may name another) and
/// sets its goals.
void SelectTarget(IActorImpl& behaviour, IActorController* controller);
