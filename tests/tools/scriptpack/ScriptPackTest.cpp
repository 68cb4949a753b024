// Converted chunks must give Lua the very Shift-JIS text the UTF-8 source meant, whatever the
// second bytes of its characters are.

#include "scriptpack/LuaShiftJis.h"
#include "scriptpack/ScriptPack.h"

#include "engine/file_archiver/KaArchiveManager.h"

#include <lua.hpp>

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <stdexcept>

namespace {

std::string Utf8(std::u8string_view text)
{
    return std::string(reinterpret_cast<const char*>(text.data()), text.size());
}

/// Runs the chunk and returns the global "s" as bytes.
std::string RunAndRead(const std::string& chunk)
{
    std::unique_ptr<lua_State, decltype(&lua_close)> state(luaL_newstate(), &lua_close);
    lua_State* L = state.get();
    if (luaL_loadbuffer(L, chunk.data(), chunk.size(), "chunk") != 0 || lua_pcall(L, 0, 0, 0) != 0)
        return std::string("error: ") + lua_tostring(L, -1);
    lua_getglobal(L, "s");
    std::size_t length = 0;
    const char* text = lua_tolstring(L, -1, &length);
    return text ? std::string(text, length) : "not a string";
}

TEST(ScriptPackTest, StringsKeepTheirShiftJisBytes)
{
    // The expected texts are narrow literals, which the compiler writes in Shift-JIS.
    // 表, 能, ソ and 十 all end in 0x5C.
    struct Case {
        std::u8string_view source;
        std::string expected;
    };
    const Case cases[] = {
        {u8"s = \"表示\"", "表示"},
        {u8"s = '能力ソフト'", "能力ソフト"},
        {u8"s = \"十\" .. \"1\"", "十1"},          // the escape does not swallow a digit after it
        {u8"s = \"表\\n\"", "表\n"},             // an escape right after the character
        {u8"s = \"\\\"表\\\"\"", "\"表\""},       // escaped quotes around it
        {u8"s = [[表]]", "表"},                  // no escapes in long strings
        {u8"s = [==[ソ]]表]==]", "ソ]]表"},
        {u8"-- 表 \"\ns = \"ｱ表\"", "ｱ表"},       // half-width katakana is one byte
        {u8"--[[ 表\" ]] s = \"能\"", "能"},
        {u8"\xEF\xBB\xBFs = \"表\"", "表"},     // a byte-order mark is dropped
    };
    for (const Case& c : cases) {
        const std::string chunk = scriptpack::ConvertLuaSource(Utf8(c.source));
        EXPECT_EQ(RunAndRead(chunk), c.expected) << Utf8(c.source);
    }
}

TEST(ScriptPackTest, TextWithoutShiftJisFormIsRefused)
{
    const std::string emoji = "s = \"\xF0\x9F\x99\x82\""; // U+1F642 in UTF-8
    EXPECT_THROW(scriptpack::ConvertLuaSource(emoji), std::runtime_error);
    EXPECT_THROW(scriptpack::ConvertLuaSource("s = \"\xFF\""), std::runtime_error) << "not UTF-8";
    try {
        scriptpack::BuildScriptPack({{"ok.lua", "s = 1"}, {"bad.lua", emoji}}, {});
        FAIL() << "no error";
    } catch (const std::runtime_error& error) {
        EXPECT_NE(std::string(error.what()).find("bad.lua"), std::string::npos) << error.what();
    }
}

// The packer compiles each chunk as the game will read it: a syntax error stops it with the
// file, the line and Lua's words in UTF-8, even next to Japanese text.
TEST(ScriptPackTest, ChunksLuaRefusesAreNamedWithFileAndLine)
{
    EXPECT_NO_THROW(scriptpack::CheckScriptCompiles("good.lua", Utf8(u8"s = \"地図ソ\"\nreturn s\n")));
    struct Case {
        std::string source;
        std::string said;
    };
    const Case cases[] = {
        {"local a = 1\nlocal = 2\n", "/long/folder/name/that/lua/would/shorten/bad.lua:2: '<name>' expected near '='"},
        {Utf8(u8"s = 1\n\nt = 地図\n"), Utf8(u8"/long/folder/name/that/lua/would/shorten/bad.lua:3: ")},
        {"s = [[never closed\n", "/long/folder/name/that/lua/would/shorten/bad.lua:"},
    };
    for (const Case& c : cases) {
        try {
            scriptpack::CheckScriptCompiles("/long/folder/name/that/lua/would/shorten/bad.lua", c.source);
            ADD_FAILURE() << "compiled: " << c.source;
        } catch (const std::runtime_error& error) {
            EXPECT_EQ(std::string(error.what()).rfind(c.said, 0), 0u) << error.what();
        }
    }
}

TEST(ScriptPackTest, PackHoldsTheChunksInOrder)
{
    kfapack::PackOptions options;
    options.compression = kfapack::Compression::CompressedEach;
    options.scrambled = true;
    const std::vector<scriptpack::ScriptSource> sources = {
        {"00_first.lua", Utf8(u8"s = \"表\"")},
        {"01_second.lua", "s = 'two'"},
    };
    const std::vector<std::uint8_t> pack = scriptpack::BuildScriptPack(sources, options);
    Kavra::FileArchiver::KaArchiveManager archive;
    ASSERT_TRUE(archive.OpenFromMemory(pack.data(), static_cast<std::uint32_t>(pack.size()),
                                       &Kavra::FileArchiver::kArchiveKeyByte));
    ASSERT_TRUE(archive.PreloadAll());
    ASSERT_EQ(archive.GetEntryCount(), 2u);
    const std::string expected[] = {"表", "two"};
    for (std::uint32_t i = 0; i < 2; ++i) {
        std::uint32_t size = 0;
        const std::uint8_t* chunk = archive.GetEntryData(i, &size);
        ASSERT_NE(chunk, nullptr);
        EXPECT_EQ(RunAndRead(std::string(reinterpret_cast<const char*>(chunk), size)), expected[i]);
    }
    EXPECT_NE(archive.findAndOpenEntry("01_second.lua"), nullptr);
}

} // namespace
