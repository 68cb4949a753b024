#pragma once
// Eirin's arrow: it flies along the archer's facing from her cell and stops at the first
// living actor, at a wall, at a landform that neither actors nor projectiles pass, or after its
// reach; the actor it stops at takes the hit. Every decision happens while the presentation is
// built (or, unseen, at once): Execute decides nothing. The drug arrows and the penetrating
// arrow derive from it and change what the hit does or how far the arrow flies.

#include "game/actors/DamageResult.h"
#include "game/attacks/CAttackMethod.h"

#include <cstdint>
#include <functional>
#include <string>

class CActor;
class CCell;

class ArrowAttack : public CAttackMethod {
public:
    /// Where the arrow went: the actor it stopped at (or none) and the two cells its shown
    /// flight runs between (null when no cell on the way is shown).
    struct Flight {
        CActor* hit = nullptr;
        const CCell* entry = nullptr;       ///< the cell before the first shown one
        const CCell* lastVisible = nullptr; ///< the last shown cell
    };

    static constexpr std::int32_t kArrowEffect = 6;
    static constexpr float kSecondsPerUnit = 0.0005f;

    using CAttackMethod::CAttackMethod;

    /// 0: a plain arrow.
    std::int32_t GetTypeId() const override { return 0; }
    /// Decides nothing; true.
    bool Execute() override { return true; }
    /// Turns the archer, flies the arrow and shows (or applies at once) its line and its hit.
    void Present() override;
    /// The archer's cell is shown, or a cell the arrow reaches before anything stops it.
    bool IsVisibleToPlayer() const override;

    /// The shown hit on one actor at the time (timed commands); the damage dealt.
    virtual std::int32_t PresentHit(CActor* victim, float time, bool several);
    /// The hit on one actor at once; the damage dealt. `several` only reaches the damage line.
    virtual std::int32_t ApplyHit(CActor* victim, bool several);

protected:
    /// The archer's line for this arrow ("%s" the archer).
    std::string ShotLine() const;
    /// Appends the shot's common steps (face, interrupt, the archer's motion, the line, the
    /// sound and the arrow's flight between the flight's cells, the effect at `priority`); the
    /// time the arrow arrives.
    float AddShotSteps(const Flight& flight, const std::string& line, std::int32_t priority);
    /// When the arrow leaves the bow: after the draw when the archer's cell is shown, else at once.
    float ShotTime() const;
    /// Applies the shot's common part at once: the target turns, the line is logged.
    void ApplyShotNow(const std::string& line);
    /// Whether the player sees the cell.
    bool Shown(const CCell* cell) const;
    /// Remembers a shown cell on the way: the first one fixes the entry cell (the previous).
    static void Remember(Flight& flight, const CCell* cell, const CCell* previous, bool shown);

    /// The damage arrow's hit (plain and penetrating): a critical for floating targets, the
    /// ranged hit roll, the damage; shown as timed commands or applied at once.
    std::int32_t DamageHit(CActor* victim, float time, bool several, bool shown);
    /// The ranged hit roll at the victim's distance (always a hit when the floor rolls none).
    bool RollRangedHit(CActor* victim);

    /// What a drug arrow leaves on the actor it hits.
    struct Dose {
        std::int32_t condition;  ///< eConditionType
        std::int32_t effectId;   ///< shown on the victim when the condition takes hold
        bool resetsGauge;        ///< a victim that shook the condition off starts its gauge anew
    };
    /// The drug arrow's condition hit, the roll already made: the request goes to the victim,
    /// the result is applied (at the time, or at once) with its reaction, lines and effects.
    /// The decided result.
    DamageResult DrugHit(CActor* victim, float time, bool shown, bool hit, const Dose& dose);
    /// Runs the body on the actor at the time (through a handle that drops an actor gone by
    /// then), or at once when not shown.
    void At(bool shown, float time, IGameObj* object, std::function<void(CActor&)> body);
    /// The line at the time, or straight to the message log when not shown.
    void LogAt(bool shown, float time, const std::string& line);

private:
    Flight Fly() const;
};
