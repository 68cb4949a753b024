#pragma once
// Chen: quick for good, except beside water, which she shuns when she plans a route and which
// drowns her when she steps in; her strike swings more often and more lightly at higher ranks.

#include "game/actors/IActorImpl.h"

class Chen : public IActorImpl {
public:
    using IActorImpl::IActorImpl;

    void BuildAttacks() override;
    /// Water drowns her; beside it her Quick ends, away from it it comes back, unless Slow or
    /// Silence holds her.
    void AfterMove() override;
};
