#pragma once
// Yoshika: a jiang-shi who eats anything. Hurt, she swallows one of the player's items whole
// and heals; the Echigo short cake is the end of her. Only an enemy Yoshika has a stomach;
// its items come back out when she dies, unless a Seiga beside her raises her.

#include "game/actors/IActorImpl.h"
#include "items/CInventory.h"

#include <memory>

class Yoshika : public IActorImpl {
public:
    /// The cause of a death by the cake given or thrown to her: no Seiga raises her from it.
    static constexpr std::int32_t kCakeGivenCause = 179;

    using IActorImpl::IActorImpl;
    /// Her stomach's items are destroyed with it.
    ~Yoshika() override;

    /// The base record; an enemy's stomach after it (an empty one when she has none), so
    /// the record reads back under the same rule.
    void Save(Serializer& out) const override;
    /// The base record; for an enemy of a save format that has one, a fresh stomach read back.
    /// A serial naming no item, or an item held elsewhere, fails the reader.
    void Load(Deserializer& in) override;
    /// Spirit and Steal; eight-picture standing rows at 15 per second; [0] strike, [1] the
    /// eating. An enemy gets an empty stomach when she has none; any other loses hers.
    void BuildAttacks() override;
    /// Unless the cake given to her killed her, the first Seiga around her that raises her
    /// calls the death off (false). Otherwise the stomach is released and the death stands.
    bool MayDie(const DeadInfo& death) override;

    /// The swallowed items go back to her inventory, last first, while it holds fewer than
    /// 20; the others are dropped on her cell. She has no stomach after.
    void ReleaseStomach();

    /// The stomach, or null.
    CInventory* Stomach() const { return stomach_.get(); }
    /// A new empty stomach (the old one's items destroyed).
    void MakeStomach();

private:
    void DestroyStomach();

    std::unique_ptr<CInventory> stomach_;
};
