#pragma once
// Nazrin: a mouse who dowses a deposit out of the ground under her. She remembers that she is
// dowsing (the mark, kept in her record) until a hit breaks it off.

#include "game/actors/IActorImpl.h"

#include <cstdint>

class Nazrin : public IActorImpl {
public:
    static constexpr std::int32_t kDowsingMark = 2;

    explicit Nazrin(CActor& owner) : IActorImpl(owner) {}

    /// Ear, her dowsing rows 25 and 26; [0] the strike, [1] the dowsing.
    void BuildAttacks() override;
    /// The base record, then the dowsing mark.
    void Save(Serializer& out) const override;
    void Load(Deserializer& in) override;
    /// Any hit ends the dowsing.
    void OnHit(DamageResult& result, const DamageRequest& request) override;

    std::int32_t mark = 0;
};
