/*
 * Splits a death into two handles and a copy with null actors, and joins them into a fresh record
 * on each Get.
 */
#include "game/actors/DeathHandle.h"

DeathHandle::DeathHandle(const DeadInfo& death) : victim_(death.victim), killer_(death.killer), facts_(death)
{
    facts_.victim = nullptr;
    facts_.killer = nullptr;
}

std::optional<DeadInfo> DeathHandle::Get() const
{
    CActor* victim = victim_.Get();
    if (!victim)
        return std::nullopt;
    DeadInfo death = facts_;
    death.victim = victim;
    death.killer = killer_.Get();
    return death;
}
