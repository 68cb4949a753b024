/*
 * Makes fake textures and logs creations and releases under one mutex, so a test can read the logs
 * while a loader thread works. One condition variable serves gate openings, arrivals and finished
 * attempts alike, so each change wakes every waiter and each rechecks its own condition. A texture
 * reports its end to its owner, which must therefore still exist then.
 */
#include "support/RecordingTextureManager.h"

namespace Kavra::Testing {

using namespace Graphics;

FakeTexture::~FakeTexture()
{
    if (released_)
        ++*released_;
    if (owner_)
        owner_->Destroyed(bytes);
}

std::vector<std::string> RecordingTextureManager::Loads()
{
    std::lock_guard lock(mutex_);
    return loads_;
}

std::vector<std::string> RecordingTextureManager::Releases()
{
    std::lock_guard lock(mutex_);
    return releases_;
}

int RecordingTextureManager::Attempts()
{
    std::lock_guard lock(mutex_);
    return attempts_;
}

void RecordingTextureManager::CloseGate()
{
    std::lock_guard lock(mutex_);
    closed_ = true;
    closer_ = std::this_thread::get_id();
}

void RecordingTextureManager::OpenGate()
{
    std::lock_guard lock(mutex_);
    closed_ = false;
    changed_.notify_all();
}

void RecordingTextureManager::WaitForWaiter()
{
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [this] { return waiting_ > 0; });
}

void RecordingTextureManager::WaitForAttempts(int count)
{
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [&] { return attempts_ >= count; });
}

void RecordingTextureManager::Destroyed(const std::string& bytes)
{
    std::lock_guard lock(mutex_);
    releases_.push_back(bytes);
}

KaResult RecordingTextureManager::CreateTextureFromMemory(IKavraTexture** out, const void* bytes, std::size_t size)
{
    if (!out || !bytes)
        return kKaInvalidArgument;
    std::string text(static_cast<const char*>(bytes), size);
    std::unique_lock lock(mutex_);
    // Raised even with the gate open, but the lock is given up only inside the wait below, so
    // WaitForWaiter sees it above zero only once a creation has been held back.
    ++waiting_;
    changed_.notify_all();
    // The closing thread passes, since it would otherwise block itself before it could open the
    // gate.
    changed_.wait(lock, [this] { return !closed_ || closer_ == std::this_thread::get_id(); });
    --waiting_;
    ++attempts_;
    changed_.notify_all();
    // A refused creation has already counted as an attempt but never enters the loads.
    if (text.rfind("bad", 0) == 0)
        return kKaFailed;
    loads_.push_back(text);
    *out = new FakeTexture(text, &released, this);
    ++created;
    return kKaOk;
}

} // namespace Kavra::Testing
