#pragma once
// The chosen weapon grows by 1 to 3 (up to its limit) and loses its curse.

#include "items/cards/CCardImpl.h"

#include <cstdint>

class BuildUp final : public CCardImpl {
public:
    void Use(CCommandController* commands, CActor* user, IItemImpl* target, float delay) override;

    /// Raises the correction below the limit by a roll of 1-3 (clamped), then lifts a curse.
    static void Strengthen(IItemImpl& weapon, CActor& user);
};
