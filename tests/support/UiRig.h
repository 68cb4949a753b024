#pragma once
// The dungeon interface on the bench: the real virtual keys fed by scripted keys (presses held
// two frames), frames of 1/60 s, the interface sheets as fake textures, three small fonts, a
// sound manager over a recording device and the button guide. Sprites and fills are recorded by
// the sheets' recording drawer; texts are read back from the glyph draws with their places and
// colours; the sound effects and voices started are read back by id.

#include "support/FramePump.h"
#include "support/InterfaceTextureFixture.h"
#include "support/RecordingAudioDevice.h"

#include "app/SoundManager.h"
#include "dungeon/DungeonGuide.h"
#include "engine/file_archiver/KaArchiveManager.h"
#include "engine/media/CBmpFont.h"
#include "ui/UiServices.h"
#include "app/GameSetting.h"
#include "bmfont/BmFontBuilder.h"
#include "bmfont/BmFontFile.h"
#include "kfapack/KfaWriter.h"
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string>
#include <utility>
#include <vector>

class UiRig {
public:
    static constexpr float kFrame = Kavra::Testing::FramePump::kFrameSeconds;
    /// Every glyph of the test fonts advances this far (the full-width ones twice as far), lines
    /// this high.
    static constexpr std::int32_t kAdvance = 10;
    static constexpr std::int32_t kLineHeight = 28;
    static constexpr std::int32_t kFontSize = 24;

    /// One text drawn: its characters (ASCII, other glyphs as '#'), the top-left of its first
    /// glyph, the colour and the glyphs' texture (the font's page).
    struct Text {
        std::string text;
        float x, y;
        std::array<float, 4> colour;
    };

    UiRig();
    ~UiRig();
    UiRig(const UiRig&) = delete;
    UiRig& operator=(const UiRig&) = delete;

    /// One frame: keys polled, records cleared, then step(kFrame).
    void Frame(const std::function<void(float)>& step);
    /// Runs frames while the button is held for two frames and let go for one.
    void Press(std::int32_t button, const std::function<void(float)>& step);
    void Hold(std::int32_t button);
    void Let(std::int32_t button);

    /// The sound effect ids started since the last call.
    std::vector<std::int32_t> TakeSounds();
    /// The texts among the recorded draws, in drawing order.
    std::vector<Text> Texts() const;
    /// The recorded straight and rotated draws from the UI sheet (texture 0).
    std::vector<Kavra::Testing::RecordedDraw> SheetDraws(std::int32_t texture = 0) const;
    /// The sheet texture the interface draws from.
    Kavra::Graphics::IKavraTexture* Sheet(std::int32_t index = 0) const { return sheets.textures->TryGetTexture(index); }

    Kavra::Testing::SynchronousWorkerPool pool;
    Kavra::Testing::FramePump pump;
    InterfaceTextureFixture sheets;
    Kavra::Testing::RecordingSpriteDrawer& drawer = sheets.drawer;
    RecordingAudioDevice device;
    Kavra::FileArchiver::KaArchiveManager soundArchive;
    std::vector<std::uint8_t> soundBytes;
    SoundManager sound;
    std::vector<std::uint8_t> fontBytes;
    std::array<Kavra::FontLib::CBmpFont, 3> fonts;
    DungeonGuide guide;
    UiServices ui;

private:
    std::size_t soundsTaken_ = 0;
};



namespace uirig_detail {

// Glyph c lies at page x = 4c, so a draw's source left gives its character back.
inline constexpr float kGlyphStep = 4;

inline std::vector<std::uint8_t> FontBytes()
{
    bmfont::BmFontDescription d;
    d.fontSize = UiRig::kFontSize;
    d.lineHeight = UiRig::kLineHeight;
    d.base = 20;
    d.pageWidth = 1024;
    d.pageHeight = 64;
    d.pageNames = {"page0.png"};
    const auto add = [&d](std::uint32_t id, std::uint16_t x, std::int16_t advance) {
        bmfont::BmFontChar c;
        c.id = id;
        c.x = x;
        c.width = 8;
        c.height = 8;
        c.xadvance = advance;
        d.chars.push_back(c);
    };
    for (std::uint32_t c = 32; c < 127; ++c)
        add(c, static_cast<std::uint16_t>(c * kGlyphStep), UiRig::kAdvance);
    // Every kana, full-width form and common ideograph, so the game's own texts are drawn.
    for (const auto& [first, last] : {std::pair<std::uint32_t, std::uint32_t>{0x2190, 0x2193}, {0x3000, 0x30FF},
                                      {0x4E00, 0x9FFF}, {0xFF01, 0xFFEF}})
        for (std::uint32_t c = first; c <= last; ++c)
            add(c, 600, 2 * UiRig::kAdvance);
    return bmfont::PackFontArchive(bmfont::WriteBmFontBinary(d), {{'p', 'g'}});
}

} // namespace uirig_detail

inline UiRig::UiRig() : guide(*sheets.renderer->drawer, nullptr, pump.GetSetting())
{
    kfapack::PackOptions options;
    options.scrambled = true;
    soundBytes = kfapack::PackArchive({{"bgm.snd", TestDataArchive::SoundBank(SoundManager::kBGMCount)},
                                       {"se.snd", TestDataArchive::SoundBank(SoundManager::kSECount)},
                                       {"voice.snd", TestDataArchive::SoundBank(SoundManager::kVoiceCount)}},
                                      options);
    EXPECT_TRUE(soundArchive.OpenFromMemory(soundBytes.data(), std::uint32_t(soundBytes.size()),
                                            &Kavra::FileArchiver::kArchiveKeyByte));
    EXPECT_TRUE(soundArchive.PreloadAll());
    EXPECT_TRUE(sound.Open(&device, &soundArchive));
    pump.SetSoundManager(&sound);

    static const std::vector<std::uint8_t> kFontBytes = uirig_detail::FontBytes(); // built once
    fontBytes = kFontBytes;
    for (auto& font : fonts) {
        font.SetRenderer(sheets.renderer);
        EXPECT_TRUE(font.Load(fontBytes.data(), static_cast<std::uint32_t>(fontBytes.size())));
    }
    guide.SetTextures(sheets.textures);

    ui = UiServices::From(pump, &guide, sheets.textures);
    ui.windows = sheets.textures; // the choice boxes' plates come from the same fake sheet
    ui.drawer = &drawer;
    ui.fonts = fonts.data();
}

inline UiRig::~UiRig()
{
    for (auto& font : fonts)
        font.Unload();
    sound.Close();
}

inline void UiRig::Frame(const std::function<void(float)>& step)
{
    // Every sound ends at once, so each effect played starts a source of its own.
    for (auto& log : device.created)
        log->playing = false;
    sound.Update(kFrame);
    pump.Step();
    drawer.ClearRecords();
    step(kFrame);
}

inline void UiRig::Hold(std::int32_t button)
{
    pump.Keys().Hold(GameSetting::kDefaultKeyboardKeys[static_cast<std::size_t>(button)]);
}

inline void UiRig::Let(std::int32_t button)
{
    pump.Keys().Let(GameSetting::kDefaultKeyboardKeys[static_cast<std::size_t>(button)]);
}

inline void UiRig::Press(std::int32_t button, const std::function<void(float)>& step)
{
    Hold(button);
    Frame(step);
    Frame(step);
    Let(button);
    Frame(step);
}

inline std::vector<std::int32_t> UiRig::TakeSounds()
{
    std::vector<std::int32_t> ids;
    for (; soundsTaken_ < device.created.size(); ++soundsTaken_)
        ids.push_back(device.created[soundsTaken_]->head);
    return ids;
}

inline std::vector<UiRig::Text> UiRig::Texts() const
{
    std::vector<Text> texts;
    bool inText = false;
    float lastRight = 0, lastTop = 0;
    for (const auto& draw : drawer.draws) {
        if (InterfaceTextureFixture::NameOf(draw.texture) != "pg") {
            inText = false;
            continue;
        }
        const float left = draw.source.left;
        const char c = left < 600 ? static_cast<char>(left / uirig_detail::kGlyphStep) : '#';
        // A glyph continues the text drawn just before it on the same line.
        const bool continues = inText && draw.destination.top == lastTop && draw.destination.left >= lastRight &&
                               draw.destination.left <= lastRight + 4 * kAdvance && draw.color == texts.back().colour;
        if (!continues)
            texts.push_back({"", draw.destination.left, draw.destination.top, draw.color});
        texts.back().text += c;
        inText = true;
        lastRight = draw.destination.right;
        lastTop = draw.destination.top;
    }
    return texts;
}

inline std::vector<Kavra::Testing::RecordedDraw> UiRig::SheetDraws(std::int32_t texture) const
{
    std::vector<Kavra::Testing::RecordedDraw> out;
    // GCC 12 false positive (-O2 and above): it follows the standard string's inlined copy with a length of
    // 2^63 or an overlap it cannot have.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wrestrict"
#pragma GCC diagnostic ignored "-Wstringop-overflow"
    const std::string name = "t" + std::to_string(texture);
#pragma GCC diagnostic pop
    for (const auto& draw : drawer.draws)
        if (InterfaceTextureFixture::NameOf(draw.texture) == name)
            out.push_back(draw);
    return out;
}
