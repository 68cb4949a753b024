#pragma once
// Base of the graphics interfaces: a reference count; the object deletes itself at zero.

#include <atomic>
#include <cstdint>

namespace Kavra::Graphics {

class IKavraRefCountObject {
public:
    /// Adds one; answers the new count.
    virtual std::int32_t AddRef() = 0;
    /// Subtracts one and deletes the object when it reaches 0; answers the new count.
    virtual std::int32_t Release() = 0;
    virtual std::int32_t GetRefCount() const = 0;

protected:
    virtual ~IKavraRefCountObject() = default;
};

/// The counting part shared by every implementation; counts are atomic because objects
/// made on worker threads are released on the game thread.
template <class Interface> class KaRefCounted : public Interface {
public:
    std::int32_t AddRef() override { return count_.fetch_add(1, std::memory_order_relaxed) + 1; }
    std::int32_t Release() override
    {
        const std::int32_t count = count_.fetch_sub(1, std::memory_order_acq_rel) - 1;
        if (count == 0)
            delete this;
        return count;
    }
    std::int32_t GetRefCount() const override { return count_.load(std::memory_order_relaxed); }

private:
    std::atomic<std::int32_t> count_{1};
};

/// Adds a reference to a non-null object and answers it.
template <class T> T* KaAddRef(T* object)
{
    if (object)
        object->AddRef();
    return object;
}

/// Releases a non-null object and clears the pointer.
template <class T> void KaSafeRelease(T*& object)
{
    if (object) {
        T* held = object;
        object = nullptr;
        held->Release();
    }
}

} // namespace Kavra::Graphics
