#pragma once
// A deferred call of a member function of a floor object, bound through a weak handle: it
// runs nothing once the object has left the floor.

#include "engine/thread/Delegator.h"
#include "game/commands/GameObjHandle.h"

#include <utility>

template <class T, class Method, class Params>
class RunnableObjectMethod : public Delegator {
public:
    RunnableObjectMethod(GameObjHandle handle, Method method, Params params)
        : handle_(handle), method_(method), params_(std::move(params))
    {
    }

    /// Calls the method on the object when the floor still lists it; nothing otherwise.
    void Run() override
    {
        T* object = dynamic_cast<T*>(handle_.Get());
        if (!object)
            return;
        params_.Apply([&](auto&... args) { (object->*method_)(args...); });
    }

private:
    GameObjHandle handle_;
    Method method_;
    Params params_;
};

/// A new deferred call of object->method(args...) that runs only while the host's floor
/// still lists the object; the arguments are copied now.
template <class T, class Method, class... Args>
RunnableObjectMethod<T, Method, TupleOf<Args...>>* NewRunnableObjectMethod(IFloorMapHost* host, T* object,
                                                                           Method method, Args&&... args)
{
    return new RunnableObjectMethod<T, Method, TupleOf<Args...>>(GameObjHandle(host, object), method,
                                                                 TupleOf<Args...>{std::forward<Args>(args)...});
}
