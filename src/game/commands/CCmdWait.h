#pragma once
// Waits a time; a blocking wait ends its group.

#include "game/commands/ICommand.h"

class CCmdWait : public ICommand {
public:
    CCmdWait(bool blocking, float seconds) : blocking_(blocking), remaining_(seconds) {}
    std::int32_t GetType() const override { return 0; }
    bool IsBlocking() const override { return blocking_; }
    /// Done on the frame in which at most one frame time is left.
    bool Update(float dt) override
    {
        remaining_ -= dt;
        return remaining_ <= dt;
    }

private:
    bool blocking_;
    float remaining_;
};
