/*
 * Stands in for the renderer interfaces so tests can check what 2D code asks for without a
 * graphics device. FakeRenderer owns one sprite drawer and one texture manager and hands both out
 * through its getters, while tests reach the same objects through its public fields. Bytes given
 * to the manager become a FakeTexture, and that pointer later turns up in the drawer's recorded
 * draws. Calls outside this path do nothing and return a fixed result. Creation may run on worker
 * threads, so the manager's state is synchronised; the drawer's is not.
 */
#pragma once
// A renderer at the edge of the 2D code: a sprite drawer that records its draws and a texture
// manager whose textures only remember the bytes they were made from. Textures can be held
// back (a gate) to catch a load in progress, and bytes starting "bad" make no texture.

#include "engine/graphics/IKavraRenderer.h"
#include "engine/graphics/IKavraSpriteDraw.h"
#include "engine/graphics/IKavraTextureManager.h"

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <string>
#include <vector>

namespace Kavra::Testing {

using namespace Graphics;

// Keeps its source bytes as its identity, so a test can tell which picture a texture came from
// without decoding anything.
class FakeTexture final : public KaRefCounted<IKavraTexture> {
public:
    explicit FakeTexture(std::string bytes) : bytes(std::move(bytes)) {}
    KaResult SetTextureData(IKavraTextureData*) override { return kKaOk; }
    IKavraTextureData* GetTextureData() const override { return nullptr; }
    // The size is zero whatever the bytes hold, so code under test must not derive its layout from
    // the texture's size when it runs on this fake.
    std::uint32_t GetWidth() const override { return 0; }
    std::uint32_t GetHeight() const override { return 0; }
    // The pointer reaches into bytes, which is const, so it stays valid as long as the texture
    // does. Bytes containing a zero look cut short when read this way.
    const char* GetName() const override { return bytes.c_str(); }

    const std::string bytes;
};

// The rectangles are copies, so the caller may reuse its own after the draw. The texture is a
// plain pointer without a reference, and should only be followed while something else keeps the
// texture alive.
struct RecordedDraw {
    IKavraTexture* texture;
    KaRectF destination;
    KaRectF source;
};

// Records Draw calls in order and keeps the current state readable. The fills and the rotated and
// transformed draws report success but leave no record, so a test cannot see them here.
class RecordingSpriteDraw final : public KaRefCounted<IKavraSpriteDraw> {
public:
    std::vector<RecordedDraw> draws;
    // These starting values match what ResetState sets, so a new drawer and a reset one differ
    // only in resets and in what was recorded.
    std::uint32_t blendMode = kKaBlendAlpha, textureMode = kKaTextureModulate;
    float color[4] = {1, 1, 1, 1};
    // The colour in force when draws was last empty and a Draw came in. It stays all zero until
    // then, which differs from the default white.
    float colorAtFirstDraw[4] = {};
    // Counts ResetState calls, so a test can tell a reset from state that merely happens to hold
    // the defaults.
    int resets = 0;

    KaResult Begin() override { return kKaOk; }
    KaResult End() override { return kKaOk; }
    void ResetState() override;
    void SetBlendMode(std::uint32_t mode) override { blendMode = mode; }
    std::uint32_t GetBlendMode() const override { return blendMode; }
    void SetTextureMode(std::uint32_t mode) override { textureMode = mode; }
    std::uint32_t GetTextureMode() const override { return textureMode; }
    void SetColor(const float* c) override;
    // Points at the live array, so a later SetColor changes what an earlier caller sees; copy the
    // values to keep them.
    const float* GetColor() const override { return color; }
    KaResult FillRect(const float*, const KaRectF*) override { return kKaOk; }
    KaResult FillRectGradient(const KaRectF*, const float*, const float*, const float*, const float*) override
    {
        return kKaOk;
    }
    KaResult Draw(IKavraTexture* texture, const KaRectF* destination, const KaRectF* source) override;
    KaResult DrawRotated(IKavraTexture*, const KaRectF*, const KaRectF*, float) override { return kKaOk; }
    KaResult DrawTransformed(IKavraTexture*, float, float, float, float, float, float, float, float, float, float,
                             float) override
    {
        return kKaOk;
    }
    void SetTransform(const float*) override {}
    // Transforms are not stored: SetTransform drops its argument and this stays null, so callers
    // cannot save and restore one through this fake.
    const float* GetTransform() const override { return nullptr; }
    void ResetTransform() override {}
};

// Makes textures from memory only; creation from a stream or a file name fails, as do render
// targets and texture data. The gate lets a test stop a load halfway: close it, start the load,
// wait for the waiter, check, then open it.
class FakeTextureManager final : public KaRefCounted<IKavraTextureManager> {
public:
    /// While closed, texture creation waits (on whatever thread loads) until Open.
    void CloseGate();
    // Wakes every waiting creation at once. A closed gate must be opened before waiting for the
    // pool to go idle, or the held job never ends.
    void OpenGate();
    /// Blocks until a creation is waiting at the closed gate.
    void WaitForWaiter();
    // Counts textures actually made, not attempts. It is atomic because workers raise it after
    // leaving the mutex, while the test thread reads it.
    std::atomic<int> created{0};

    KaResult CreateTexture(IKavraTexture**, IO::StreamIO::IKavraStreamReader*) override { return kKaFailed; }
    KaResult CreateTexture(IKavraTexture**, const char*) override { return kKaFailed; }
    KaResult CreateTextureFromMemory(IKavraTexture** out, const void* bytes, std::size_t size) override;
    KaResult CreateRenderTarget(IKavraTexture**, std::uint32_t, std::uint32_t, std::uint32_t) override
    {
        return kKaFailed;
    }
    KaResult CreateTextureData(IKavraTextureData**, IO::StreamIO::IKavraStreamReader*) override { return kKaFailed; }
    KaResult CreateTextureData(IKavraTextureData**, const char*) override { return kKaFailed; }
    KaResult CreateTextureDataFromMemory(IKavraTextureData**, const void*, std::size_t) override { return kKaFailed; }
    KaResult CreateRenderTargetTextureData(IKavraTextureData**, std::uint32_t, std::uint32_t, std::uint32_t) override
    {
        return kKaFailed;
    }
    KaResult SaveToFile(IKavraTexture*, const char*, std::uint32_t) override { return kKaFailed; }
    KaResult CopyRenderTarget(IKavraTexture*, IKavraTexture*) override { return kKaFailed; }
    KaResult UpdateSurface(IKavraTexture*) override { return kKaFailed; }

private:
    std::mutex mutex_;
    // Serves two conditions, the gate opening and a creation arriving, so signals use notify_all:
    // a single wake-up could reach the wrong sleeper.
    std::condition_variable changed_;
    bool closed_ = false;
    // Creations now inside the gate; guarded by mutex_, as is closed_.
    int waiting_ = 0;
};

// Most calls succeed without effect, so code under test runs its normal path. Getters for parts
// that are not modelled return null.
class FakeRenderer final : public KaRefCounted<IKavraRenderer> {
public:
    FakeRenderer();
    ~FakeRenderer() override;

    // Both are owned here and released in the destructor, so a test must not use them after its
    // last reference to the renderer goes.
    RecordingSpriteDraw* drawer;
    FakeTextureManager* textures;

    KaResult ReleaseDeviceResources() override { return kKaOk; }
    bool IsDeviceLost() const override { return false; }
    KaResult RestoreDevice(const KaGraphicsSettings*) override { return kKaOk; }
    const KaGraphicsSettings* GetSettings() const override { return nullptr; }
    // Returns the pointer without adding a reference, so callers must not release it.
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
    KaResult GetState(std::uint32_t, std::uint8_t*) override { return kKaOk; }
    void BeginStateRecording() override {}
    void RestoreRecordedStates() override {}
    KaResult SetTextureFilter(std::uint32_t, std::uint32_t) override { return kKaOk; }
    std::uint32_t GetTextureFilter(std::uint32_t) override { return 0; }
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
    // Fails, unlike the other draw calls, so a mesh is never reported as drawn.
    KaResult DrawMesh(IKavraBaseMesh*) override { return kKaFailed; }
    KaResult DrawGeometry(IKavraGeometry*) override { return kKaOk; }
    KaResult DrawParticles(IKavraParticles*) override { return kKaOk; }
    IKavraDebugFont* GetDebugFont() const override { return nullptr; }
    // Fails without writing the output pointer, so callers must check the result before using the
    // shader.
    KaResult CreatePixelShader(const char*, std::shared_ptr<platform::gl::DeviceShader>*) override { return kKaFailed; }
    KaResult SetPixelShader(platform::gl::DeviceShader*) override { return kKaOk; }
    KaResult SetPixelShaderConstantF(std::uint32_t, const float*, std::uint32_t) override { return kKaOk; }
};

} // namespace Kavra::Testing
