#pragma once
// A deferred call of a function whose item and actor arguments are held by serial and object
// id, not by pointer: when it runs, each is looked up again, and the call is skipped when one
// that was given is gone (destroyed, or no longer listed on the floor). Other arguments are
// copied as they are.

#include "engine/thread/Delegator.h"
#include "game/actors/ActorHandle.h"
#include "game/actors/CActor.h"
#include "items/IItemImpl.h"
#include "items/ItemHandle.h"

#include <tuple>
#include <type_traits>
#include <utility>

namespace LookedUp {

template <class T, class Base>
inline constexpr bool kPointerTo = std::is_pointer_v<T> && std::is_base_of_v<Base, std::remove_cv_t<std::remove_pointer_t<T>>>;

/// What the call holds for an argument; Get gives it back, false when it is gone.
template <class T, class = void>
class Held {
public:
    explicit Held(T value) : value_(std::move(value)) {}
    bool Get(T& out) const
    {
        out = value_;
        return true;
    }

private:
    T value_;
};

/// An item or actor held by its handle: gone when one was given and is not found again.
template <class T, class Handle>
class HeldBy {
public:
    explicit HeldBy(T object) : handle_(object), given_(object != nullptr) {}
    bool Get(T& out) const
    {
        out = given_ ? dynamic_cast<T>(handle_.Get()) : nullptr;
        return !given_ || out;
    }

private:
    Handle handle_;
    bool given_;
};

template <class T>
class Held<T, std::enable_if_t<kPointerTo<T, IItemImpl>>> : public HeldBy<T, ItemHandle> {
    using HeldBy<T, ItemHandle>::HeldBy;
};

template <class T>
class Held<T, std::enable_if_t<kPointerTo<T, CActor>>> : public HeldBy<T, ActorHandle> {
    using HeldBy<T, ActorHandle>::HeldBy;
};

template <class Function, class... Args>
class Call : public Delegator {
public:
    Call(Function function, Args... args) : function_(function), held_(Held<Args>(std::move(args))...) {}

    void Run() override
    {
        std::tuple<Args...> found;
        const bool all = std::apply([&](const auto&... held) { return std::apply([&](auto&... out) { return (held.Get(out) && ...); }, found); }, held_);
        if (all)
            std::apply(function_, found);
    }

private:
    Function function_;
    std::tuple<Held<Args>...> held_;
};

} // namespace LookedUp

/// A new deferred call of function(args...): items and actors among the arguments are looked
/// up again when it runs, and it runs only when every one given is still there.
template <class Function, class... Args>
Delegator* NewLookedUpCall(Function function, Args... args)
{
    return new LookedUp::Call<Function, std::decay_t<Args>...>(function, std::move(args)...);
}

/// The same for object->method(args...); a null object runs nothing.
template <class T, class Method, class... Args>
Delegator* NewLookedUpMethod(T* object, Method method, Args... args)
{
    return NewLookedUpCall(
        [method](T* self, std::decay_t<Args>... rest) {
            if (self)
                (self->*method)(rest...);
        },
        object, std::move(args)...);
}
