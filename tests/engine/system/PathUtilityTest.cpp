/*
 * Checks how game paths with either separator become absolute paths under the base directory, and
 * how the file helpers act on them. The base directory is shared by the whole process, so tests
 * that depend on it set it through a scope object that puts the old one back. File tests work in a
 * fresh temporary folder.
 */
#include "engine/system/PathUtility.h"

#include "engine/system/KaEngineRecord.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include <sys/stat.h>
#include <unistd.h>

using namespace Kavra::System;

namespace {

// Sets the base directory for one test and restores the one before.
class BaseDirectoryScope {
public:
    // The old base is copied in the initializer list, before the body overwrites it. The
    // destructor restores it even when a failed ASSERT leaves the test early.
    explicit BaseDirectoryScope(std::string base) : previous_(BaseDirectory())
    {
        SetBaseDirectory(std::move(base));
    }
    ~BaseDirectoryScope() { SetBaseDirectory(previous_); }

private:
    std::string previous_;
};

} // namespace

TEST(PathUtility, NormalizePath)
{
    BaseDirectoryScope base("/game/data");
    struct Case {
        const char* path;
        const char* normalized;
    };
    // Relative paths are joined to the base first, so two steps up from /game/data reach the root.
    // A leading dot is dropped but an inner one stays, a trailing separator is kept, and an empty
    // path stays empty instead of becoming the base.
    const Case cases[] = {
        {"save\\000.sav", "/game/data/save/000.sav"},
        {"save/000.sav", "/game/data/save/000.sav"},
        {"../x.txt", "/game/x.txt"},
        {"..\\..\\x.txt", "/x.txt"},
        {"../../../x.txt", "/x.txt"}, // climbing stops at the root
        {".\\a\\.\\b", "/game/data/a/./b"},
        {"\\snapshot\\", "/game/data/snapshot/"},
        {"/abs\\olute", "/abs/olute"},
        {"a.b", "/game/data/a.b"}, // short names are real names
        {"x", "/game/data/x"},
        {"", ""},
        {"表\\示.txt", "/game/data/表/示.txt"}, // 表 ends in the byte of '\'
    };
    for (const Case& c : cases)
        EXPECT_EQ(NormalizePath(c.path), c.normalized) << c.path;
}

TEST(PathUtility, ParentPath)
{
    struct Case {
        const char* path;
        const char* parent;
    };
    // A trailing separator does not count as a level: /a/b/ gives /a, not /a/b. The root and a
    // bare name have no parent and give an empty string. The base directory plays no part here.
    const Case cases[] = {
        {"/a/b/", "/a"},        {"/a/b", "/a"}, {"C:\\a\\b\\", "C:/a"}, {"/a", "/"},
        {"/a/", "/"},           {"/", ""},      {"x", ""},              {"x\\y", "x"},
        {"表\\示", "表"},        {"表", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ParentPath(c.path), c.parent) << c.path;
}

TEST(PathUtility, GetBaseDirectoryIsACopyOfTheRecord)
{
    BaseDirectoryScope base("/somewhere");
    EXPECT_EQ(GetBaseDirectory(), "/somewhere");
}

TEST(PathUtility, FilesAndDirectories)
{
    // mkdtemp writes the final name over the X characters, so this must be a writable array.
    char pattern[] = "/tmp/kavra-paths-XXXXXX";
    ASSERT_TRUE(mkdtemp(pattern));
    const std::string root = pattern;
    BaseDirectoryScope base(root);

    EXPECT_TRUE(CreateDirectories("snapshot\\deep\\er\\")) << "parents are made on the way";
    struct stat status;
    // The absolute path goes straight to stat, so the check does not rely on the path handling
    // under test.
    EXPECT_EQ(stat((root + "/snapshot/deep/er").c_str(), &status), 0);
    EXPECT_TRUE(CreateDirectories("snapshot")) << "an existing folder is fine";

    EXPECT_TRUE(RemoveFile("missing.txt")) << "nothing to remove is success";
    EXPECT_TRUE(CreateEmptyFile("snapshot\\a.txt"));
    EXPECT_TRUE(FileExists("snapshot/a.txt"));
    EXPECT_TRUE(RemoveFile("snapshot/a.txt"));
    EXPECT_FALSE(FileExists("snapshot/a.txt"));
    EXPECT_FALSE(CreateEmptyFile("no/such/folder/a.txt"));

    // A regular file takes the name that the next call needs as a folder.
    EXPECT_TRUE(CreateEmptyFile("blocker"));
    EXPECT_FALSE(CreateDirectories("blocker/inside")) << "a file in the way fails, once";

    std::system(("rm -rf '" + root + "'").c_str());
}

TEST(PathUtility, ToNarrowString)
{
    std::string out = "untouched";
    EXPECT_TRUE(ToNarrowString(L"セーブ", out));
    EXPECT_EQ(out, "セーブ");
    EXPECT_FALSE(ToNarrowString(L"\U0001F600", out)) << "no Shift-JIS form";
    // A failed conversion leaves the output as it was, here the result of the earlier call.
    EXPECT_EQ(out, "セーブ");
}
