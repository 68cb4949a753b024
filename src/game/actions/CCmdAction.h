#pragma once
// An action that lets any object fill a command list through one of its member functions
// (landform hooks, traps, script-driven presentations). The builder's answer decides
// whether the list plays.

#include "game/actions/ActAction.h"

#include <cstdint>

template <class T>
class CCmdAction : public ActAction {
public:
    using Builder = bool (T::*)(CCommandController& commands, std::intptr_t argument);

    /// With doneWhenFalse the builder answers false only when it carried its work out at once,
    /// out of sight, never to refuse.
    CCmdAction(T* object, Builder builder, std::intptr_t argument = 0, bool doneWhenFalse = false)
        : argument_(argument), object_(object), builder_(builder), doneWhenFalse_(doneWhenFalse)
    {
    }

    std::int32_t GetType() const override { return 27; }
    /// Clears the list and lets the builder fill it; false (dropped) without object or builder.
    bool Prepare() override
    {
        commands.Clear();
        if (!object_ || !builder_)
            return false;
        const bool shown = (object_->*builder_)(commands, argument_);
        appliedAtOnce = !shown && doneWhenFalse_;
        return shown;
    }

private:
    std::intptr_t argument_;
    T* object_;
    Builder builder_;
    bool doneWhenFalse_;
};
