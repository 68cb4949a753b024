#pragma once
// Runs a deferred call into the game rules when the presentation reaches its time. The
// command owns the call and deletes it when it finishes, or unrun when it is destroyed first.

#include "game/commands/ICommand.h"

#include <memory>

class Delegator;

class CCmdCallFunction : public ICommand {
public:
    CCmdCallFunction(Delegator* call, float start);
    ~CCmdCallFunction() override;
    std::int32_t GetType() const override { return 18; }
    /// Done at the start time, the call run then.
    bool Update(float dt) override;
    /// Deletes the call.
    void Finish() override;

private:
    std::unique_ptr<Delegator> call_;
    float start_;
    float elapsed_ = 0;
};
