/*
 * Gives media tests a ready data archive, a fake renderer and helpers to build bank contents.
 * Entries are packed into banks, the banks into one outer archive, and that is written to disk and
 * opened through GetDataArchive, so tests reach the pictures by the same route as the program. The
 * archive, the renderer of CTexCacheContainer and the worker pool are shared by the whole process,
 * so TearDown has to reset them for the next test.
 */
#pragma once
// A data file in a temporary folder with small sprite banks whose "pictures" are short texts
// (the fake texture manager keeps them as they are), opened as the process's data archive.

#include "support/FakeRenderer.h"

#include "engine/file_archiver/KaArchiveManager.h"
#include "engine/media/CTexCacheContainer.h"
#include "engine/thread/WorkerThreadPool.h"
#include "kfapack/FileBytes.h"
#include "kfapack/KfaWriter.h"
#include "spritebank/SpriteBank.h"
#include "engine/graphics/TestPictures.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

namespace Kavra::Testing {

// The bytes are the characters alone, without a terminating zero, so TextureText can compare equal
// to the same literal.
inline kfapack::PackEntry TextEntry(const std::string& name, const std::string& text)
{
    return {name, std::vector<std::uint8_t>(text.begin(), text.end())};
}

/// An archive of text entries named after their texts.
inline std::vector<std::uint8_t> TextArchive(const std::vector<std::string>& texts,
                                             kfapack::Compression compression = kfapack::Compression::Stored)
{
    std::vector<kfapack::PackEntry> entries;
    for (const std::string& text : texts)
        entries.push_back(TextEntry(text, text));
    kfapack::PackOptions options;
    options.compression = compression;
    return kfapack::PackArchive(entries, options);
}

/// Two small pictures: a 1 x 1 red one and a 2 x 1 green and blue one.
inline std::vector<spritebank::Picture> SmallPictures()
{
    return {{"red.dds", Graphics::Testing::MakeDdsFile(1, 1, {0xFFFF0000})},
            {"greenblue.dds", Graphics::Testing::MakeDdsFile(2, 1, {0xFF00FF00, 0xFF0000FF})}};
}

inline kfapack::PackOptions EachOptions()
{
    kfapack::PackOptions options;
    options.compression = kfapack::Compression::CompressedEach;
    return options;
}

class BankFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        folder_ = std::filesystem::temp_directory_path() /
                  ("kavra_banks_" + std::to_string(::getpid()) + "_" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(folder_);
        // The banks cover each way of packing, flat and nested. In nested.cat, "broken" is an
        // entry that is no archive, placed between good ones so that a test can check that object3
        // after it is still found. The second object of built.cat holds only the 2 x 1 picture.
        const std::vector<kfapack::PackEntry> banks = {
            {"plain.cat", TextArchive({"pic0", "pic1", "bad"})},
            {"solid.cat", TextArchive({"sol0", "sol1"}, kfapack::Compression::Solid)},
            {"each.cat", TextArchive({"each0"}, kfapack::Compression::CompressedEach)},
            {"nested.cat", kfapack::PackArchive({{"object0", TextArchive({"n0", "n1", "n2"})},
                                                 {"object1", TextArchive({"s0"}, kfapack::Compression::Solid)},
                                                 TextEntry("broken", "no archive"),
                                                 {"object3", TextArchive({"e0", "e1"}, kfapack::Compression::CompressedEach)}},
                                                {})},
            {"nestedeach.cat", kfapack::PackArchive({{"object0", TextArchive({"x0", "x1"}, kfapack::Compression::CompressedEach)}},
                                                    EachOptions())},
            {"built.cat", spritebank::BuildNestedBank({SmallPictures(), {SmallPictures()[1]}}, {})},
        };
        const std::string path = (folder_ / "morvandel4.dat").string();
        kfapack::WriteFileBytes(path, kfapack::PackArchive(banks, {}));
        const std::uint8_t key = FileArchiver::kArchiveKeyByte;
        // If this fails the test body is skipped, but GoogleTest still runs TearDown. That works
        // because the renderer is made with the fixture itself, not here.
        ASSERT_TRUE(FileArchiver::GetDataArchive().OpenFromFile(path, &key));
        CTexCacheContainer::SetRenderer(renderer);
    }

    void TearDown() override
    {
        // The worker threads end first, while the renderer and the archive they might be using
        // still exist. The container then lets go of the renderer before its reference is
        // released.
        WorkerThreadPool::Destroy();
        CTexCacheContainer::SetRenderer(nullptr);
        FileArchiver::GetDataArchive().Close();
        renderer->Release();
        std::filesystem::remove_all(folder_);
    }

    /// The bytes of the texture, or "" for null.
    static std::string TextureText(IKavraTexture* texture)
    {
        // The cast holds only for textures made by the fake renderer; one of another type would be
        // read as the wrong class.
        return texture ? static_cast<FakeTexture*>(texture)->bytes : "";
    }

    // Reference counted: TearDown gives it up with Release, so it must not be deleted as well.
    FakeRenderer* renderer = new FakeRenderer;

private:
    std::filesystem::path folder_;
};

} // namespace Kavra::Testing
