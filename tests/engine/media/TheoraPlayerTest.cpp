// The movie player on generated movies and on movies made by ffmpeg (tests/fixtures/peer):
// frames reach the off-screen frame, sound reaches the mixer, looping, silent play, the
// picture region the stream declares, and the failures of Open.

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
#include "support/FixtureFiles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <thread>

namespace Kavra::Media {
namespace {

using namespace platform::gl;
using TheoraPlayerTestBytes = std::vector<std::uint8_t>;

constexpr moviepack::YCbCr kTheoraPlayerTestRed{81, 90, 240};
constexpr moviepack::YCbCr kBlue{41, 240, 110};

moviepack::MovieSpec Spec(std::uint32_t frames, std::uint16_t channels)
{
    moviepack::MovieSpec spec;
    spec.width = 40; // coded as 48 x 32
    spec.height = 30;
    spec.frames = frames;
    spec.colours = {kBlue, kTheoraPlayerTestRed};
    spec.audioChannels = channels;
    return spec;
}

class TheoraPlayerTest : public Graphics::Testing::GlRendererFixture {
protected:
    void SetUp() override
    {
        GlRendererFixture::SetUp();
        device = graphics->GetDevice();
        const TheoraPlayerTestBytes silent = moviepack::EncodeMovie(Spec(6, 0));
        const TheoraPlayerTestBytes withSound = moviepack::EncodeMovie(Spec(6, 2));
        ASSERT_FALSE(silent.empty());
        ASSERT_FALSE(withSound.empty());
        const TheoraPlayerTestBytes pack = kfapack::PackArchive({{"000.ogg", silent}, {"001.ogg", withSound}, {"002.ogg", {1, 2, 3}}}, {});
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

    /// Opens a movie file given as bytes, packed as the data file packs movies.
    bool OpenMovie(const TheoraPlayerTestBytes& movie)
    {
        other = std::make_unique<FileArchiver::KaArchiveManager>();
        otherData = kfapack::PackArchive({{kMoviePackFull, kfapack::PackArchive({{"000.ogg", movie}}, {})}}, {});
        const std::uint8_t key = FileArchiver::kArchiveKeyByte;
        return other->OpenFromMemory(otherData.data(), std::uint32_t(otherData.size()), &key) && other->PreloadAll() &&
               player.Open(device, nullptr, kMoviePackFull, 0, other.get());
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
    TheoraPlayerTestBytes data;
    FileArchiver::KaArchiveManager archive;
    TheoraPlayerTestBytes otherData;
    std::unique_ptr<FileArchiver::KaArchiveManager> other;
    TheoraPlayer player;
};

TEST_F(TheoraPlayerTest, SilentMoviePlaysToItsEndAndItsLastFrameFillsTheScreen)
{
    test::FakeClock clock;
    ASSERT_TRUE(Open(0));
    EXPECT_EQ(player.FrameWidth(), 40u); // the picture, not the coded 48 x 32
    EXPECT_EQ(player.FrameHeight(), 30u);
    EXPECT_FLOAT_EQ(player.WorldMatrix()[0], 1280.0f / 40);
    EXPECT_FLOAT_EQ(player.WorldMatrix()[5], 720.0f / 30);
    ASSERT_TRUE(player.Start(false));
    EXPECT_FALSE(player.HasAudioOutputThread());
    ASSERT_TRUE(WaitFor([&] { return !player.IsPlaying(); }));
    // With the clock moving only while the video thread sleeps, no frame is late.
    EXPECT_EQ(player.FramesConverted(), 6u);
    EXPECT_GE(clock.TotalSlept(), 500u);
    // Frame 5 is red into the last texel: the picture alone is stretched over the screen (the
    // quad's half-texel shift leaves the last 16 screen pixels of each side to the clear colour).
    ExpectNear(DrawnPixel(640, 360), Expected(kTheoraPlayerTestRed));
    ExpectNear(DrawnPixel(1280 - 40, 720 - 40), Expected(kTheoraPlayerTestRed));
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

/// Ogg's page checksum: polynomial 0x04C11DB7, no reflection, over the page with its own
/// checksum field zeroed, stored little-endian at byte 22.
void ResealOggPage(TheoraPlayerTestBytes& file, std::size_t pageStart, std::size_t pageLength)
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

TEST_F(TheoraPlayerTest, DamagedMoviesFailOpenAndARepairedOneOpens)
{
    // The first page holds only the Theora identification header: 27 header bytes, one
    // lacing value, then the packet, whose bytes 10 and 11 give the width in 16-pixel blocks.
    const TheoraPlayerTestBytes encoded = moviepack::EncodeMovie(Spec(2, 0));
    ASSERT_EQ(encoded[26], 1); // one segment
    const std::size_t packet = 28, firstPage = packet + encoded[27];
    const auto setWidth = [&](TheoraPlayerTestBytes& movie, std::uint8_t high, std::uint8_t low) {
        movie[packet + 10] = high;
        movie[packet + 11] = low;
        ResealOggPage(movie, 0, firstPage);
    };
    struct Case {
        const char* movie;
        std::function<void(TheoraPlayerTestBytes&)> change;
        bool opens;
    };
    const Case cases[] = {
        {"cut inside its headers", [](TheoraPlayerTestBytes& movie) { movie.resize(200); }, false},
        {"4112 pixels wide, the page sealed", [&](TheoraPlayerTestBytes& movie) { setWidth(movie, 0x01, 0x01); }, false},
        {"resealed with its real width of 48", [&](TheoraPlayerTestBytes& movie) { setWidth(movie, 0x00, 0x03); }, true},
    };
    const std::uint8_t key = FileArchiver::kArchiveKeyByte;
    for (const Case& c : cases) {
        TheoraPlayerTestBytes movie = encoded;
        c.change(movie);
        const TheoraPlayerTestBytes pack = kfapack::PackArchive({{"000.ogg", movie}}, {});
        const TheoraPlayerTestBytes file = kfapack::PackArchive({{kMoviePackFull, pack}}, {});
        FileArchiver::KaArchiveManager data;
        ASSERT_TRUE(data.OpenFromMemory(file.data(), std::uint32_t(file.size()), &key) && data.PreloadAll());
        EXPECT_EQ(player.Open(device, nullptr, kMoviePackFull, 0, &data), c.opens) << c.movie;
        player.Close();
    }
}

/// The page around a byte of an Ogg file: its start and its length.
std::pair<std::size_t, std::size_t> OggPageAround(const TheoraPlayerTestBytes& file, std::size_t at)
{
    std::size_t start = at;
    while (start > 0 && !(file[start] == 'O' && file[start + 1] == 'g' && file[start + 2] == 'g' && file[start + 3] == 'S'))
        --start;
    const std::size_t segments = file[start + 26];
    std::size_t length = 27 + segments;
    for (std::size_t i = 0; i < segments; ++i)
        length += file[start + 27 + i];
    return {start, length};
}

/// What ffprobe said of a peer movie: sides, chroma layout, frames and seconds.
struct ProbedMovie {
    std::uint32_t width = 0, height = 0;
    std::string pixelFormat;
    std::uint64_t frames = 0;
    double seconds = 0;
};

ProbedMovie Probed(const std::string& file)
{
    for (const auto& record : test::ReadFixtureTable("peer/movies.txt"))
        if (record.size() == 6 && record[0] == file)
            return {std::uint32_t(std::stoul(record[1])), std::uint32_t(std::stoul(record[2])), record[3],
                    std::stoull(record[4]), std::stod(record[5])};
    ADD_FAILURE() << file << " is not in movies.txt";
    return {};
}

// The peer movies are red with a blue band over the picture's last 20 rows (ffmpeg's own
// conversion of 0xC03020 and 0x2060A0) and a white square moving along the top 16 rows.
constexpr std::array<int, 4> kPeerRed{32, 48, 192, 255}, kPeerBlue{160, 96, 32, 255};

void ExpectColour(std::array<int, 4> actual, std::array<int, 4> expected, const char* where)
{
    for (int c = 0; c < 4; ++c)
        EXPECT_NEAR(actual[c], expected[c], 6) << where << ", channel " << c;
}

TEST_F(TheoraPlayerTest, FfmpegMoviesPlayTheirPictureWithFfprobesFramesAndDuration)
{
    for (const char* name : {"movie-420.ogv", "movie-420-odd.ogv"}) {
        SCOPED_TRACE(name);
        const ProbedMovie probed = Probed(name);
        ASSERT_EQ(probed.pixelFormat, "yuv420p");
        test::FakeClock clock;
        ASSERT_TRUE(OpenMovie(test::ReadFixture(std::string("peer/") + name)));
        EXPECT_EQ(player.FrameWidth(), probed.width);
        EXPECT_EQ(player.FrameHeight(), probed.height);
        EXPECT_FLOAT_EQ(player.WorldMatrix()[0], 1280.0f / float(probed.width));
        EXPECT_FLOAT_EQ(player.WorldMatrix()[5], 720.0f / float(probed.height));
        ASSERT_TRUE(player.Start(false));
        ASSERT_TRUE(WaitFor([&] { return !player.IsPlaying(); }));
        // The clock moves only while the video thread waits for a frame's time, so no frame
        // is late and the movie ends at its last frame's end (each wait loses < 1 ms).
        EXPECT_EQ(player.FramesConverted(), probed.frames);
        EXPECT_NEAR(double(clock.TotalSlept()), probed.seconds * 1000, double(probed.frames));

        // The band's top edge is row height - 20: just above it red, just below it blue.
        const int bandTop = int(720 * (probed.height - 20) / probed.height);
        ExpectColour(DrawnPixel(640, 360), kPeerRed, "middle");
        ExpectColour(DrawnPixel(10, bandTop - 20), kPeerRed, "above the band");
        ExpectColour(DrawnPixel(1270, bandTop + 20), kPeerBlue, "in the band");
        ExpectColour(DrawnPixel(1270, 710), kPeerBlue, "bottom-right corner");
        player.Close();
    }
}

TEST_F(TheoraPlayerTest, ThePictureOffsetTheStreamDeclaresIsHonoured)
{
    // ffmpeg puts the 320 x 180 picture at the top of the 320 x 192 coded frame: the header
    // stores the offset from the bottom, 12. Declaring 0 moves the picture down by 12 rows,
    // so the band (coded rows 160..179) shows 12 rows higher, at picture rows 148..167.
    TheoraPlayerTestBytes movie = test::ReadFixture("peer/movie-420.ogv");
    const TheoraPlayerTestBytes magic = {0x80, 't', 'h', 'e', 'o', 'r', 'a'};
    const auto found = std::search(movie.begin(), movie.end(), magic.begin(), magic.end());
    ASSERT_NE(found, movie.end());
    const std::size_t header = std::size_t(found - movie.begin());
    ASSERT_EQ(movie[header + 21], 12); // the offset from the bottom
    movie[header + 21] = 0;
    const auto [pageStart, pageLength] = OggPageAround(movie, header);
    ResealOggPage(movie, pageStart, pageLength);

    test::FakeClock clock;
    ASSERT_TRUE(OpenMovie(movie));
    EXPECT_EQ(player.FrameHeight(), 180u);
    ASSERT_TRUE(player.Start(false));
    ASSERT_TRUE(WaitFor([&] { return !player.IsPlaying(); }));
    ExpectColour(DrawnPixel(640, 720 * 145 / 180), kPeerRed, "picture row 145");
    ExpectColour(DrawnPixel(640, 720 * 150 / 180), kPeerBlue, "picture row 150");
    ExpectColour(DrawnPixel(640, 720 * 165 / 180), kPeerBlue, "picture row 165");
}

TEST_F(TheoraPlayerTest, ChromaLayoutsOtherThan420AreRefusedWithADebugMessage)
{
    for (const char* name : {"movie-422.ogv", "movie-444.ogv"}) {
        const ProbedMovie probed = Probed(name);
        testing::internal::CaptureStderr();
        EXPECT_FALSE(OpenMovie(test::ReadFixture(std::string("peer/") + name))) << name;
        const std::string message = testing::internal::GetCapturedStderr();
        EXPECT_FALSE(player.IsOpen());
        const std::string layout = probed.pixelFormat == "yuv422p" ? "4:2:2" : "4:4:4";
        EXPECT_NE(message.find(layout), std::string::npos) << message;
    }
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
        std::uint32_t titleWidth, titleHeight;
        std::uint32_t width, height;
    };
    for (const Case& c : {Case{kMoviePackFull, 960, 540, 128, 72}, Case{kMoviePackSmall, 640, 360, 64, 36}}) {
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
