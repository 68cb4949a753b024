#pragma once
// The process-wide picture streamer opened over an in-memory "adventure.cat" with a recording
// texture manager, for the tests of the objects that hold its slots.

#include "AdventureArchive.h"
#include "adventure/AdvTextureStreamer.h"
#include "support/RecordingSpriteDrawer.h"
#include "support/RecordingTextureManager.h"

#include <gtest/gtest.h>

namespace AdventureTesting {

class AdventureStreamerFixture : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(Streamer().Open(archive.parent, textures)); }
    void TearDown() override
    {
        Streamer().Close();
        textures->Release();
    }
    static AdvTextureStreamer& Streamer() { return AdvTextureStreamer::Instance(); }
    /// The holders of the entry's slot.
    static std::uint32_t HoldersOf(int entry) { return Streamer().SlotOf(entry)->references.load(); }

    AdventureArchive archive;
    Kavra::Testing::RecordingTextureManager* textures = new Kavra::Testing::RecordingTextureManager;
    Kavra::Testing::RecordingSpriteDrawer drawer;
};

} // namespace AdventureTesting
