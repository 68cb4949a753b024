#pragma once
// A possible death named by its victim's and killer's object ids: what a deferred step holds
// in place of the death record, as either actor may leave its floor (and its memory be
// reused) before the step runs. The rest of the record is kept as it was given.

#include "game/actors/ActorHandle.h"
#include "game/actors/DeadInfo.h"

#include <optional>

class DeathHandle {
public:
    DeathHandle() = default;
    explicit DeathHandle(const DeadInfo& death);

    /// The death with its victim and killer found again; nothing once the victim is gone (or
    /// there was none). A killer that is gone is none, as for a death without one.
    std::optional<DeadInfo> Get() const;

private:
    ActorHandle victim_;
    ActorHandle killer_;
    DeadInfo facts_; // its actors cleared: they are found again through the handles
};
