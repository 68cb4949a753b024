/*
 * Implements the recording and gating behind the fake renderer. A texture creation counts itself
 * as waiting, wakes the test and sleeps until the gate opens, then turns its bytes into a texture
 * or refuses them. The gate flag and waiting count share one mutex and condition variable, while
 * draws are recorded without a lock.
 */
#include "FakeRenderer.h"

#include <algorithm>

namespace Kavra::Testing {

void RecordingSpriteDraw::ResetState()
{
    blendMode = kKaBlendAlpha;
    textureMode = kKaTextureModulate;
    std::fill(std::begin(color), std::end(color), 1.0f);
    ++resets;
}

void RecordingSpriteDraw::SetColor(const float* c) { std::copy(c, c + 4, color); }

KaResult RecordingSpriteDraw::Draw(IKavraTexture* texture, const KaRectF* destination, const KaRectF* source)
{
    // An empty list marks the first draw, so a test that clears draws gets the colour captured
    // afresh.
    if (draws.empty())
        std::copy(std::begin(color), std::end(color), colorAtFirstDraw);
    draws.push_back({texture, *destination, *source});
    return kKaOk;
}

void FakeTextureManager::CloseGate()
{
    std::lock_guard<std::mutex> lock(mutex_);
    closed_ = true;
}

void FakeTextureManager::OpenGate()
{
    std::lock_guard<std::mutex> lock(mutex_);
    closed_ = false;
    changed_.notify_all();
}

void FakeTextureManager::WaitForWaiter()
{
    // Needs a closed gate: with it open, a creation raises and lowers the count under one lock, so
    // it is never seen here.
    std::unique_lock<std::mutex> lock(mutex_);
    changed_.wait(lock, [this] { return waiting_ > 0; });
}

KaResult FakeTextureManager::CreateTextureFromMemory(IKavraTexture** out, const void* bytes, std::size_t size)
{
    if (!out || !bytes)
        return kKaInvalidArgument;
    {
        std::unique_lock<std::mutex> lock(mutex_);
        ++waiting_;
        changed_.notify_all();
        changed_.wait(lock, [this] { return !closed_; });
        --waiting_;
    }
    std::string text(static_cast<const char*>(bytes), size);
    // rfind from position 0 matches only a prefix. Refused bytes leave *out and the created count
    // untouched.
    if (text.rfind("bad", 0) == 0)
        return kKaFailed;
    *out = new FakeTexture(std::move(text));
    ++created;
    return kKaOk;
}

FakeRenderer::FakeRenderer() : drawer(new RecordingSpriteDraw), textures(new FakeTextureManager) {}

FakeRenderer::~FakeRenderer()
{
    drawer->Release();
    textures->Release();
}

} // namespace Kavra::Testing
