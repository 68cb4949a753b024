#pragma once
// The one thread that refills every streamed sound of an output. A sound asks for a pass
// (Wake) when it starts or a buffer of it ends; the worker runs the passes one at a time.
// Starting a thread for each sound cost the game thread a thread's creation, and a join
// when the sound ended, every time a sound effect played. When a sound ends is not the
// worker's to say: the sound counts its length against the mixer's clock.

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

namespace platform {

class AudioStreamWorker {
public:
    /// What the worker refills: a pass decodes what the sound's voice needs now.
    class Client {
    public:
        virtual void StreamPass() = 0;

    protected:
        ~Client() = default;
    };

    AudioStreamWorker();
    /// Ends the thread; every client must have been removed.
    ~AudioStreamWorker();
    AudioStreamWorker(const AudioStreamWorker&) = delete;
    AudioStreamWorker& operator=(const AudioStreamWorker&) = delete;

    void Add(Client* client);
    /// Forgets the client; returns once no pass of it runs (not to be called from its pass).
    void Remove(Client* client);
    /// Asks for one more pass of the client (asks made before it runs count once); nothing
    /// for a client not added or already removed.
    void Wake(Client* client);
    /// Returns once no pass is asked for or running.
    void WaitIdle();

    /// Every worker of the process sleeps this long before each pass: a worker late on a
    /// loaded machine, made at will.
    static void DelayPasses(std::int64_t microseconds);

private:
    void Loop();
    bool IsAdded(const Client* client) const;

    std::mutex lock_;
    std::condition_variable work_;     // a pass is asked for, or the worker closes
    std::condition_variable passDone_; // the running pass ended
    // Guarded by lock_.
    std::vector<Client*> clients_;
    std::deque<Client*> asked_;
    Client* running_ = nullptr;
    bool closing_ = false;
    std::thread thread_; // started last: the members above exist before it runs
};

} // namespace platform
