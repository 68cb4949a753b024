#pragma once
// The 22 tag kinds: what each does to the actor a used or thrown tag reaches, the floor tag's
// filter where a kind has one, and the kinds that replace the flight or the thrown hit.

#include "items/kinds/CTagImpl.h"

/// Condition tags: the item effect, then the kind's condition hit.
class CConditionTag : public CTagImpl {
public:
    bool ApplyEffect(CCommandController* commands, CActor* user, CActor* target, float delay) override;

protected:
    /// The condition, its turns (-1 its own length) and the floor flag for this target.
    struct Hit {
        std::int32_t condition = -1;
        std::int32_t turns = -1;
        bool floors = false;
    };
    /// The hit for the target; condition -1 gives the item effect only.
    virtual Hit HitFor(const CActor& target);
};

class CAccelerateTag : public CConditionTag {
public:
    /// Spares the player.
    bool TryApply(CCommandController* commands, CActor* user, IGameObj* target, float delay) override;

protected:
    Hit HitFor(const CActor& target) override;
};
class CDecelerateTag : public CConditionTag {
protected:
    Hit HitFor(const CActor& target) override;
};
class CFreezeTag : public CConditionTag {};
class CSilenceTag : public CConditionTag {};
class CMimicTag : public CConditionTag {};
class CCounterGrudgeTag : public CConditionTag {};
class CCounterCurse : public CConditionTag {};
class CReviveTag : public CConditionTag {
protected:
    Hit HitFor(const CActor& target) override;
};

class CLevelUpTag : public CTagImpl {
public:
    /// Acts on enemies only.
    bool TryApply(CCommandController* commands, CActor* user, IGameObj* target, float delay) override;
    bool ApplyEffect(CCommandController* commands, CActor* user, CActor* target, float delay) override;
};
class CLevelDownTag : public CTagImpl {
public:
    bool ApplyEffect(CCommandController* commands, CActor* user, CActor* target, float delay) override;
};
class CReplaceTag : public CTagImpl {
public:
    bool ApplyEffect(CCommandController* commands, CActor* user, CActor* target, float delay) override;
};
class CBlowOutTag : public CTagImpl {
public:
    bool ApplyEffect(CCommandController* commands, CActor* user, CActor* target, float delay) override;
};

class CThunderBoltTag : public CTagImpl {
public:
    static constexpr std::int32_t kCause = 259;
    /// Lightning of 20..30.
    bool ApplyEffect(CCommandController* commands, CActor* user, CActor* target, float delay) override;
    /// Lightning of 20..30 times the uses.
    void OnThrownHit(CCommandController* commands, CActor* thrower, CActor* target, float delay) override;
    /// Slot 47: the damage (doubled by Bagua on the user) through the fixed-damage rules,
    /// decided now, shown and applied from the delay; a death is queued when it kills.
    virtual void StrikeTarget(CCommandController* commands, CActor* user, CActor* target, float delay,
                              std::int32_t damage);
};

class CMetamorphoseTag : public CTagImpl {
public:
    bool ApplyEffect(CCommandController* commands, CActor* user, CActor* target, float delay) override;
};
class CUniversalRemedyTag : public CTagImpl {
public:
    /// Acts when the target can be sterilised or has something to cure.
    bool TryApply(CCommandController* commands, CActor* user, IGameObj* target, float delay) override;
    bool ApplyEffect(CCommandController* commands, CActor* user, CActor* target, float delay) override;
};
class CMagicalTag : public CTagImpl {
public:
    bool ApplyEffect(CCommandController* commands, CActor* user, CActor* target, float delay) override;

private:
    void TurnToWater(CCommandController& commands, CActor& user, CActor& target, float delay);
};

class CBurnOutTag : public CTagImpl {
public:
    bool ApplyEffect(CCommandController* commands, CActor* user, CActor* target, float delay) override;
    /// A line of at most 5 burning cells ahead of the user.
    void Use(CCommandController* commands, CActor* user, IItemImpl* target, float delay) override;
    /// A cross of fire on the target's cell.
    void OnThrownHit(CCommandController* commands, CActor* thrower, CActor* target, float delay) override;
    /// Sets the cell on fire at the time; false for no cell or one that cannot burn.
    static bool BurnCell(CTagImpl* tag, CCommandController& commands, CActor* user, CCell* cell, float time);
    /// A fire landform on the cell.
    static void IgniteCell(CActor* user, CCell* cell);
};

class CSanctuaryTag : public CTagImpl {
public:
    bool ApplyEffect(CCommandController* commands, CActor* user, CActor* target, float delay) override;
    /// A barrier on the cell ahead of the user.
    void Use(CCommandController* commands, CActor* user, IItemImpl* target, float delay) override;
    /// A wide barrier round the target's cell.
    void OnThrownHit(CCommandController* commands, CActor* thrower, CActor* target, float delay) override;
    /// Places the sanctuary tag landform on the cell.
    static void RaiseBarrier(CCell* cell, CActor* actor, bool wide);
};

class CInvokeTag : public CTagImpl {
public:
    bool ApplyEffect(CCommandController* commands, CActor* user, CActor* target, float delay) override;
};
class CItemDropTag : public CTagImpl {
public:
    bool ApplyEffect(CCommandController* commands, CActor* user, CActor* target, float delay) override;
};

class CWhiteTag : public CTagImpl {
public:
    /// Spends all its uses and, on a target tag, adds them to it.
    void Use(CCommandController* commands, CActor* user, IItemImpl* target, float delay) override;
    /// On certain enemies the tag becomes another kind and sticks to them.
    bool ApplyEffect(CCommandController* commands, CActor* user, CActor* target, float delay) override;
    /// The kind the tag becomes on an actor kind, -1 for none (draws for Mokou only).
    static std::int32_t KindFor(std::int32_t actorType, CActor& drawer);
};

class COld10000yen : public CTagImpl {
public:
    bool ApplyEffect(CCommandController* commands, CActor* user, CActor* target, float delay) override;
};

/// The object of a tag kind's class, or null outside 0..21.
IItemImpl* CreateTagImpl(std::int32_t kind);
