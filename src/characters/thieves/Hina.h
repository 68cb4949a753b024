#pragma once
// Hina: a floating goddess of misfortune. Her spinning strike is her normal attack; her two
// specials spoil the player's equipment (a lower correction, a lost blessing, a curse). A
// blessed item refuses, and Apotropaic on the equipment repels both, at times turning the
// amulet into a dangerous talisman.

#include "game/actors/IActorImpl.h"

#include "game/actors/DamageResult.h"

#include <string>

class CAttackMethod;
class CSkillAttack;

class Hina : public IActorImpl {
public:
    explicit Hina(CActor& owner) : IActorImpl(owner) {}

    /// Permanent Float, God, water, her rows; [0] the spinning strike, [1] the weakening,
    /// [2] the curse.
    void BuildAttacks() override;

    /// Whether the target's weapon, shield or amulet carries Apotropaic (listed or fixed).
    static bool Repels(const CActor& target);
    /// The repel line for the item; then one time in five a worn amulet that carries the
    /// ability becomes a dangerous talisman left unequipped in the inventory, told by name.
    static void RepelBadLuck(CActor& target, IItemImpl& item);
    /// The weakening of one item by the attack's user's rank: a blessing is stripped or refuses,
    /// a weapon's or shield's correction drops by one. Values change at once; the lines go to
    /// the log at once, or at the time when the attack is shown.
    static void ApplyBadLuckWeakening(IItemImpl& item, CAttackMethod& attack, bool hit, float time);
    /// The shared show of both specials up to the per-item steps: charge, opening line, her
    /// motion 25, the misfortune rising from her and the curse falling on the target.
    static void AppendCurseShow(CSkillAttack& attack);
    /// One item hit of her specials on the player, decided by its ReceiveHit: the item's stat
    /// (10 + its category), a blessing change of one, preset as landed (a blessed item refuses).
    static DamageResult ItemHit(CActor& user, CActor& target, IItemImpl* item, std::int32_t typeId);
    /// The opening line of both specials.
    static std::string OpeningLine(const CActor& user);

    static constexpr float kRiseTime = 0.26666668f, kFallTime = 1.4666667f, kSettleTime = 2.6866667f;
};
