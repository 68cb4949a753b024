#pragma once
// Base of every object that holds device resources: it stays in the renderer's registry
// for its lifetime and is told before and after a device reset.

namespace Kavra::Graphics {

class KaRenderer;

class KaGraphicsObject {
public:
    /// Holds a reference to the renderer and enters its registry.
    explicit KaGraphicsObject(KaRenderer* renderer);
    /// Leaves the registry and drops the reference.
    virtual ~KaGraphicsObject();
    KaGraphicsObject(const KaGraphicsObject&) = delete;
    KaGraphicsObject& operator=(const KaGraphicsObject&) = delete;

    virtual void Finalize() = 0;
    /// Before a reset: give up what the reset destroys.
    virtual void OnLostDevice() {}
    /// After a reset: make it again.
    virtual void OnResetDevice() {}

protected:
    KaRenderer* GetRenderer() const { return renderer_; }

private:
    KaRenderer* renderer_;
};

} // namespace Kavra::Graphics
