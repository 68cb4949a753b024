#pragma once
// One way in which an actor attacks: Begin stores the participants and the command list to
// fill, Execute decides every outcome at once, Present either builds the timed presentation
// or, when the player cannot see the attack, applies everything at once. Each behaviour owns
// a list of methods whose first entry is the normal strike; a method object is reused.

#include "game/actors/DamageResult.h"
#include "game/attacks/MethodHandle.h"

#include <cstdint>
#include <string>
#include <vector>

class CActor;
class CCommandController;
class CDungeonMap;
class IGameObj;

class CAttackMethod {
public:
    /// Bits of flags.
    static constexpr std::uint32_t kWalkThroughActors = 0x1; ///< keep walking through actors
    static constexpr std::uint32_t kNoPassTest = 0x2;        ///< no passability test between cells

    explicit CAttackMethod(CDungeonMap* map = nullptr) : map(map) {}
    virtual ~CAttackMethod() { MethodHandle::Leave(serial); }
    // A copy would share the serial its timed steps find the move by.
    CAttackMethod(const CAttackMethod&) = delete;
    CAttackMethod& operator=(const CAttackMethod&) = delete;

    /// The attack type id (an index into the ability and attack names; the death cause id).
    virtual std::int32_t GetTypeId() const = 0;
    /// Stores attacker, target and the command list to fill.
    virtual void Begin(CActor* attacker, IGameObj* target, CCommandController* commands);
    /// Decides every hit; false drops the attack.
    virtual bool Execute() = 0;
    /// Builds the presentation, or applies the results at once when unseen.
    virtual void Present() = 0;
    /// The attacker is the player, or the attacker's, the target's or any extra target's cell
    /// is shown (an extra target that is the player counts too).
    virtual bool IsVisibleToPlayer() const;
    /// Whether the object is an actor.
    virtual bool CanChoose(IGameObj* object) const;
    /// True.
    virtual bool CanUseOn(CActor* attacker, IGameObj* target) const;
    /// The attack action tells the method whether the player sees it (before Present).
    virtual void SetVisible(bool shown) { visibleToPlayer = shown; }
    /// The attack action's flag: the attack is a reaction to an earlier hit.
    virtual void SetReaction(std::uint8_t value) { reactionFlag = value; }

    /// Whether the target is in reach by the method's range type (reach -1: the method's).
    static bool IsInRange(const CActor* attacker, const IGameObj* target, const CAttackMethod& method,
                          std::int32_t reach = -1);
    /// The straight-line test of range types 0 (walking rule) and 1 (projectile rule).
    static bool LineOfFire(std::int32_t reach, const IGameObj* from, const CAttackMethod& method, std::int32_t dx,
                           std::int32_t dy, const IGameObj* to);
    /// Turns an actor toward the other; one that is not the attacker stays when it cannot tell
    /// where the other is (hidden enemies, Blind, Stealth unseen, StealthEx).
    static void FaceTarget(IGameObj* actor, IGameObj* other, bool isAttacker = false);
    /// The player, or a partner on a shown cell, stops the leader's dash.
    static void InterruptLeader(IGameObj* target);
    /// This method's hit on the target: source, target, hit and damage kinds, stat 1 (HP).
    DamageRequest HitRequest(CActor* source, IGameObj* target) const;
    /// An actor applies the result; other objects ignore it.
    static void ApplyResult(IGameObj* object, DamageResult result);

    // Command builders: each appends to the method's command list.
    void AddAttackAnimSteps(CActor* actor, bool rush, std::int32_t motion, std::int32_t se, float time);
    void AddDamageStep(CActor* actor, float time);
    void AddSoundStep(float time);
    void AddFaceStep(IGameObj* actor, IGameObj* other, float time);
    void AddInterruptStep(IGameObj* target, float time);
    void AddResultStep(IGameObj* object, const DamageResult& result, float time);
    void AddLogMessage(std::string text, float time, std::uint8_t flag);

    std::int8_t hitKind = 0;
    std::int8_t damageKind = 0;
    std::int8_t rangeType = 0;
    std::int8_t reach = 1;
    std::uint32_t flags = 0;
    std::int8_t choiceWeight = -1;
    std::int8_t hitRate = 100;
    std::int8_t criticalChance = 10;
    std::int8_t defenceRollChance = 0;
    float power = 1.0f;
    float defenceFactor = 1.0f;
    std::int32_t fixedDamage = 0;
    std::int32_t targetRange = -1;
    CDungeonMap* map = nullptr;
    CCommandController* commands = nullptr;
    CActor* attacker = nullptr;
    IGameObj* target = nullptr;
    std::vector<IGameObj*> extraTargets;
    /// The serial the move is listed under while it lives (see MethodHandle).
    const std::uint32_t serial = MethodHandle::Enter(this);

protected:
    bool visibleToPlayer = false;
    std::uint8_t reactionFlag = 0;
};
