#pragma once
// A move named by a serial of its own: what a timed step holds in place of the move that
// queued it, as the move may be destroyed before the step runs (a change of kind rebuilds its
// owner's moves). Every move is listed under its serial while it lives.

#include <cstdint>

class CAttackMethod;

class MethodHandle {
public:
    MethodHandle() = default;
    explicit MethodHandle(const CAttackMethod& method);

    /// The move while it lives, else null.
    CAttackMethod* Get() const;
    /// The same as the kind asked for, or null.
    template <class T>
    T* As() const
    {
        return dynamic_cast<T*>(Get());
    }

    /// Lists a new move; its serial (never 0).
    static std::uint32_t Enter(CAttackMethod* method);
    /// Takes a move off the list.
    static void Leave(std::uint32_t serial);

private:
    std::uint32_t serial_ = 0;
};
