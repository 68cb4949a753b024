// The texture manager on the recording device: textures from archive entries with the
// fallback picture, results of the create operations, render targets.

#include "RecordingGraphicsFixture.h"
#include "ScratchDirectory.h"
#include "TestPictures.h"

#include "engine/file_archiver/KaArchiveManager.h"
#include "engine/file_archiver/KaFileStream.h"
#include "engine/graphics/IKavraTextureManager.h"
#include "engine/graphics/KaTextureManager.h"
#include "kfapack/KfaWriter.h"

#include <fstream>

namespace Kavra::Graphics::Testing {
namespace {

// Packs two entries into a scrambled archive, writes it to a scratch directory and opens it from
// there, so the tests load textures through real entry streams. One entry is a 3x2 picture; the
// other has the beginning of a PNG signature and no picture behind it.
class TextureManagerTest : public RecordingGraphicsFixture {
protected:
    void SetUp() override
    {
        RecordingGraphicsFixture::SetUp();
        manager = renderer->GetTextureManager();
        kfapack::PackOptions options;
        options.scrambled = true;
        archiveBytes = kfapack::PackArchive(
            {{"picture.dds", MakeDdsFile(3, 2, std::vector<std::uint32_t>(6, 0xFF00FF00))},
             {"broken.png", {0x89, 'P', 'N', 'G', 1, 2, 3}}},
            options);
        // Entry streams read from a file of their own.
        const auto path = scratch.Path() / "pictures.dat";
        // The temporary stream closes at the end of the statement, so the file is complete before
        // the archive opens it.
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(archiveBytes.data()), std::streamsize(archiveBytes.size()));
        // The archive was packed scrambled, so opening it takes the key byte.
        const std::uint8_t key = FileArchiver::kArchiveKeyByte;
        ASSERT_TRUE(archive.OpenFromFile(path.string(), &key));
    }

    // Members are destroyed in reverse order, so the archive goes before the directory that holds
    // its file.
    ScratchDirectory scratch;
    IKavraTextureManager* manager = nullptr;
    std::vector<std::uint8_t> archiveBytes;
    FileArchiver::KaArchiveManager archive;
};

TEST_F(TextureManagerTest, ArchiveEntryBecomesATextureOfPowerOfTwoSize)
{
    auto stream = archive.findAndOpenEntry("picture.dds");
    ASSERT_NE(stream, nullptr);
    IKavraTexture* texture = nullptr;
    ASSERT_EQ(manager->CreateTexture(&texture, stream.get()), kKaOk);
    // The width 3 is rounded up to 4; the height 2 is a power of two already and stays.
    EXPECT_EQ(texture->GetWidth(), 4u);
    EXPECT_EQ(texture->GetHeight(), 2u);
    EXPECT_EQ(texture->GetTextureData()->IsRenderTarget(), 0u);
    // The caller holds the one reference to the texture, and the texture data has a single
    // reference of its own.
    EXPECT_EQ(texture->GetRefCount(), 1);
    EXPECT_EQ(texture->GetTextureData()->GetRefCount(), 1);
    texture->Release();
    EXPECT_EQ(manager->CreateTexture(nullptr, stream.get()), kKaInvalidArgument);
    EXPECT_EQ(manager->CreateTexture(&texture, static_cast<IO::StreamIO::IKavraStreamReader*>(nullptr)),
              kKaInvalidArgument);
}

TEST_F(TextureManagerTest, EntryWithoutAPictureFallsBackToNoImage)
{
    auto stream = archive.findAndOpenEntry("broken.png");
    IKavraTexture* texture = nullptr;
    // There is no fallback file yet, so the call fails and leaves the pointer null.
    EXPECT_EQ(manager->CreateTexture(&texture, stream.get()), kKaFailed);
    EXPECT_EQ(texture, nullptr);

    const auto fallback = MakeDdsFile(8, 8, std::vector<std::uint32_t>(64, 0xFFFF00FF));
    std::ofstream(scratch.Path() / kKaNoImageFile, std::ios::binary)
        .write(reinterpret_cast<const char*>(fallback.data()), std::streamsize(fallback.size()));
    // The same stream is passed again. Now that the fallback file exists, the call succeeds, and
    // the width of 8 shows which picture was used.
    ASSERT_EQ(manager->CreateTexture(&texture, stream.get()), kKaOk);
    EXPECT_EQ(texture->GetWidth(), 8u);
    texture->Release();
}

TEST_F(TextureManagerTest, TextureWithoutDataAnswersZeroAndNoName)
{
    IKavraTexture* texture = nullptr;
    // Unlike the picture above, a render target keeps its exact size; 1280x720 is not rounded up
    // to powers of two.
    ASSERT_EQ(manager->CreateRenderTarget(&texture, 1280, 720, 0), kKaOk);
    EXPECT_EQ(texture->GetWidth(), 1280u);
    EXPECT_EQ(texture->GetTextureData()->IsRenderTarget(), 1u);
    // The texture object outlives its data: it answers with zero and null and still has to be
    // released.
    texture->SetTextureData(nullptr);
    EXPECT_EQ(texture->GetWidth(), 0u);
    EXPECT_EQ(texture->GetName(), nullptr);
    texture->Release();
    EXPECT_EQ(manager->CreateRenderTarget(nullptr, 4, 4, 0), kKaInvalidArgument);
    // A zero width gives kKaFailed, while a missing output pointer is an invalid argument.
    EXPECT_EQ(manager->CreateRenderTarget(&texture, 0, 4, 0), kKaFailed);
}

} // namespace
} // namespace Kavra::Graphics::Testing
