// Sprite banks: shared and separate entries, plain and nested banks of every storage kind,
// loads on the worker pool, device loss and restore, and entries released before their load.

#include "BankFixtures.h"

#include "engine/media/CTexCache.h"

#include <condition_variable>
#include <mutex>

namespace Kavra::Testing {
namespace {

/// Jobs that keep every worker busy until released, so later jobs stay queued.
class BusyWorkers {
public:
    BusyWorkers()
    {
        for (int i = 0; i < WorkerThreadPool::kThreadCount; ++i)
            WorkerThreadPool::Post(new Job(*this));
        std::unique_lock<std::mutex> lock(mutex_);
        changed_.wait(lock, [this] { return running_ == WorkerThreadPool::kThreadCount; });
    }
    /// Lets the jobs end; wait until the pool is idle before this goes.
    void Release()
    {
        std::lock_guard<std::mutex> lock(mutex_);
        released_ = true;
        changed_.notify_all();
    }

private:
    struct Job : Delegator {
        explicit Job(BusyWorkers& owner) : owner(owner) {}
        void Run() override
        {
            std::unique_lock<std::mutex> lock(owner.mutex_);
            ++owner.running_;
            owner.changed_.notify_all();
            owner.changed_.wait(lock, [this] { return owner.released_; });
        }
        BusyWorkers& owner;
    };
    std::mutex mutex_;
    std::condition_variable changed_;
    int running_ = 0;
    bool released_ = false;
};

using CTexCacheContainerTest = BankFixture;

TEST_F(CTexCacheContainerTest, AcquireSharesAnEntryUntilTheLastRelease)
{
    CTexCacheContainer bank("plain.cat", false);
    CTexCache* first = bank.Acquire(1, false);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(bank.Acquire(1, false), first);
    EXPECT_EQ(first->GetRefCount(), 2);
    EXPECT_EQ(renderer->textures->created, 1);

    bank.Release(1);
    EXPECT_EQ(bank.GetCount(), 1);
    bank.Release(1);
    EXPECT_EQ(bank.GetCount(), 0);
    bank.Release(1); // nothing left: no effect
    bank.Release(7);
    EXPECT_EQ(bank.GetCount(), 0);
}

TEST_F(CTexCacheContainerTest, CreateEntryAlwaysMakesANewEntryAndReleaseReachesTheFirst)
{
    CTexCacheContainer bank("plain.cat", false);
    CTexCache* first = bank.CreateEntry(0, false);
    CTexCache* second = bank.CreateEntry(0, false);
    ASSERT_NE(first, nullptr);
    EXPECT_NE(first, second);
    EXPECT_EQ(bank.GetCount(), 2);
    EXPECT_EQ(bank.GetReferences(0), 2) << "both entries of the key count";
    bank.Release(0);
    EXPECT_EQ(bank.Acquire(0, false), second);
    EXPECT_EQ(second->GetRefCount(), 2);
    EXPECT_EQ(bank.GetReferences(0), 2);
    EXPECT_EQ(bank.GetReferences(5), 0);
}

TEST_F(CTexCacheContainerTest, TexturesOfPlainAndNestedBanksOfEveryStorage)
{
    struct Case {
        const char* bank;
        bool nested;
        std::int32_t key;
        std::vector<std::string> textures; // "" for a null texture
    };
    const Case cases[] = {
        {"plain.cat", false, 0, {"pic0"}},
        {"plain.cat", false, 2, {""}}, // a picture that makes no texture
        {"plain.cat", false, 3, {""}}, // past the bank's entries
        {"solid.cat", false, 1, {"sol1"}},
        {"each.cat", false, 0, {"each0"}},
        {"nested.cat", true, 0, {"n0", "n1", "n2"}},
        {"nested.cat", true, 1, {"s0"}},
        {"nested.cat", true, 3, {"e0", "e1"}},     // inner archive compressed entry by entry
        {"nestedeach.cat", true, 0, {"x0", "x1"}}, // and the outer one too
        {"missing.cat", false, 0, {""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.bank) + " " + std::to_string(c.key));
        CTexCacheContainer bank(c.bank, c.nested);
        CTexCache* entry = bank.Acquire(c.key, false);
        ASSERT_NE(entry, nullptr);
        const std::int32_t count = std::int32_t(c.textures.size());
        for (std::int32_t i = 0; i < count; ++i)
            EXPECT_EQ(TextureText(entry->TryGetTexture(i)), c.textures[i]);
        EXPECT_EQ(entry->TryGetTexture(count), nullptr);
        EXPECT_EQ(entry->TryGetTexture(-1), nullptr);
        bank.Release(c.key);
    }
}

TEST_F(CTexCacheContainerTest, NestedEntryThatIsNoArchiveFailsALoadAtOnce)
{
    CTexCacheContainer bank("nested.cat", true);
    EXPECT_EQ(bank.Acquire(2, false), nullptr);
    EXPECT_EQ(bank.CreateEntry(9, false), nullptr);
    EXPECT_EQ(bank.GetCount(), 0);

    // Loaded by a job, the failure leaves an entry without textures.
    CTexCache* entry = bank.Acquire(2, true);
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->TryGetTexture(0), nullptr);
    bank.Release(2);
}

TEST_F(CTexCacheContainerTest, TextureIsNullWhileAWorkerLoadsIt)
{
    WorkerThreadPool::Create();
    CTexCacheContainer bank("nested.cat", true);
    renderer->textures->CloseGate();
    CTexCache* entry = bank.Acquire(0, true);
    ASSERT_NE(entry, nullptr);
    renderer->textures->WaitForWaiter(); // the job holds the entry, making its first texture
    EXPECT_EQ(entry->TryGetTexture(0), nullptr);
    EXPECT_EQ(bank.Acquire(0, true), entry);
    renderer->textures->OpenGate();
    WorkerThreadPool::WaitIdle();
    EXPECT_EQ(TextureText(entry->TryGetTexture(2)), "n2");
    bank.Release(0);
    bank.Release(0);
}

TEST_F(CTexCacheContainerTest, ReleasedTexturesComeBackWithRestore)
{
    CTexCacheContainer bank("nested.cat", true);
    CTexCache* nested = bank.Acquire(0, false);
    CTexCache* single = bank.Acquire(1, false);
    bank.ReleaseTextures();
    EXPECT_EQ(nested->TryGetTexture(0), nullptr);
    EXPECT_EQ(single->TryGetTexture(0), nullptr);
    EXPECT_EQ(nested->GetRefCount(), 1);

    bank.RestoreTextures();
    EXPECT_EQ(TextureText(nested->TryGetTexture(1)), "n1");
    EXPECT_EQ(TextureText(single->TryGetTexture(0)), "s0");
    // A restore without a release first replaces the textures instead of leaking them.
    bank.RestoreTextures();
    EXPECT_EQ(TextureText(nested->TryGetTexture(2)), "n2");
    bank.Release(0);
    bank.Release(1);
}

TEST_F(CTexCacheContainerTest, EntryReleasedWhileItsLoadIsQueuedIsNeverLoaded)
{
    WorkerThreadPool::Create();
    {
        CTexCacheContainer bank("plain.cat", false);
        BusyWorkers busy;
        ASSERT_NE(bank.Acquire(0, true), nullptr);
        ASSERT_NE(bank.CreateEntry(1, true), nullptr);
        bank.Release(0);
        bank.Release(1);
        EXPECT_EQ(bank.GetCount(), 0);
        busy.Release();
        WorkerThreadPool::WaitIdle();
        EXPECT_EQ(renderer->textures->created, 0);
    }
    {
        // Cancelled jobs let go of their entries, and the bank can go with jobs still queued.
        BusyWorkers busy;
        auto* bank = new CTexCacheContainer("plain.cat", false);
        bank->Acquire(0, true);
        bank->Release(0);
        bank->Acquire(1, true);
        WorkerThreadPool::CancelPending();
        delete bank;
        busy.Release();
        WorkerThreadPool::WaitIdle();
    }
}

TEST_F(CTexCacheContainerTest, UnlinkedEntryIsDisposedOfByItsCaller)
{
    CTexCacheContainer bank("plain.cat", false);
    CTexCache* entry = bank.Acquire(0, false);
    bank.Unlink(entry);
    EXPECT_EQ(bank.GetCount(), 0);
    EXPECT_EQ(TextureText(entry->TryGetTexture(0)), "pic0");
    entry->Dispose();
}

TEST_F(CTexCacheContainerTest, ManyBanksLoadOnWorkersWhileTheGameThreadDraws)
{
    WorkerThreadPool::Create();
    constexpr int kBanks = 200;
    struct Loaded {
        std::unique_ptr<CTexCacheContainer> bank;
        CTexCache* entry;
        const char* expected; // null: released before its load ran
    };
    std::vector<Loaded> loads;
    for (int i = 0; i < kBanks; ++i) {
        const bool nested = i % 2 == 1;
        auto bank = std::make_unique<CTexCacheContainer>(nested ? "nested.cat" : "plain.cat", nested);
        CTexCache* entry = bank->Acquire(nested ? 0 : 1, true);
        const char* expected = nested ? "n0" : "pic1";
        if (i % 5 == 0) {
            bank->Release(nested ? 0 : 1);
            entry = nullptr;
            expected = nullptr;
        }
        loads.push_back({std::move(bank), entry, expected});
    }
    // The game thread draws whatever is ready and skips what is still loading, until the pool
    // is idle; then everything still held must be there.
    const KaRectF rect{0, 0, 1, 1};
    int drawn = 0;
    for (bool idle = false; !idle;) {
        idle = WorkerThreadPool::IsIdle();
        drawn = 0;
        for (const Loaded& load : loads) {
            IKavraTexture* texture = load.entry ? load.entry->TryGetTexture(0) : nullptr;
            if (!texture)
                continue;
            EXPECT_EQ(TextureText(texture), load.expected);
            renderer->drawer->Draw(texture, &rect, &rect);
            ++drawn;
        }
        renderer->drawer->draws.clear();
    }
    EXPECT_EQ(drawn, kBanks - kBanks / 5);
    for (Loaded& load : loads)
        if (load.entry)
            load.bank->Release(load.entry->GetKey());
}

} // namespace
} // namespace Kavra::Testing
