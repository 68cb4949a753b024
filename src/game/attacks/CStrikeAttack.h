#pragma once
// The normal melee strike of every actor, and the base of the characters' own strikes and of
// the shot: collects the targets along the swing (Lengthen, BroadRange), decides every hit of
// every swing and repeat, then plays them with effects, sounds and log lines or applies them
// at once when unseen, followed by the weapon's after-hit abilities.

#include "game/attacks/CAttackMethod.h"
#include "game/attacks/DamageContext.h"

#include <array>
#include <cstdint>
#include <vector>

class CStrikeAttack : public CAttackMethod {
public:
    /// One hit effect: effect record, sound, tint (-1 untinted), centre offset and scale.
    struct HitFx {
        std::int32_t effectId;
        std::int32_t seId;
        std::int32_t colour;
        float offsetX, offsetY;
        float scale;
    };
    static constexpr HitFx kNormalFx{81, 5, -1, 50, 15, 1.5f};
    static constexpr HitFx kCriticalFx{29, 18, -1, 50, 15, 2.5f};

    struct HitRecord {
        IGameObj* object = nullptr;
        float firstTime = -1;       // time of the first landed hit, -1 none
        std::int32_t total = 0;     // damage of the landed hits
        std::int32_t hits = 0;      // landed hits
        bool visible = false;       // the object stands where the player sees
        bool deathQueued = false;   // this attack queued the object's death
        std::vector<DamageResult> results;
    };
    struct StrikeRecord {
        bool anyHit = false;
        float start = 0;
        float end = 0;
    };

    using CAttackMethod::CAttackMethod;

    /// 0.
    std::int32_t GetTypeId() const override { return 0; }
    /// Resets the strike: no critical chance, motion 8, swing sound 8, default hit effects; the
    /// player's weapon row may change them; the repeats from DoubleAttack, TripleAttack or
    /// MultipleAttack; Liberation lifts the passability test.
    void Begin(CActor* attacker, IGameObj* target, CCommandController* commands) override;
    /// Collects the targets and decides every hit; always true.
    bool Execute() override;
    /// The animated presentation when the player sees the strike, else everything at once.
    void Present() override;

    virtual void PresentAnimated();
    virtual void ApplyUnseen();
    virtual void LogHit(CActor* attacker, IGameObj* target, const DamageResult& result, bool multi);
    virtual void AddHitEffects(IGameObj* target, bool critical, float time, std::int32_t effectMode);
    virtual void AddHitLog(CActor* attacker, IGameObj* target, const DamageResult& result, bool multi, float time);
    virtual void AddWeaponOrbStep(float time);
    virtual void AddDestructionStep(float time);

    /// The hit of a timed call: HealOnHit and LearnRaceAbility for a landed hit, then the
    /// actor applies it. Nothing for an object that is no longer an actor.
    void ApplyHit(IGameObj* object, const DamageResult& result);
    void AddApplyStep(IGameObj* object, const DamageResult& result, float time);
    /// After the whole strike: deaths, Fatal, blow-out, Lost and Snatcher drops.
    void ApplyWeaponOrbsAfterHit();
    /// Destruction breaks what stands in front; the player's strike reveals a trap in front.
    void ApplyDestructionOrb();
    void HealOnHit(IGameObj* target, const DamageResult& result);
    void LearnRaceAbility(IGameObj* target);

    const std::vector<HitRecord>& HitRecords() const { return hitRecords; }
    const std::vector<StrikeRecord>& StrikeRecords() const { return strikeRecords; }

    bool visible = false;
    std::uint8_t reaction = 0;
    std::int32_t strikeCount = 1;
    std::int32_t repeatCount = 1;
    /// The repeats the owner's kind gives its strike; the equipment decides them instead for
    /// the player and partners.
    std::int32_t ownRepeatCount = 1;
    std::int32_t targetCount = 0;
    std::int32_t totalDamage = 0;
    std::int32_t averageDamage = 0;
    std::int32_t attackMotion = 8;
    std::int32_t attackSe = 8;
    bool noRush = false;
    std::array<HitFx, 2> hitFx{kNormalFx, kCriticalFx};

    void SetVisible(bool shown) override
    {
        CAttackMethod::SetVisible(shown);
        visible = shown;
    }
    void SetReaction(std::uint8_t value) override
    {
        CAttackMethod::SetReaction(value);
        reaction = value;
    }

protected:
    /// One hit effect of the record on the object's cell, with its sound, at the time.
    void AddHitEffect(IGameObj* object, const HitFx& spec, float time, std::int32_t effectMode);
    /// One swing's damage context at the object: this method's power and critical chance.
    DamageContext SwingContext(IGameObj* object);
    /// One swing's request at the object, carrying the reaction mark.
    DamageRequest SwingRequest(IGameObj* object) const;
    /// Counts a landed hit in its record and the totals, and widens the longest hit effect.
    void CountLandedHit(HitRecord& record, const DamageResult& result, float& maxFx);
    /// Queues the death of the record's actor with this attack as the cause, once per attack.
    void QueueDeath(HitRecord& record, CActor& victim);
    void CollectTargets();
    void ResetHitRecords();
    void LogTotalDamage();
    void LogAverageDamage();
    void AddTotalDamageLogSteps(float time);
    void AddAverageDamageLogStep(float time);
    /// The texts of the damage, total and average lines (Shift-JIS).
    static std::string HitText(CActor* attacker, IGameObj* target, const DamageResult& result);

    std::vector<HitRecord> hitRecords;
    std::vector<StrikeRecord> strikeRecords;
};
