#pragma once
// Nitori: a kappa who hides in plain sight and catches what is thrown at her, growing stronger
// with each catch. An enemy keeps what she caught apart from her own items until she falls,
// when it becomes hers to drop.

#include "game/actors/IActorImpl.h"

#include <array>
#include <cstdint>
#include <memory>
#include <utility>

class CInventory;

class Nitori : public IActorImpl {
public:
    static constexpr std::int32_t kCatchRow = 25;
    /// The (category, kind) pairs she never catches.
    static const std::array<std::pair<std::int32_t, std::int32_t>, 8> kNeverCaught;

    explicit Nitori(CActor& owner);
    ~Nitori() override;

    /// Exocet, Aquatic, Stealth for good unless a non-player character, her catching row;
    /// an enemy gets an empty caught list, anyone else has none (a list she had is released
    /// as at her death). [0] the strike.
    void BuildAttacks() override;
    /// The base record; for an enemy then the catch count and the caught list. A record older
    /// than format 0x10001 skips four bytes in their place.
    void Save(Serializer& out) const override;
    void Load(Deserializer& in) override;
    /// An able enemy with a list below her limit catches what she may: merged into the last
    /// catch when they combine, else added, at the time; each catch raises her base attack.
    bool CatchItem(CCommandController& commands, IItemImpl* item, float time) override;
    /// Her catches go into her own inventory, last first; what does not fit lands on her cell.
    /// The death stands.
    bool MayDie(const DeadInfo& death) override;

    /// max(2, rank index).
    std::int32_t CatchLimit() const;
    CInventory* Caught() const { return caught_.get(); }
    std::int32_t CatchCount() const { return catches_; }

private:
    /// Her catches into her own inventory, last first; what does not fit lands on her cell
    /// when mayDrop, else is let go. The list is then gone.
    void ReleaseCaught(bool mayDrop);

    std::unique_ptr<CInventory> caught_;
    std::int32_t catches_ = 0;
};
