#pragma once
// Miko: she forces an old ten-thousand-yen bill on the player from afar, and calls her
// retainers Toziko and Futo around her before striking.

#include "game/actors/IActorImpl.h"

class Miko : public IActorImpl {
public:
    /// Her calling row.
    static constexpr std::int32_t kCallRow = 25;

    using IActorImpl::IActorImpl;

    /// Ear; the calling row; [0] strike, [1] the bill (weight 20), [2] the retainers (weight 10).
    void BuildAttacks() override;
};
