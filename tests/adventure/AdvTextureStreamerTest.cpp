/*
 * Exercises the texture streamer against a recording texture manager while its loader works on a
 * thread of its own. Requests count references on a shared slot, and the last give-back releases
 * the texture, or leaves that to the end of a load still running. Closing the manager's gate holds
 * the loader inside a load, so that a test can act at that moment; outcomes of the loader are
 * awaited by polling instead of being read at once. Suspend, failed entries, closing, reopening
 * and unusual archives are covered as well.
 */
#include "adventure/AdvTextureStreamer.h"

#include "AdventureArchive.h"
#include "platform/Clock.h"
#include "support/RecordingTextureManager.h"

#include <gtest/gtest.h>

#include <functional>

using AdventureTesting::AdventureArchive;
using Kavra::Testing::RecordingTextureManager;
using Strings = std::vector<std::string>;

namespace {

/// Waits (up to a generous bound) until the condition holds; the loader runs on its own thread.
bool Eventually(const std::function<bool()>& condition)
{
    // Up to 5000 sleeps of a millisecond, so a condition that never holds costs at least five
    // seconds before the test fails. The check after the loop covers a change during the last
    // sleep.
    for (int i = 0; i < 5000; ++i) {
        if (condition())
            return true;
        platform::SleepMilliseconds(1);
    }
    return condition();
}

class StreamerTest : public ::testing::Test {
protected:
    // A fatal failure here makes the test framework skip the test body, so no test runs on a
    // closed streamer.
    void SetUp() override { ASSERT_TRUE(streamer.Open(archive.parent, textures)); }
    void TearDown() override
    {
        // A loader still held at the gate is let through before Close. The manager is released
        // last because Close gives loaded textures back to it.
        textures->OpenGate();
        streamer.Close();
        textures->Release();
    }
    bool LoadedBy(AdvTextureSlot* slot)
    {
        return Eventually([&] { return streamer.StateOf(slot) == AdvTextureSlot::Loaded; });
    }

    // The archive has 260 entries, 0 to 259, and entry 13 is the one that cannot be loaded.
    AdventureArchive archive{260, {13}};
    RecordingTextureManager* textures = new RecordingTextureManager;
    AdvTextureStreamer streamer;
};

TEST_F(StreamerTest, TwoRequestsLoadOnceAndNeedTwoGiveBacks)
{
    AdvTextureSlot* first = streamer.Request(5);
    AdvTextureSlot* second = streamer.Request(5);
    ASSERT_EQ(first, second);
    ASSERT_TRUE(LoadedBy(first));
    EXPECT_EQ(textures->Loads(), Strings{"pic:5"});

    streamer.GiveBack(first);
    // One of the two references is still held, so the texture has to stay.
    EXPECT_TRUE(textures->Releases().empty());
    EXPECT_NE(first->texture, nullptr);
    streamer.GiveBack(second);
    EXPECT_EQ(textures->Releases(), Strings{"pic:5"});
    EXPECT_EQ(first->texture, nullptr);
    EXPECT_EQ(streamer.StateOf(first), AdvTextureSlot::Idle);
}

TEST_F(StreamerTest, LastGiveBackDuringLoadReleasesWhenTheLoadEnds)
{
    textures->CloseGate();
    AdvTextureSlot* slot = streamer.Request(7);
    // Without this wait the loader might not have taken the slot yet, and the state could still be
    // Queued.
    textures->WaitForWaiter();
    EXPECT_EQ(streamer.StateOf(slot), AdvTextureSlot::Loading);
    streamer.GiveBack(slot);
    // No texture exists yet to release; the loader has to notice at the end of its load that
    // nobody wants it any more.
    EXPECT_TRUE(textures->Releases().empty());

    textures->OpenGate();
    EXPECT_TRUE(Eventually([&] { return textures->Releases() == Strings{"pic:7"}; }));
    // Polled separately, since seeing the release does not prove that the slot has already changed
    // state.
    EXPECT_TRUE(Eventually([&] { return streamer.StateOf(slot) == AdvTextureSlot::Idle; }));
    EXPECT_EQ(slot->texture, nullptr);
    EXPECT_EQ(streamer.QueuedCount(), 0u);
}

TEST_F(StreamerTest, SlotDrawnBeforeTheLoaderReachedItLoadsAtOnceAndLeavesTheQueue)
{
    textures->CloseGate(); // the loader stops inside the load of entry 1
    AdvTextureSlot* busy = streamer.Request(1);
    textures->WaitForWaiter();
    AdvTextureSlot* waiting = streamer.Request(2);
    EXPECT_EQ(streamer.QueuedCount(), 1u);

    // The loader is stuck on entry 1, so this draw itself has to load entry 2 and take it off the
    // queue.
    ASSERT_NE(streamer.TextureOf(waiting), nullptr);
    EXPECT_EQ(streamer.StateOf(waiting), AdvTextureSlot::Loaded);
    EXPECT_EQ(streamer.QueuedCount(), 0u);

    textures->OpenGate();
    ASSERT_TRUE(LoadedBy(busy));
    // Loads are listed as they complete: entry 2 finished while entry 1, begun earlier, was held
    // at the gate.
    EXPECT_EQ(textures->Loads(), (Strings{"pic:2", "pic:1"}));
    // Given back while out of the queue: no list is touched that it is not in.
    streamer.GiveBack(waiting);
    EXPECT_EQ(streamer.StateOf(waiting), AdvTextureSlot::Idle);
    EXPECT_EQ(streamer.QueuedCount(), 0u);
}

TEST_F(StreamerTest, SuspendQueuesLoadedSlotsAndResumeLoadsThemInSlotOrder)
{
    AdvTextureSlot* slots[] = {streamer.Request(9), streamer.Request(3), streamer.Request(6)};
    for (AdvTextureSlot* slot : slots)
        ASSERT_TRUE(LoadedBy(slot));

    // The references survive the suspension, which is why Resume can load the textures again
    // without new requests.
    streamer.Suspend();
    EXPECT_EQ(textures->Releases().size(), 3u);
    EXPECT_EQ(streamer.QueuedCount(), 3u);
    for (AdvTextureSlot* slot : slots) {
        EXPECT_EQ(streamer.StateOf(slot), AdvTextureSlot::Queued);
        EXPECT_EQ(slot->texture, nullptr);
    }
    // Paused: a draw finds no texture and nothing is loaded.
    EXPECT_EQ(streamer.TextureOf(slots[0]), nullptr);
    // Still the three loads from before: while suspended, a draw does not load a queued slot
    // itself.
    EXPECT_EQ(textures->Attempts(), 3);
    EXPECT_EQ(streamer.QueuedCount(), 3u);

    streamer.Resume();
    for (AdvTextureSlot* slot : slots)
        ASSERT_TRUE(LoadedBy(slot));
    // The first three follow the order of the requests, 9, 3, 6; the three after Resume follow the
    // slot order, 3, 6, 9.
    EXPECT_EQ(textures->Loads(), (Strings{"pic:9", "pic:3", "pic:6", "pic:3", "pic:6", "pic:9"}));
}

TEST_F(StreamerTest, AnEntryThatCannotBeLoadedFailsOnceAndIsNotRetried)
{
    AdvTextureSlot* bad = streamer.Request(13);
    AdvTextureSlot* good = streamer.Request(14);
    // Entry 14 was requested after the bad one, so its arrival shows that a failure does not stop
    // the loader.
    ASSERT_TRUE(LoadedBy(good));
    EXPECT_TRUE(Eventually([&] { return streamer.StateOf(bad) == AdvTextureSlot::Failed; }));
    EXPECT_EQ(streamer.TextureOf(bad), nullptr); // a draw does not try it again either
    // One attempt for entry 13 and one for entry 14.
    EXPECT_EQ(textures->Attempts(), 2);
    EXPECT_EQ(streamer.QueuedCount(), 0u);

    // Given back and asked for again, it is tried once more.
    streamer.GiveBack(bad);
    EXPECT_EQ(streamer.StateOf(bad), AdvTextureSlot::Idle);
    streamer.Request(13);
    // The third attempt is the retry of entry 13; giving the slot back turned Failed into Idle,
    // which allows it.
    textures->WaitForAttempts(3);
    EXPECT_TRUE(Eventually([&] { return streamer.StateOf(bad) == AdvTextureSlot::Failed; }));
}

TEST_F(StreamerTest, CloseReleasesTexturesAndLeavesSlotsSafeToGiveBack)
{
    AdvTextureSlot* slot = streamer.Request(20);
    ASSERT_TRUE(LoadedBy(slot));
    streamer.Close();
    EXPECT_EQ(textures->Releases(), Strings{"pic:20"});
    EXPECT_FALSE(streamer.IsOpen());
    EXPECT_EQ(streamer.Request(20), nullptr);
    streamer.GiveBack(slot); // the holder is reset after the streamer closed
    EXPECT_EQ(slot->references.load(), 0u);
}

TEST_F(StreamerTest, EntriesOutsideTheRangeGiveNoSlot)
{
    EXPECT_EQ(streamer.Request(-1), nullptr);
    // The first number past the last entry, 259.
    EXPECT_EQ(streamer.Request(260), nullptr);
    streamer.GiveBack(nullptr);
    EXPECT_EQ(streamer.TextureOf(nullptr), nullptr);
}

TEST_F(StreamerTest, OpenAgainStartsAFreshLoader)
{
    // SetUp has already opened this streamer, so this is a second Open without a Close in between.
    ASSERT_TRUE(streamer.Open(archive.parent, textures));
    AdvTextureSlot* slot = streamer.Request(0);
    ASSERT_TRUE(LoadedBy(slot));
    EXPECT_EQ(textures->Loads(), Strings{"pic:0"});
}

TEST(StreamerOpenTest, AShortArchiveFailsItsMissingEntriesWithoutReadingThem)
{
    AdventureArchive archive(10);
    auto* textures = new RecordingTextureManager;
    AdvTextureStreamer streamer;
    ASSERT_TRUE(streamer.Open(archive.parent, textures));
    // A slot is given although the archive holds only 10 entries; the shortage shows later, as a
    // failed load that never reaches the texture manager.
    AdvTextureSlot* missing = streamer.Request(200);
    EXPECT_TRUE(Eventually([&] { return streamer.StateOf(missing) == AdvTextureSlot::Failed; }));
    EXPECT_EQ(textures->Attempts(), 0);
    streamer.Close();
    textures->Release();
}

TEST(StreamerOpenTest, EntriesCompressedOneByOneAreInflatedForEachLoad)
{
    AdventureArchive archive(50, {}, kfapack::Compression::CompressedEach);
    auto* textures = new RecordingTextureManager;
    AdvTextureStreamer streamer;
    ASSERT_TRUE(streamer.Open(archive.parent, textures));
    // Either the loader or this draw may reach entry 42 first; in both cases a texture must come
    // back and only one load may be recorded.
    EXPECT_NE(streamer.TextureOf(streamer.Request(42)), nullptr);
    streamer.Close();
    EXPECT_EQ(textures->Loads(), Strings{"pic:42"});
    textures->Release();
}

TEST(StreamerOpenTest, OpenFailsWithoutTheSubArchive)
{
    Kavra::FileArchiver::KaArchiveManager empty;
    auto* textures = new RecordingTextureManager;
    AdvTextureStreamer streamer;
    EXPECT_FALSE(streamer.Open(empty, textures));
    EXPECT_FALSE(streamer.IsOpen());
    // The manager remains the test's to release after a failed Open, just as after a successful
    // one.
    textures->Release();
}

} // namespace
