#pragma once
// Deferred calls: an object that performs one bound call when run. Presentation commands
// run them when the presentation reaches them; the worker pool runs them as jobs.

#include <type_traits>
#include <utility>

/// The abstract deferred call. Owned by whoever holds it and deleted after use.
class Delegator {
public:
    virtual ~Delegator() = default;
    /// Performs the bound call once.
    virtual void Run() = 0;
};

/// Copies of the arguments of a deferred call, held by value.
struct Tuple0 {
    template <class F>
    void Apply(F&& f)
    {
        f();
    }
};

template <class A>
struct Tuple1 {
    A a;
    template <class F>
    void Apply(F&& f)
    {
        f(a);
    }
};

template <class A, class B>
struct Tuple2 {
    A a;
    B b;
    template <class F>
    void Apply(F&& f)
    {
        f(a, b);
    }
};

template <class A, class B, class C>
struct Tuple3 {
    A a;
    B b;
    C c;
    template <class F>
    void Apply(F&& f)
    {
        f(a, b, c);
    }
};

template <class A, class B, class C, class D>
struct Tuple4 {
    A a;
    B b;
    C c;
    D d;
    template <class F>
    void Apply(F&& f)
    {
        f(a, b, c, d);
    }
};

namespace delegator_detail {

template <class... Args>
struct TupleFor;
template <>
struct TupleFor<> {
    using type = Tuple0;
};
template <class A>
struct TupleFor<A> {
    using type = Tuple1<A>;
};
template <class A, class B>
struct TupleFor<A, B> {
    using type = Tuple2<A, B>;
};
template <class A, class B, class C>
struct TupleFor<A, B, C> {
    using type = Tuple3<A, B, C>;
};
template <class A, class B, class C, class D>
struct TupleFor<A, B, C, D> {
    using type = Tuple4<A, B, C, D>;
};

} // namespace delegator_detail

/// The tuple that holds copies of the given argument types.
template <class... Args>
using TupleOf = typename delegator_detail::TupleFor<std::decay_t<Args>...>::type;

/// Calls a member function on an object with the stored arguments; the result is dropped.
/// A null object runs nothing.
template <class T, class Method, class Params>
class RunnableMethod : public Delegator {
public:
    RunnableMethod(T* object, Method method, Params params)
        : object_(object), method_(method), params_(std::move(params))
    {
    }

    void Run() override
    {
        if (!object_)
            return;
        params_.Apply([this](auto&... args) { (object_->*method_)(args...); });
    }

private:
    T* object_;
    Method method_;
    Params params_;
};

/// Calls a free function with the stored arguments; the result is dropped. A null
/// function runs nothing.
template <class Function, class Params>
class RunnableFunctoin : public Delegator {
public:
    RunnableFunctoin(Function function, Params params)
        : function_(function), params_(std::move(params))
    {
    }

    void Run() override
    {
        if (!function_)
            return;
        params_.Apply([this](auto&... args) { function_(args...); });
    }

private:
    Function function_;
    Params params_;
};

/// A new deferred call of object->method(args...), the arguments copied now.
template <class T, class Method, class... Args>
RunnableMethod<T, Method, TupleOf<Args...>>* NewRunnableMethod(T* object, Method method,
                                                               Args&&... args)
{
    return new RunnableMethod<T, Method, TupleOf<Args...>>(
        object, method, TupleOf<Args...>{std::forward<Args>(args)...});
}

/// A new deferred call of function(args...), the arguments copied now.
template <class Function, class... Args>
RunnableFunctoin<Function, TupleOf<Args...>>* NewRunnableFunctoin(Function function,
                                                                  Args&&... args)
{
    return new RunnableFunctoin<Function, TupleOf<Args...>>(
        function, TupleOf<Args...>{std::forward<Args>(args)...});
}
