// The movie player on generated movies: frames reach the off-screen frame, sound reaches
// the mixer, looping, silent play and the failures of Open.

#include "engine/audio_system/KaAudioSystem.h"
#include "engine/audio_system/KaNullAudioDevice.h"
#include "engine/file_archiver/KaArchiveManager.h"
#include "engine/graphics/GlRendererFixture.h"
#include "engine/graphics/IKavraSpriteDraw.h"
#include "engine/media/TheoraPlayer.h"
#include "engine/media/YCbCrConverter.h"
#include "kfapack/KfaWriter.h"
#include "moviepack/MovieEncoder.h"
#include "platform/audio/AudioMixer.h"
#include "platform/gl/RenderDevice.h"
#include "support/FakeClock.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <thread>

namespace Kavra::Media {
namespace {

using namespace platform::gl;
using Bytes = std::vector<std::uint8_t>;

constexpr moviepack::YCbCr kRed{81, 90, 240};
constexpr moviepack::YCbCr kBlue{41, 240, 110};

moviepack::MovieSpec Spec(std::uint32_t frames, std::uint16_t channels)
{
    moviepack::MovieSpec spec;
    spec.width = 40; // coded as 48 x 32: the padding is shown too
    spec.height = 30;
    spec.frames = frames;
    spec.colours = {kBlue, kRed};
    spec.audioChannels = channels;
    return spec;
}

class TheoraPlayerTest : public Graphics::Testing::GlRendererFixture {
protected:
    void SetUp() override
    {
        GlRendererFixture::SetUp();
        device = graphics->GetDevice();
        const Bytes silent = moviepack::EncodeMovie(Spec(6, 0));
        const Bytes withSound = moviepack::EncodeMovie(Spec(6, 2));
        ASSERT_FALSE(silent.empty());
        ASSERT_FALSE(withSound.empty());
        const Bytes pack = kfapack::PackArchive({{"000.ogg", silent}, {"001.ogg", withSound}, {"002.ogg", {1, 2, 3}}}, {});
        data = kfapack::PackArchive({{kMoviePackFull, pack}}, {});
        const std::uint8_t key = FileArchiver::kArchiveKeyByte;
        ASSERT_TRUE(archive.OpenFromMemory(data.data(), std::uint32_t(data.size()), &key) && archive.PreloadAll());
    }

    void TearDown() override
    {
        player.Close();
        GlRendererFixture::TearDown();
    }

    bool Open(std::uint32_t index, platform::AudioMixer* mixer = nullptr)
    {
        return player.Open(device, mixer, kMoviePackFull, index, &archive);
    }

    /// Polls until the condition holds, doing work between polls; false after a bound.
    static bool WaitFor(const std::function<bool()>& done, const std::function<void()>& work = [] {})
    {
        for (int i = 0; i < 20000; ++i) {
            if (done())
                return true;
            work();
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        return done();
    }

    /// Draws the player's frame in the sprite pass over a green off-screen frame and reads
    /// the pixel at (x, y) as B, G, R, A.
    std::array<int, 4> DrawnPixel(int x, int y)
    {
        Graphics::IKavraSpriteDraw* drawer = renderer->GetSpriteDraw();
        EXPECT_EQ(renderer->Clear(Graphics::kKaClearTarget, 0xFF00FF00, 1, 0), Graphics::kKaOk);
        EXPECT_EQ(renderer->BeginScene(), Graphics::kKaOk);
        EXPECT_EQ(drawer->Begin(), Graphics::kKaOk);
        player.DrawFrame();
        drawer->End();
        renderer->EndScene();
        const platform::picture::Picture picture = Read(renderer->GetRenderTarget());
        const std::uint8_t* p = &picture.rgba[(std::size_t(y) * picture.width + x) * 4];
        return {p[2], p[1], p[0], p[3]};
    }

    static std::array<int, 4> Expected(moviepack::YCbCr colour)
    {
        std::uint8_t out[4];
        YCbCrConverter::ConvertPixel(colour.y, colour.cb, colour.cr, out);
        return {out[0], out[1], out[2], out[3]};
    }

    static void ExpectNear(std::array<int, 4> actual, std::array<int, 4> expected)
    {
        for (int c = 0; c < 4; ++c)
            EXPECT_NEAR(actual[c], expected[c], 3) << "channel " << c;
    }

    RenderDevice* device = nullptr;
    Bytes data;
    FileArchiver::KaArchiveManager archive;
    TheoraPlayer player;
};

TEST_F(TheoraPlayerTest, SilentMoviePlaysToItsEndAndItsLastFrameFillsTheScreen)
{
    test::FakeClock clock;
    ASSERT_TRUE(Open(0));
    EXPECT_EQ(player.FrameWidth(), 48u);
    EXPECT_EQ(player.FrameHeight(), 32u);
    EXPECT_FLOAT_EQ(player.WorldMatrix()[0], 1280.0f / 48);
    EXPECT_FLOAT_EQ(player.WorldMatrix()[5], 720.0f / 32);
    ASSERT_TRUE(player.Start(false));
    EXPECT_FALSE(player.HasAudioOutputThread());
    ASSERT_TRUE(WaitFor([&] { return !player.IsPlaying(); }));
    // With the clock moving only while the video thread sleeps, no frame is late.
    EXPECT_EQ(player.FramesConverted(), 6u);
    EXPECT_GE(clock.TotalSlept(), 500u);
    // Frame 5 is red. The whole coded frame is stretched over the screen, so the 40 x 30
    // picture ends at 40 / 48 of the width; what the encoder put in the padding is its own.
    ExpectNear(DrawnPixel(640, 360), Expected(kRed));
    ExpectNear(DrawnPixel(1280 * 40 / 48 - 30, 720 * 30 / 32 - 30), Expected(kRed));
    player.Close();
}

/// A clock that runs 100 ms ahead at every reading: the movie is always behind it.
class RacingClock : public test::FakeClock {
public:
    std::uint32_t Milliseconds() override
    {
        const std::uint32_t now = test::FakeClock::Milliseconds();
        Advance(100);
        return now;
    }
};

TEST_F(TheoraPlayerTest, LateMovieSkipsFramesButShowsOneAtLeastEveryQuarterSecond)
{
    RacingClock clock;
    ASSERT_TRUE(Open(0));
    ASSERT_TRUE(player.Start(false));
    ASSERT_TRUE(WaitFor([&] { return !player.IsPlaying(); }));
    // Six frames 0.1 s apart while the clock moves 0.3 s or more per frame: some are
    // skipped, and none goes more than 0.25 s past the last shown without showing.
    EXPECT_GE(player.FramesConverted(), 2u);
    EXPECT_LT(player.FramesConverted(), 6u);
}

TEST_F(TheoraPlayerTest, DrawingPutsBackTheStatesItChanges)
{
    test::FakeClock clock;
    ASSERT_TRUE(Open(0));
    ASSERT_TRUE(player.Start(false));
    ASSERT_TRUE(WaitFor([&] { return !player.IsPlaying(); }));
    ASSERT_EQ(renderer->BeginScene(), Graphics::kKaOk);
    device->SetRenderState(RenderState::AlphaBlend, 0);
    device->SetRenderState(RenderState::SrcBlend, kBlendOne);
    Matrix4 world = IdentityMatrix();
    world[12] = 7;
    device->SetTransform(TransformKind::World, world);
    player.DrawFrame();
    renderer->EndScene();
    std::uint32_t blend = 9, source = 0;
    device->GetRenderState(RenderState::AlphaBlend, blend);
    device->GetRenderState(RenderState::SrcBlend, source);
    Matrix4 after{};
    device->GetTransform(TransformKind::World, after);
    EXPECT_EQ(blend, 0u);
    EXPECT_EQ(source, std::uint32_t(kBlendOne));
    EXPECT_EQ(after, world);
}

TEST_F(TheoraPlayerTest, NothingIsDrawnBeforeTheFirstFrame)
{
    ASSERT_TRUE(Open(0));
    const auto pixel = DrawnPixel(640, 360);
    EXPECT_EQ(pixel, (std::array<int, 4>{0, 255, 0, 255})); // the clear colour
}

TEST_F(TheoraPlayerTest, SoundGoesThroughAVoiceOfTheMixer)
{
    test::FakeClock clock;
    platform::AudioMixer mixer(22050);
    ASSERT_TRUE(Open(1, &mixer));
    player.SetVolume(0.5f);
    ASSERT_TRUE(player.Start(false));
    EXPECT_TRUE(player.HasAudioOutputThread());
    int loudest = 0;
    std::vector<std::int16_t> block(2 * 256);
    ASSERT_TRUE(WaitFor([&] { return !player.IsPlaying(); },
                        [&] {
                            mixer.Mix(block.data(), 256);
                            mixer.DeliverNotifications();
                            for (std::int16_t sample : block)
                                loudest = std::max(loudest, std::abs(int(sample)));
                        }));
    EXPECT_GT(loudest, 1000); // a tone of amplitude 0.3 at half volume
    EXPECT_EQ(player.FramesConverted(), 6u);
    player.Close();
}

TEST_F(TheoraPlayerTest, MovieWithSoundPlaysSilentlyWithoutAMixer)
{
    test::FakeClock clock;
    ASSERT_TRUE(Open(1, nullptr));
    ASSERT_TRUE(player.Start(false));
    EXPECT_FALSE(player.HasAudioOutputThread());
    ASSERT_TRUE(WaitFor([&] { return !player.IsPlaying(); }));
    EXPECT_EQ(player.FramesConverted(), 6u);
}

TEST_F(TheoraPlayerTest, MovieOpenedWithTheAudioSystemsMixerSoundsOnlyOnARealDevice)
{
    test::FakeClock clock;
    AudioSystem::KaAudioSystem* audio = AudioSystem::KaAudioSystem::GetInstance();
    audio->SetDevice(nullptr);
    setenv("SDL_AUDIODRIVER", "dummy", 0); // an output opens without a sound card
    ASSERT_TRUE(audio->CreateXAudio2Device());
    ASSERT_NE(audio->GetMixer(), nullptr);
    ASSERT_TRUE(Open(1, audio->GetMixer()));
    ASSERT_TRUE(player.Start(false));
    EXPECT_TRUE(player.HasAudioOutputThread());
    ASSERT_TRUE(WaitFor([&] { return !player.IsPlaying(); })); // the sound card pulls the voice
    EXPECT_EQ(player.FramesConverted(), 6u);
    player.Close(); // before the device and its mixer go

    audio->SetDevice(std::make_shared<AudioSystem::KaNullAudioDevice>());
    ASSERT_TRUE(Open(1, audio->GetMixer()));
    ASSERT_TRUE(player.Start(false));
    EXPECT_FALSE(player.HasAudioOutputThread());
    ASSERT_TRUE(WaitFor([&] { return !player.IsPlaying(); }));
    player.Close();
    audio->SetDevice(nullptr);
}

TEST_F(TheoraPlayerTest, LoopingMovieStartsOverUntilStopped)
{
    test::FakeClock clock;
    platform::AudioMixer mixer(22050);
    ASSERT_TRUE(Open(1, &mixer));
    ASSERT_TRUE(player.Start(true));
    EXPECT_FALSE(player.Start(true)); // already running
    std::vector<std::int16_t> block(2 * 256);
    ASSERT_TRUE(WaitFor([&] { return player.Restarts() >= 2; },
                        [&] {
                            mixer.Mix(block.data(), 256);
                            mixer.DeliverNotifications();
                        }));
    EXPECT_TRUE(player.IsPlaying());
    EXPECT_GE(player.FramesConverted(), 12u); // every round shows its frames again
    player.RequestStop();
    player.Close();
    EXPECT_FALSE(player.IsPlaying());
}

TEST_F(TheoraPlayerTest, OpenFailsCleanly)
{
    struct Case {
        const char* pack;
        std::uint32_t index;
    };
    const Case cases[] = {
        {kMoviePackFull, 3},  // past the pack
        {kMoviePackFull, 2},  // not a movie
        {kMoviePackSmall, 0}, // no such pack
    };
    for (const Case& c : cases) {
        EXPECT_FALSE(player.Open(device, nullptr, c.pack, c.index, &archive)) << c.pack << " " << c.index;
        EXPECT_FALSE(player.IsOpen());
    }
    EXPECT_FALSE(player.Open(nullptr, nullptr, kMoviePackFull, 0, &archive)); // no device
}

TEST_F(TheoraPlayerTest, TruncatedHeadersFailOpen)
{
    Bytes movie = moviepack::EncodeMovie(Spec(2, 2));
    movie.resize(200);
    const Bytes pack = kfapack::PackArchive({{"000.ogg", movie}}, {});
    const Bytes file = kfapack::PackArchive({{kMoviePackFull, pack}}, {});
    FileArchiver::KaArchiveManager other;
    const std::uint8_t key = FileArchiver::kArchiveKeyByte;
    ASSERT_TRUE(other.OpenFromMemory(file.data(), std::uint32_t(file.size()), &key) && other.PreloadAll());
    EXPECT_FALSE(player.Open(device, nullptr, kMoviePackFull, 0, &other));
}

/// Ogg's page checksum: polynomial 0x04C11DB7, no reflection, over the page with its own
/// checksum field zeroed, stored little-endian at byte 22.
void ResealOggPage(Bytes& file, std::size_t pageStart, std::size_t pageLength)
{
    for (int i = 0; i < 4; ++i)
        file[pageStart + 22 + i] = 0;
    std::uint32_t crc = 0;
    for (std::size_t i = 0; i < pageLength; ++i) {
        crc ^= std::uint32_t(file[pageStart + i]) << 24;
        for (int bit = 0; bit < 8; ++bit)
            crc = crc & 0x80000000u ? (crc << 1) ^ 0x04C11DB7u : crc << 1;
    }
    for (int i = 0; i < 4; ++i)
        file[pageStart + 22 + i] = std::uint8_t(crc >> (8 * i));
}

TEST_F(TheoraPlayerTest, OversizedFrameInTheHeaderFailsOpen)
{
    // The first page holds only the Theora identification header: 27 header bytes, one
    // lacing value, then the packet, whose bytes 10 and 11 give the width in 16-pixel blocks.
    Bytes movie = moviepack::EncodeMovie(Spec(2, 0));
    ASSERT_EQ(movie[26], 1); // one segment
    const std::size_t packet = 28, length = packet + movie[27];
    movie[packet + 10] = 0x01; // 257 blocks: 4112 pixels
    movie[packet + 11] = 0x01;
    ResealOggPage(movie, 0, length);
    const Bytes pack = kfapack::PackArchive({{"000.ogg", movie}}, {});
    const Bytes file = kfapack::PackArchive({{kMoviePackFull, pack}}, {});
    FileArchiver::KaArchiveManager other;
    const std::uint8_t key = FileArchiver::kArchiveKeyByte;
    ASSERT_TRUE(other.OpenFromMemory(file.data(), std::uint32_t(file.size()), &key) && other.PreloadAll());
    EXPECT_FALSE(player.Open(device, nullptr, kMoviePackFull, 0, &other));

    // The same page sealed with the real width still opens: the checksum is right.
    movie[packet + 10] = 0x00;
    movie[packet + 11] = 0x03; // 48 pixels, as encoded
    ResealOggPage(movie, 0, length);
    const Bytes goodPack = kfapack::PackArchive({{"000.ogg", movie}}, {});
    const Bytes goodFile = kfapack::PackArchive({{kMoviePackFull, goodPack}}, {});
    FileArchiver::KaArchiveManager good;
    ASSERT_TRUE(good.OpenFromMemory(goodFile.data(), std::uint32_t(goodFile.size()), &key) && good.PreloadAll());
    EXPECT_TRUE(player.Open(device, nullptr, kMoviePackFull, 0, &good));
}

TEST_F(TheoraPlayerTest, CloseIsHarmlessWhenClosed)
{
    EXPECT_FALSE(player.Start(true)); // nothing to play
    player.Close();
    ASSERT_TRUE(Open(0));
    player.Close();
    player.Close();
    EXPECT_FALSE(player.IsOpen());
    EXPECT_FALSE(player.IsPlaying());
    ASSERT_TRUE(Open(0)); // and it opens again afterwards
}

TEST_F(TheoraPlayerTest, EveryMovieOfTheBuiltDataFileOpens)
{
    const auto path = std::filesystem::read_symlink("/proc/self/exe").parent_path() / FileArchiver::kDataArchiveName;
    ASSERT_TRUE(std::filesystem::exists(path)) << path << " is made by the build (target kavra_content)";
    FileArchiver::KaArchiveManager file;
    const std::uint8_t key = FileArchiver::kArchiveKeyByte;
    ASSERT_TRUE(file.OpenFromFile(path.string(), &key));
    struct Case {
        const char* pack;
        std::uint32_t titleWidth, titleHeight; // coded frames, rounded up to 16
        std::uint32_t width, height;
    };
    for (const Case& c : {Case{kMoviePackFull, 960, 544, 128, 80}, Case{kMoviePackSmall, 640, 368, 64, 48}}) {
        // The title's five full-screen movies (the movie test's 1 among them) and the
        // pocketbook's four after them.
        for (std::uint32_t index = 0; index < 9; ++index) {
            ASSERT_TRUE(player.Open(device, nullptr, c.pack, index, &file)) << c.pack << " " << index;
            EXPECT_EQ(player.FrameWidth(), index < 5 ? c.titleWidth : c.width);
            EXPECT_EQ(player.FrameHeight(), index < 5 ? c.titleHeight : c.height);
        }
        EXPECT_FALSE(player.Open(device, nullptr, c.pack, 9, &file));
    }
}

} // namespace
} // namespace Kavra::Media
