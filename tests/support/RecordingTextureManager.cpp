#include "support/RecordingTextureManager.h"

namespace Kavra::Testing {

using namespace Graphics;

void RecordingTextureManager::CloseGate()
{
    std::lock_guard<std::mutex> lock(mutex_);
    closed_ = true;
}

void RecordingTextureManager::OpenGate()
{
    std::lock_guard<std::mutex> lock(mutex_);
    closed_ = false;
    changed_.notify_all();
}

void RecordingTextureManager::WaitForWaiter()
{
    std::unique_lock<std::mutex> lock(mutex_);
    changed_.wait(lock, [this] { return waiting_ > 0; });
}

KaResult RecordingTextureManager::CreateTextureFromMemory(IKavraTexture** out, const void* bytes, std::size_t size)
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
    if (text.rfind("bad", 0) == 0)
        return kKaFailed;
    *out = new FakeTexture(std::move(text), &released);
    ++created;
    return kKaOk;
}

} // namespace Kavra::Testing
