#pragma once
// A timed step of any command list: any call the presentation makes when it reaches it. Calls
// that touch floor objects look them up again through their handles when they run.

#include "engine/thread/Delegator.h"

#include <functional>
#include <utility>

class DeferredCall : public Delegator {
public:
    explicit DeferredCall(std::function<void()> body) : body_(std::move(body)) {}
    void Run() override
    {
        if (body_)
            body_();
    }

private:
    std::function<void()> body_;
};
