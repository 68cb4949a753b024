#pragma once
// The base of the spell-card kinds: a card holds only the common item state. It names itself
// from the card texts, takes its prices and fixed abilities from its parameter record, and
// gives the kinds the three operations their effects share: a condition on a list of targets,
// the after-hit step of each target, and the user's idle motion at the effect's end.

#include "items/IItemImpl.h"

#include <cstdint>
#include <vector>

class CActor;
class CCommandController;
class IGameObj;
struct DamageResult;

class CCardImpl : public IItemImpl {
public:
    /// Copies the record's ability list (empty without a record); true.
    bool LoadParams() override;
    /// Capacity: the record's ability count (0 without one); abilities beyond it go from the last.
    void UpdateAbilityCapacity() override;
    /// The player's name or the appearance while the kind is hidden, else the name; looked up
    /// each time, so it follows identification without a refresh.
    const char* GetDisplayName() const override;
    const char* GetName() const override;
    /// "【？？？】" and the unidentified description while the card or its kind is unknown.
    const char* GetReading() const override;
    const char* GetDescription() const override;
    /// The first price row of the record; 0 without a record or a row.
    std::int32_t GetBuyPrice() const override;
    std::int32_t GetSellPrice() const override;

    /// Inflicts the condition on every actor of the list (decided now, shown at the time),
    /// with the group or average line over several results, the redirect line, each
    /// target's reaction and, 0.3 s later, its after-hit step; "しかし、なにも起きなかった。"
    /// when nothing landed.
    virtual void ApplyToTargets(CCommandController& commands, CActor* user, const std::vector<IGameObj*>& targets,
                                std::int32_t conditionKind, float time);
    /// A surviving target stands again; a fallen one is handed to the turn loop as a death
    /// caused by this card (at the result's time plus `time`).
    virtual void OnTargetHit(const DamageResult& result, float time);
    /// A card that does nothing when declared: only "しかし、なにも起きなかった。" at the
    /// time, no idle motion.
    void UseWithoutEffect(CCommandController* commands, CActor* user, IItemImpl* target, float time);
    /// The user's idle motion at the time, unless its HP are 0.
    virtual void QueueUserIdle(CCommandController& commands, CActor* user, float time);

protected:
    /// The target's after-hit step (OnTargetHit at `time`), run while the card still exists.
    void QueueAfterHit(CCommandController& commands, const DamageResult& result, float time);
};
