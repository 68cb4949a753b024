#pragma once
// One held reference to a reference-counted object, released when the holder goes or is
// reset, so nobody releases by hand.

#include <utility>

namespace Kavra::Graphics {

template <class T>
class KaRef {
public:
    KaRef() = default;
    /// Takes over the reference the caller holds (what `new` and every Create hand out).
    static KaRef Adopt(T* object) { return KaRef(object); }
    /// Adds a reference of its own to the object (null holds nothing).
    static KaRef Share(T* object)
    {
        if (object)
            object->AddRef();
        return KaRef(object);
    }

    KaRef(const KaRef& other) : object_(other.object_)
    {
        if (object_)
            object_->AddRef();
    }
    KaRef(KaRef&& other) noexcept : object_(std::exchange(other.object_, nullptr)) {}
    KaRef& operator=(KaRef other) noexcept
    {
        std::swap(object_, other.object_);
        return *this;
    }
    ~KaRef() { Reset(); }

    T* Get() const { return object_; }
    T* operator->() const { return object_; }
    explicit operator bool() const { return object_ != nullptr; }

    /// Lets the reference go now; the holder is empty afterwards.
    void Reset()
    {
        if (T* held = std::exchange(object_, nullptr))
            held->Release();
    }
    /// The slot for an out-parameter that hands over a reference: what was held goes first.
    T** Put()
    {
        Reset();
        return &object_;
    }

private:
    explicit KaRef(T* object) : object_(object) {}

    T* object_ = nullptr;
};

} // namespace Kavra::Graphics
