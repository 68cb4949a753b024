/*
 * Answers the renderer interface with fixed results, so 2D code can make its calls while only the
 * sprite drawer and the texture manager do any work. The constructor creates both, the destructor
 * releases them, and the getters hand out the same objects that a test reads through the public
 * fields. The setters keep nothing, so a value set here cannot be read back.
 */
#pragma once
// A renderer at the edge of the 2D code, with no device behind it: its sprite drawer records
// the draws and its texture manager makes textures that only remember their bytes.

#include "engine/graphics/IKavraRenderer.h"
#include "support/RecordingSpriteDrawer.h"
#include "support/RecordingTextureManager.h"

namespace Kavra::Testing {

using namespace Graphics;

class FakeRenderer final : public KaRefCounted<IKavraRenderer> {
public:
    FakeRenderer();
    ~FakeRenderer() override;

    // Held through a reference that the destructor releases. GetSpriteDraw and GetTextureManager
    // return the plain pointers without adding one for the caller.
    RecordingSpriteDrawer* drawer;
    RecordingTextureManager* textures;

    KaResult ReleaseDeviceResources() override { return kKaOk; }
    // Stays false, so polling it never reports a loss that would call for RestoreDevice.
    bool IsDeviceLost() const override { return false; }
    KaResult RestoreDevice(const KaGraphicsSettings*) override { return kKaOk; }
    const KaGraphicsSettings* GetSettings() const override { return nullptr; }
    IKavraTextureManager* GetTextureManager() const override { return textures; }
    IKavraSpriteDraw* GetSpriteDraw() const override { return drawer; }
    void* GetParam() const override { return nullptr; }
    IKavraRenderCommandFactory* GetRenderCommandFactory() const override { return nullptr; }
    IKavraGraphics* GetGraphics() const override { return nullptr; }
    KaResult Clear(std::uint32_t, std::uint32_t, float, std::uint32_t) override { return kKaOk; }
    KaResult BeginScene() override { return kKaOk; }
    KaResult EndScene() override { return kKaOk; }
    KaResult Present(const KaRectF*, const KaRectF*) override { return kKaOk; }
    KaResult SetState(std::uint32_t, bool) override { return kKaOk; }
    // Leaves the output byte untouched while reporting success, so the caller's initial value is
    // what it reads afterwards.
    KaResult GetState(std::uint32_t, std::uint8_t*) override { return kKaOk; }
    void BeginStateRecording() override {}
    void RestoreRecordedStates() override {}
    KaResult SetTextureFilter(std::uint32_t, std::uint32_t) override { return kKaOk; }
    std::uint32_t GetTextureFilter(std::uint32_t) override { return 0; }
    // Null even after SetRenderTarget has succeeded, since the setter does not store its texture.
    IKavraTexture* GetRenderTarget() const override { return nullptr; }
    KaResult SetRenderTarget(IKavraTexture*) override { return kKaOk; }
    KaResult SetTexture(std::uint32_t, IKavraTexture*) override { return kKaOk; }
    KaResult SetWorldTransform(const KaTransform*) override { return kKaOk; }
    KaResult GetWorldTransform(KaTransform*) override { return kKaOk; }
    KaResult SetCamera(IKavraCamera*) override { return kKaOk; }
    IKavraCamera* GetCamera() const override { return nullptr; }
    KaResult DrawUserPrimitives(std::uint32_t, const void*, std::uint32_t) override { return kKaOk; }
    KaResult DrawDebugGrid(std::uint32_t) override { return kKaOk; }
    KaResult DrawLines(const float*, std::uint32_t, std::uint32_t) override { return kKaOk; }
    KaResult DrawBox(const KaOrientedBox*, std::uint32_t) override { return kKaOk; }
    // Meshes are refused, unlike the other draw calls here, which succeed without drawing.
    KaResult DrawMesh(IKavraBaseMesh*) override { return kKaFailed; }
    KaResult DrawGeometry(IKavraGeometry*) override { return kKaOk; }
    KaResult DrawParticles(IKavraParticles*) override { return kKaOk; }
    IKavraDebugFont* GetDebugFont() const override { return nullptr; }
    // Fails without writing the output pointer, so the caller gets no shader from it, although
    // SetPixelShader accepts one.
    KaResult CreatePixelShader(const char*, std::shared_ptr<platform::gl::DeviceShader>*) override { return kKaFailed; }
    KaResult SetPixelShader(platform::gl::DeviceShader*) override { return kKaOk; }
    KaResult SetPixelShaderConstantF(std::uint32_t, const float*, std::uint32_t) override { return kKaOk; }
};

} // namespace Kavra::Testing
