#pragma once
// A story player on the test frame pump: a data archive in memory with "adventure.cat" and the
// three sound banks, a sound manager on the recording audio device, three small fonts whose
// ASCII letters are 16 px wide, and a script state with the "AdvSys" table. Scenes are Lua
// text run in that state; the player runs as a part of every pumped frame.

#include "adventure/AdventurePlayer.h"
#include "app/CSceneFactory.h"
#include "app/LuaHelpers.h"
#include "app/ScriptManager.h"
#include "app/SoundManager.h"
#include "bmfont/BmFontBuilder.h"
#include "bmfont/BmFontFile.h"
#include "engine/file_archiver/KaArchiveManager.h"
#include "engine/media/CBmpFont.h"
#include "kfapack/KfaWriter.h"
#include "support/FramePump.h"
#include "support/RecordingAudioDevice.h"

#include "support/TestDataArchive.h"

#include <gtest/gtest.h>
#include <lua.hpp>

#include <array>
#include <cstring>
#include <string>
#include <vector>

namespace AdventureTesting {

/// The default keyboard codes of the game buttons the player reads.
enum PlayerKey : std::int32_t {
    kKeyUp = 120, kKeyRight = 123, kKeyDown = 125, kKeyLeft = 122, kKeySettings = 30, kKeyDecide = 43,
    kKeyCancel = 29, kKeyBacklog = 44, kKeyFastForward = 16, kKeyAuto = 56, kKeySkip = 17,
};

inline std::vector<std::uint8_t> PlayerFontBytes()
{
    bmfont::BmFontDescription d;
    d.fontSize = 32;
    d.lineHeight = 40;
    d.base = 32;
    d.pageWidth = d.pageHeight = 256;
    d.pageNames = {"page0.png"};
    for (std::uint32_t c = ' '; c <= '~'; ++c) {
        bmfont::BmFontChar glyph;
        glyph.id = c;
        glyph.width = 16;
        glyph.height = 32;
        glyph.xadvance = 16;
        d.chars.push_back(glyph);
    }
    return bmfont::PackFontArchive(bmfont::WriteBmFontBinary(d), {{'p', 'g'}});
}

class AdventurePlayerFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::vector<kfapack::PackEntry> pictures;
        for (int i = 0; i < 260; ++i) {
            const std::string text = "pic:" + std::to_string(i);
            pictures.push_back({std::to_string(i), std::vector<std::uint8_t>(text.begin(), text.end())});
        }
        kfapack::PackOptions options;
        options.scrambled = true;
        bytes = kfapack::PackArchive({{"adventure.cat", kfapack::PackArchive(pictures, {})},
                                      {"bgm.snd", TestDataArchive::SoundBank(SoundManager::kBGMCount)},
                                      {"se.snd", TestDataArchive::SoundBank(SoundManager::kSECount)},
                                      {"voice.snd", TestDataArchive::SoundBank(16)}},
                                     options);
        ASSERT_TRUE(parent.OpenFromMemory(bytes.data(), std::uint32_t(bytes.size()),
                                          &Kavra::FileArchiver::kArchiveKeyByte));
        ASSERT_TRUE(parent.PreloadAll());
        ASSERT_TRUE(sound.Open(&device, &parent));
        pump.SetSoundManager(&sound);
        fontBytes = PlayerFontBytes();
        for (auto& font : fonts) {
            font.SetRenderer(pump.GetRenderer());
            ASSERT_TRUE(font.Load(fontBytes.data(), std::uint32_t(fontBytes.size())));
        }
        ASSERT_TRUE(player.Open(scripts, parent, fonts.data()));
        ASSERT_TRUE(scripts.Init());
        player.Log().SetDefaultPitch(AdventurePlayer::kLogPitch);
        pump.Frame().AddPart("adventure", [this](float dt) { player.Update(dt); });
        ASSERT_TRUE(pump.Enter(CSceneFactory::kResult));
    }
    void TearDown() override
    {
        player.Close();
        if (coroutine)
            scripts.ReleaseCoroutine(coroutine);
        scripts.Close();
        for (auto& font : fonts)
            font.Unload();
    }

    /// Runs the Lua text in the scene state; false when it fails.
    bool Load(const std::string& lua)
    {
        return LuaRunChunk(scripts.GetState(), lua.data(), lua.size());
    }
    /// Starts the global function on a new coroutine.
    bool Start(const char* name, const std::vector<ScriptArgument>* arguments = nullptr)
    {
        coroutine = scripts.CreateCoroutine();
        return player.StartScript(arguments, coroutine, name);
    }
    /// A global number of the scene state.
    double Global(const char* name)
    {
        lua_State* L = scripts.GetState();
        lua_getfield(L, LUA_GLOBALSINDEX, name);
        const double value = lua_tonumber(L, -1);
        lua_pop(L, 1);
        return value;
    }
    /// Holds the key for two frames, then lets it go for one.
    void Tap(std::int32_t key)
    {
        pump.Keys().Hold(key);
        pump.Run(2);
        pump.Keys().Let(key);
        pump.Run(1);
    }
    /// Runs frames until the player reaches the state.
    bool RunToState(std::int32_t state)
    {
        return pump.RunUntil([&] { return player.GetState() == state; });
    }

    Kavra::Testing::FramePump pump;
    std::vector<std::uint8_t> bytes;
    Kavra::FileArchiver::KaArchiveManager parent;
    RecordingAudioDevice device;
    SoundManager sound;
    std::vector<std::uint8_t> fontBytes;
    std::array<Kavra::FontLib::CBmpFont, 3> fonts;
    ScriptManager scripts;
    AdventurePlayer player{pump};
    CoroutineHandle* coroutine = nullptr;
};

} // namespace AdventureTesting
