#pragma once
// A program wrapper used by the story layer's pictures. On this device a program cannot
// replace the sprite pipeline, so a wrapper draws its own full-target pass; Begin and End
// only bracket that use.

#include "platform/gl/EffectRunner.h"

#include <memory>

namespace Kavra::Graphics {
class IKavraRenderer;
}

namespace Kavra::Media {

class CShader {
public:
    explicit CShader(Graphics::IKavraRenderer* renderer = nullptr) : renderer_(renderer) {}
    virtual ~CShader() = default;
    CShader(const CShader&) = delete;
    CShader& operator=(const CShader&) = delete;

    virtual void Begin() { begun_ = true; }
    virtual void End() { begun_ = false; }
    bool IsBegun() const { return begun_; }
    Graphics::IKavraRenderer* GetRenderer() const { return renderer_; }

protected:
    Graphics::IKavraRenderer* renderer_; // not counted; null when programs are off
    std::unique_ptr<platform::gl::EffectRunner> runner_;
    std::shared_ptr<platform::gl::EffectProgram> pixelShader_;
    bool begun_ = false;
};

} // namespace Kavra::Media
