/*
 * Exercises KaFileStreamIO against real files: opening and its refusals, reading and writing
 * through one shared position, truncating, zero-terminated lines, and creating and removing files
 * by path. Each test works in its own temporary folder, made in SetUp and deleted with its
 * contents in TearDown. MakeFile supplies files with known bytes, and the tests then follow the
 * position from call to call, so the order of the steps within a test matters.
 */
#include "engine/io/KaFileStreamIO.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace {

using Kavra::IO::StreamIO::KaFileStreamIO;
namespace fs = std::filesystem;

class KaFileStreamIOTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The process id and the test name together keep tests that run at the same time in
        // separate processes out of each other's folders.
        folder_ = fs::temp_directory_path() / ("kavra_io_" + std::to_string(::getpid()) + "_" +
                                               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(folder_);
    }
    void TearDown() override { fs::remove_all(folder_); }

    std::string MakeFile(const std::string& name, const std::string& bytes)
    {
        const std::string path = (folder_ / name).string();
        // The temporary ofstream is destroyed at the end of this statement, so the bytes are
        // flushed and the file is closed before a test opens it.
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    }

    fs::path folder_;
};

TEST_F(KaFileStreamIOTest, OpenNeedsAnExistingWritableFile)
{
    KaFileStreamIO stream;
    EXPECT_FALSE(stream.Open((folder_ / "missing").string()));
    EXPECT_FALSE(stream.Open(folder_.string())) << "a folder is not a file";
    const std::string path = MakeFile("a.bin", "abc");
    ASSERT_TRUE(stream.Open(path));
    EXPECT_FALSE(stream.Open(path)) << "already open";
    EXPECT_EQ(stream.GetName(), path);
    stream.Close();
    EXPECT_EQ(stream.GetName(), "");

    // This replaces all permissions with read for the owner alone. TearDown can still delete the
    // file, because on POSIX systems that depends on the folder's permissions.
    fs::permissions(path, fs::perms::owner_read);
    if (::geteuid() != 0) { // root writes to read-only files, so only others can see the refusal
        EXPECT_FALSE(stream.Open(path));
    }
    EXPECT_TRUE(stream.OpenReadOnly(path));
    std::uint32_t written = 0;
    EXPECT_FALSE(stream.Write("x", 1, &written)) << "a read-only stream refuses writes";
}

TEST_F(KaFileStreamIOTest, WritesReadsSeeksAndTruncates)
{
    KaFileStreamIO stream;
    ASSERT_TRUE(stream.CreateEmptyFile((folder_ / "w.bin").string()));
    ASSERT_TRUE(stream.Open((folder_ / "w.bin").string()));
    std::uint32_t count = 0;
    EXPECT_FALSE(stream.Write("abc", 0, &count)) << "a count of 0 writes nothing and fails";
    // The true also writes the terminating zero: 6 bytes for "hello". With the first 3 of the 5
    // vector elements below, the file holds 9 bytes and the position stands at its end.
    ASSERT_TRUE(stream.WriteString("hello", true));
    ASSERT_TRUE(stream.WriteVector({'w', 'o', 'r', 'l', 'd'}, 3, &count));
    EXPECT_EQ(count, 3u);
    EXPECT_EQ(stream.GetSize(), 9u);
    EXPECT_TRUE(stream.IsEOF());

    // From 2 the read takes "ll" and stops at 4, and one step back gives 3. Going back 10 from
    // there would land before the start, so it is refused.
    ASSERT_TRUE(stream.Seek(2));
    char two[2] = {};
    ASSERT_TRUE(stream.Read(two, 2, &count));
    EXPECT_EQ(std::string(two, 2), "ll");
    ASSERT_TRUE(stream.SeekRelative(-1));
    std::uint32_t position = 0;
    ASSERT_TRUE(stream.Tell(&position));
    EXPECT_EQ(position, 3u);
    EXPECT_FALSE(stream.SeekRelative(-10));

    ASSERT_TRUE(stream.SeekEnd());
    char more[4];
    EXPECT_FALSE(stream.Read(more, 4, &count)) << "nothing left to read";
    ASSERT_TRUE(stream.SeekBegin());
    std::vector<std::uint8_t> whole;
    ASSERT_TRUE(stream.ReadVector(whole, 0, &count)) << "count 0 reads the whole file";
    // The length is given because the bytes contain a zero; without it the string would end after
    // "hello".
    EXPECT_EQ(std::string(whole.begin(), whole.end()), std::string("hello\0wor", 9));

    ASSERT_TRUE(stream.Seek(5));
    // Truncate cuts at the current position, so the Seek to 5 decides what stays: "hello" without
    // its zero.
    ASSERT_TRUE(stream.Truncate());
    EXPECT_EQ(stream.GetSize(), 5u);
    // The stream still has this file open, and GetSize must report the new length of 0 rather than
    // the 5 from before.
    ASSERT_TRUE(stream.CreateEmptyFile((folder_ / "w.bin").string()));
    EXPECT_EQ(stream.GetSize(), 0u) << "creating an existing file empties it";
}

TEST_F(KaFileStreamIOTest, ClosedStreamRefusesEverything)
{
    KaFileStreamIO stream;
    std::uint32_t value = 0;
    char byte;
    std::vector<std::uint8_t> bytes;
    std::string text;
    EXPECT_FALSE(stream.Read(&byte, 1, &value));
    EXPECT_FALSE(stream.ReadVector(bytes, 1, &value));
    EXPECT_FALSE(stream.Write("a", 1, &value));
    EXPECT_FALSE(stream.WriteVector({1}, 0, &value));
    EXPECT_FALSE(stream.Seek(0));
    EXPECT_FALSE(stream.Tell(&value));
    EXPECT_FALSE(stream.ReadLine(text));
    EXPECT_FALSE(stream.Truncate());
    EXPECT_EQ(stream.GetSize(), 0u);
}

TEST_F(KaFileStreamIOTest, ReadLineStopsAfterTheZeroByte)
{
    KaFileStreamIO stream;
    // The explicit length of 5 keeps the embedded zero and the "cd" after it.
    ASSERT_TRUE(stream.Open(MakeFile("line.bin", std::string("ab\0cd", 5))));
    std::string text;
    ASSERT_TRUE(stream.ReadLine(text));
    EXPECT_EQ(text, "ab");
    std::uint32_t position = 0;
    ASSERT_TRUE(stream.Tell(&position));
    // Two letters and the zero were consumed, but the zero is not part of the returned text.
    EXPECT_EQ(position, 3u);
    EXPECT_FALSE(stream.ReadLine(text)) << "the file ends before another zero";
}

TEST_F(KaFileStreamIOTest, ReadLineCrossesItsReadBlocks)
{
    const std::string line(700, 'x');
    KaFileStreamIO stream;
    // GCC 12 false positive (-O2 and above): it sees the inlined move of a long string read past the
    // short-string buffer it does not use.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Warray-bounds"
#pragma GCC diagnostic ignored "-Wstringop-overflow"
#pragma GCC diagnostic ignored "-Wstringop-overread"
    ASSERT_TRUE(stream.Open(MakeFile("long.bin", line + std::string(1, '\0') + "rest")));
#pragma GCC diagnostic pop
    std::string text;
    ASSERT_TRUE(stream.ReadLine(text));
    EXPECT_EQ(text, line);
    char rest[4];
    std::uint32_t count = 0;
    // ReadLine has to leave the position just past the zero, however far ahead it read to find it;
    // otherwise these four bytes would not be "rest".
    ASSERT_TRUE(stream.Read(rest, 4, &count));
    EXPECT_EQ(std::string(rest, count), "rest");
}

TEST_F(KaFileStreamIOTest, RemoveFileIsTrueWhenNothingIsLeft)
{
    KaFileStreamIO stream;
    // A file that never existed counts as removed: the result tells whether the path is free, not
    // whether something was deleted.
    EXPECT_TRUE(stream.RemoveFile((folder_ / "none").string()));
    const std::string path = MakeFile("gone.bin", "x");
    EXPECT_TRUE(stream.RemoveFile(path));
    EXPECT_FALSE(fs::exists(path));
    auto another = stream.CreateStream();
    ASSERT_NE(another, nullptr);
    EXPECT_FALSE(another->IsOpen());
}

} // namespace
