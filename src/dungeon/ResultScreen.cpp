/*
 * Runs the screen that sums up a finished run, or shows a stored one again. Record or ShowStored
 * supplies the data first, then Open resets the page and the timer, and after that Update and Draw
 * share timer_, page_ and record_. Nearly everything drawn takes its opacity or position from
 * timer_, so setting it to kEnd is enough to finish the animation. Pages turn once the timer has
 * reached kEnd, and Update returns true when the player closes the screen.
 */
#include "dungeon/ResultScreen.h"

#include "app/AdvVoiceNames.h"
#include "app/CharacterVoice.h"
#include "app/DungeonTitleTable.h"
#include "app/GameProgressData.h"
#include "app/IGameServices.h"
#include "app/RunRecordTable.h"
#include "app/SoundManager.h"
#include "dungeon/AbilityMarks.h"
#include "dungeon/ResultPanelParts.h"
#include "engine/graphics/IKavraSpriteDraw.h"
#include "engine/input_system/KaVirtualKey.h"
#include "engine/media/CBmpFont.h"
#include "engine/media/CTexCache.h"
#include "engine/media/CTexCacheContainer.h"
#include "engine/media/FittedText.h"
#include "engine/media/TextBoxLog.h"
#include "engine/random/IKavraRandomGenerator.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

namespace {

using Kavra::Graphics::KaRectF;

// Animation schedule, seconds after opening: (start, end) per element.
struct Span {
    float start, end;
};
// Start and end are equal, so Progress gives 1 from time 0 and the darkening is at full strength
// in the first frame.
constexpr Span kDarkening{0.0f, 0.0f};
// Each piece starts about 0.17 s after the one before it and takes 0.6333 s to reach its own size.
// Its fade in the next table starts at the same moment but takes 0.3333 s, so a piece is opaque
// while still shrinking.
constexpr Span kTitleFirst[4] = {{0.8f, 1.4333f}, {0.9667f, 1.6f}, {1.1333f, 1.7667f}, {1.3f, 1.9333f}};
constexpr Span kTitleSecond[4] = {{0.8f, 1.1333f}, {0.9667f, 1.3f}, {1.1333f, 1.4667f}, {1.3f, 1.6333f}};
constexpr Span kFrameParts{1.6667f, 2.3667f};
constexpr Span kDungeonPanel{2.1333f, 2.8f};
constexpr Span kSummaryPanels{2.3f, 2.9667f};

// Confirm, dash, menu and direction mode end the animation or close; 8 and 9 turn pages.
constexpr std::int32_t kCloseButtons[] = {5, 6, 4, 7};
constexpr std::int32_t kPreviousPage = 8, kNextPage = 9;

constexpr float kScreenWidth = 1280, kScreenHeight = 720;
constexpr float kDarkeningAlpha = 204.0f / 255.0f; // 0.8: the picture shows through at a fifth
constexpr float kDungeonPanelY = 225, kSummaryPanelY = 404, kPartyPanelY = 8;
// kPartyPanelRight is where the panel's left edge stands before the slide, not its right edge. The
// slide takes 200 off it, so the panel rests at 679 and, being 600 wide, ends at 1279.
constexpr float kPartyPanelRight = 879, kPartyPanelWidth = 600, kPartyPanelHeight = 700;
constexpr float kTitleX = 40, kTitleY = 120, kTitleRuleY = 205;
// Inside the dungeon panel: the dungeon's title above the end sentence.
constexpr float kDungeonTitleAt[2] = {24, 12};
constexpr const char* kBlockLabels[3] = {"WEAPON", "SHIELD", "AMULET"};
constexpr std::uint32_t kResultScreenWholeText = std::numeric_limits<std::uint32_t>::max();
// An ability's mark sits on its tile as on the item panel's unselected slots.
constexpr std::int32_t kMarkFont = 2;
constexpr float kMarkOffsetX = 9, kMarkOffsetY = 6;

// The partners by friend type, named as the game names them elsewhere.
constexpr const char* kPartnerNames[] = {"諏訪子", "神奈子", "霊夢", "リヅィ"};
constexpr const char* kLeaderName = "東風谷 早苗";
// The names of the page's numbers: level, satiety (a partner's friendship), HP, strength and
// experience, each at the left of its column.
struct PageLabel {
    const char* text;
    // Used for satiety, since a partner's page shows friendship in that column.
    const char* partnerText; ///< what a partner's page says instead, or null
    float x, y;
};
constexpr PageLabel kPageLabels[] = {
    {"レベル", nullptr, 40, 203}, {"満腹度", "なかよし", 320, 203}, {"HP", nullptr, 40, 248},
    {"ちから", nullptr, 320, 248}, {"経験値", nullptr, 40, 290},
};

float Progress(Span span, float timer)
{
    // Catches spans without length, which would otherwise divide by zero below.
    if (span.end <= span.start)
        return timer >= span.start ? 1.0f : 0.0f;
    // For the dungeon panel (2.1333 to 2.8) a timer of 2.4667 gives about 0.5; times outside the
    // span hold at 0 or 1.
    return std::clamp((timer - span.start) / (span.end - span.start), 0.0f, 1.0f);
}

void SetTranslation(Kavra::Graphics::IKavraSpriteDraw& drawer, float x, float y)
{
    // Three rows of four values, with the shift last in its row. It replaces the drawer's
    // transform, so callers can then draw in a panel's own coordinates.
    const float transform[Kavra::Graphics::kKaSpriteTransformSize] = {1, 0, 0, x, 0, 1, 0, y, 0, 0, 1, 0};
    drawer.SetTransform(transform);
}

} // namespace

ResultScreen::ResultScreen(IGameServices& services)
    : services_(services), panelBank_(std::make_unique<Kavra::CTexCacheContainer>("result.cat", false)),
      imageBank_(std::make_unique<Kavra::CTexCacheContainer>("resultimage.cat", false))
{
    // Gives Open and the draw methods a defined record even before Record or ShowStored has been
    // called.
    RunRecord::Reset(record_);
    panelTexture_ = panelBank_->Acquire(0, true);
}

ResultScreen::~ResultScreen()
{
    // Both textures go back to their banks first, because the banks are destroyed right after.
    ReleasePicture();
    if (panelTexture_)
        panelBank_->Release(0);
    panelBank_.reset();
    imageBank_.reset();
}

void ResultScreen::ReleasePicture()
{
    // Releases by imageId_, so that must still be the id the texture was acquired with. Clearing
    // the pointer afterwards makes a second call harmless.
    if (imageTexture_)
        imageBank_->Release(imageId_);
    imageTexture_ = nullptr;
}

void ResultScreen::ReleaseTextures()
{
    panelBank_->ReleaseTextures();
    imageBank_->ReleaseTextures();
}

void ResultScreen::RestoreTextures()
{
    panelBank_->RestoreTextures();
    imageBank_->RestoreTextures();
}

ResultScreen::Outcome ResultScreen::OutcomeOf(std::uint32_t exitFlags)
{
    // The order decides when several flags are set: clear and return together count as GameClear.
    if (exitFlags & kFlagGameClear)
        return GameClear;
    if (exitFlags & kFlagGameOver)
        return GameOver;
    if (exitFlags & kFlagGiveUp)
        return GiveUp;
    if (exitFlags & kFlagReturn)
        return Return;
    return None;
}

void ResultScreen::Record(std::uint32_t exitFlags, const CDungeonMap& map)
{
    // Without progress data the record stays in its reset state, is still shown, and is not
    // entered in the table. CauseKind, CauseId and KillerName are read here, so they must be set
    // before this call.
    GameProgressData* progress = services_.GetProgressData();
    RunRecord record;
    RunRecord::Reset(record);
    if (progress)
        RunRecord::Fill(record, OutcomeOf(exitFlags), CauseKind, CauseId, KillerName.c_str(), *progress, map);
    Record(exitFlags, record);
    if (progress)
        RunRecordTable::Insert(*progress, record);
}

void ResultScreen::Record(std::uint32_t exitFlags, const RunRecord& record)
{
    outcome_ = OutcomeOf(exitFlags);
    record_ = record;
    replay_ = false;
    // Has to come before imageId_ is overwritten, or the old picture would be released under the
    // new id.
    ReleasePicture();
    const GameProgressData* progress = services_.GetProgressData();
    // A negative value, also used when there is no progress data, means no ending picture.
    imageId_ = progress ? progress->Values[kEndingTypeValue] : -1;
    if (imageId_ >= 0)
        imageTexture_ = imageBank_->Acquire(imageId_, false);
    // Forgets the handle of an earlier run, so StopSounds does not act on it.
    jingleHandle_ = -1;
}

void ResultScreen::ShowStored(const RunRecord& record)
{
    // Call this before Open, which reads both members. The replay flag makes Open skip the
    // animation and the jingle, keeps the closing voice silent and leaves the ending picture out
    // of Draw.
    record_ = record;
    replay_ = true;
}

void ResultScreen::Open()
{
    active_ = true;
    finished_ = false;
    page_ = 0;
    timer_ = 0;
    services_.GetSpriteDraw()->ResetTransform();
    // Page 0 is the leader and each partner present adds one. DrawPage shows Partners[page_ - 1],
    // so the partners are expected to fill the array from the front.
    pageCount_ = 1;
    for (const RunPartnerSnapshot& partner : record_.Partners)
        if (partner.FriendType != RunPartnerSnapshot::kNoPartner)
            ++pageCount_;
    if (replay_) {
        // A stored record appears complete at once, with its pages ready to turn.
        timer_ = kEnd;
        return;
    }
    // An outcome of None leaves this at -1, and no sound is started.
    std::int32_t jingle = -1;
    switch (outcome_) {
    case GameOver:
        jingle = kJingleGameOver;
        break;
    case GameClear:
    case Return:
        jingle = kJingleClear;
        break;
    case GiveUp:
        jingle = kJingleGiveUp;
        break;
    default:
        break;
    }
    SoundManager* sound = services_.GetSoundManager();
    jingleHandle_ = jingle >= 0 && sound ? sound->PlaySE(jingle) : -1;
}

void ResultScreen::StopSounds()
{
    SoundManager* sound = services_.GetSoundManager();
    if (!sound)
        return;
    // The handle may belong to a sound that has already ended, hence the question before stopping
    // it.
    if (jingleHandle_ >= 0 && sound->IsSEPlaying(jingleHandle_))
        sound->StopSound(jingleHandle_, SoundCategorySE);
    if (voiceHandle_ >= 0 && sound->IsVoicePlaying(voiceHandle_))
        sound->StopSound(voiceHandle_, SoundCategoryVoice);
}

void ResultScreen::PlayClosingVoice()
{
    // Giving up and returning have a jingle but no spoken line.
    if (replay_ || (outcome_ != GameClear && outcome_ != GameOver))
        return;
    const GameProgressData* progress = services_.GetProgressData();
    auto& random = services_.GetRandom();
    const std::uint8_t noFlags[GameProgressData::kFlagBytes] = {};
    // Without progress data the character is picked with every flag unset.
    const std::int32_t caller = PickTitleCharacter(progress ? progress->GameFlags : noFlags, random.Next());
    // Every caller has result lines of their own in the bank, and closes with them.
    const char* character = TitleCallerName(caller);
    if (!character)
        return;
    const std::uint32_t line = random.Next() & 1u;
    char name[64];
    std::snprintf(name, sizeof name, "%s_voice_Result_%c_%03u", character, outcome_ == GameClear ? 'A' : 'B', line);
    SoundManager* sound = services_.GetSoundManager();
    const std::int32_t id = AdvVoiceNames::IdOf(name);
    if (sound && id >= 0)
        voiceHandle_ = sound->PlayVoice(id);
}

bool ResultScreen::Update(float seconds)
{
    // Capping at kEnd keeps the timer from growing while the screen stays open, and lets the tests
    // below tell the animation from the finished screen.
    timer_ = std::min(timer_ + seconds, kEnd);
    const auto* keys = services_.GetVirtualKey();
    const auto anyClose = [keys] {
        return keys && std::any_of(std::begin(kCloseButtons), std::end(kCloseButtons),
                                   [keys](std::int32_t button) { return keys->IsPressed(button); });
    };
    if (timer_ < kEnd) {
        // A press during the animation just skips to its end. Closing is tested in the other
        // branch, so it takes a press in a later update.
        if (anyClose())
            timer_ = kEnd;
    } else {
        const std::int32_t before = page_;
        // Pages wrap round at both ends: with three pages, going back from 0 leads to 2 and going
        // on from 2 leads to 0.
        if (keys && keys->IsRepeat(kPreviousPage))
            page_ = page_ == 0 ? pageCount_ - 1 : page_ - 1;
        else if (keys && keys->IsRepeat(kNextPage))
            page_ = page_ + 1 >= pageCount_ ? 0 : page_ + 1;
        // With a single page the wrap leads back to page 0, so no page sound is heard.
        if (page_ != before)
            if (SoundManager* sound = services_.GetSoundManager())
                sound->PlaySE(kPageSound);
        if (anyClose()) {
            // Silences a jingle or voice that is still running before the caller is told to close.
            StopSounds();
            return true;
        }
    }
    // Runs once per Open, whether the animation ran out or was skipped, because finished_ is
    // cleared there.
    if (timer_ >= kEnd && !finished_) {
        PlayClosingVoice();
        finished_ = true;
    }
    return false;
}

std::string ResultScreen::FormatPlayTime(double seconds)
{
    // Clamping comes before the conversion, since a double outside the integer's range has no
    // defined result. Fractions are dropped: 3725.9 becomes 3725, shown as 1 hour, 2 minutes and 5
    // seconds.
    const auto total = static_cast<std::int32_t>(std::clamp(seconds, 0.0, static_cast<double>(kMaxSeconds)));
    char text[64];
    std::snprintf(text, sizeof text, "%3d時間%2d分%2d秒", total / 3600, total / 60 % 60, total % 60);
    return text;
}

void ResultScreen::DrawPart(std::int32_t part, float x, float y, float alpha)
{
    ResultPanelPart rect;
    Kavra::Graphics::IKavraTexture* texture = panelTexture_ ? panelTexture_->TryGetTexture(0) : nullptr;
    // A texture that is not available or an unknown part draws nothing. Otherwise the part is
    // drawn in its own size, at a position relative to the transform now set.
    if (!texture || !ResultPanelParts::Find(part, rect))
        return;
    auto& drawer = *services_.GetSpriteDraw();
    const float colour[4] = {1, 1, 1, alpha};
    drawer.SetColor(colour);
    const KaRectF source{rect.left, rect.top, rect.right, rect.bottom};
    const KaRectF destination{x, y, x + rect.right - rect.left, y + rect.bottom - rect.top};
    drawer.Draw(texture, &destination, &source);
}

void ResultScreen::Draw()
{
    auto& drawer = *services_.GetSpriteDraw();
    drawer.SetBlendMode(Kavra::Graphics::kKaBlendAlpha);
    drawer.SetTextureMode(Kavra::Graphics::kKaTextureModulate);
    // Stands before the active_ test, so the ending picture can already be on the screen after
    // Record and before Open.
    if (!replay_ && imageId_ >= 0 && imageTexture_) {
        if (Kavra::Graphics::IKavraTexture* picture = imageTexture_->TryGetTexture(0)) {
            constexpr float kWhite[4] = {1, 1, 1, 1};
            drawer.SetColor(kWhite);
            const KaRectF screen{0, 0, kScreenWidth, kScreenHeight};
            drawer.Draw(picture, &screen, nullptr);
        }
    }
    if (!active_)
        return;
    const float black[4] = {0, 0, 0, Progress(kDarkening, timer_) * kDarkeningAlpha};
    const KaRectF screen{0, 0, kScreenWidth, kScreenHeight};
    drawer.FillRect(black, &screen);

    // The title: each piece grows in over its first tween and shows over its second.
    for (std::int32_t i = 0; i < 4; ++i) {
        const float grow = Progress(kTitleFirst[i], timer_), show = Progress(kTitleSecond[i], timer_);
        if (show <= 0)
            continue;
        ResultPanelPart rect;
        Kavra::Graphics::IKavraTexture* texture = panelTexture_ ? panelTexture_->TryGetTexture(0) : nullptr;
        if (!texture || !ResultPanelParts::Find(ResultPanelParts::kTitleFirst + i, rect))
            continue;
        const float colour[4] = {1, 1, 1, show};
        drawer.SetColor(colour);
        // Eases out: grow 0 gives scale 2, 0.5 gives 1.25 and 1 gives 1.
        const float scale = 2 - grow * (2 - grow); // from twice the size down to its own
        const float w = rect.right - rect.left, h = rect.bottom - rect.top;
        // The position is the piece's centre and the pivot half its size, so the scaling keeps the
        // centre in place. The pieces rest side by side from kTitleX on.
        drawer.DrawTransformed(texture, kTitleX + w * static_cast<float>(i) + w / 2, kTitleY + h / 2, rect.left,
                               rect.top, rect.right, rect.bottom, w / 2, h / 2, scale, scale, 0);
    }
    DrawPart(ResultPanelParts::kTitleRule, kTitleX, kTitleRuleY, Progress(kFrameParts, timer_));
    DrawPanels(Progress(kDungeonPanel, timer_), Progress(kSummaryPanels, timer_));
    // DrawPanels can return with the party panel's shift still set, so it is undone here for
    // whatever is drawn next.
    drawer.ResetTransform();
    drawer.ResetState();
}

void ResultScreen::DrawPanels(float dungeonProgress, float summaryProgress)
{
    auto& drawer = *services_.GetSpriteDraw();
    Kavra::FontLib::CBmpFont* fonts = services_.GetFonts();

    // The dungeon panel: its two frame pieces, the dungeon's title and the end sentence.
    if (dungeonProgress > 0) {
        const float x = SlideX(dungeonProgress);
        // From here the frame pieces, the title and the end sentence use coordinates inside the
        // panel and slide together.
        SetTranslation(drawer, x, kDungeonPanelY);
        DrawPart(ResultPanelParts::kDungeonBack, 0, 0, dungeonProgress);
        DrawPart(ResultPanelParts::kDungeonFrame, 0, 0, dungeonProgress);
        if (fonts) {
            const float colour[4] = {1, 1, 1, dungeonProgress};
            fonts[1].DrawText(DungeonTitleTable::Title(record_.DungeonId), kDungeonTitleAt, colour, kResultScreenWholeText, 0);
            Kavra::FontLib::FittedText::Fit(fonts[0], record_.EndText, kEndTextBox.right - kEndTextBox.left,
                                            kEndTextBox.bottom - kEndTextBox.top, 0, 0)
                .Draw(fonts[0], kEndTextBox.left, kEndTextBox.top, colour, 0);
        }
    }
    if (summaryProgress <= 0) {
        drawer.ResetTransform();
        return;
    }
    // The summary panel.
    const float sx = SlideX(summaryProgress);
    SetTranslation(drawer, sx, kSummaryPanelY);
    DrawPart(ResultPanelParts::kSummary, 0, 0, summaryProgress);
    if (fonts) {
        const float colour[4] = {1, 1, 1, summaryProgress};
        char text[64];
        // Draws whatever the shared text buffer holds at that moment, so each snprintf must come
        // directly before its put.
        const auto put = [&](float x, float y) {
            const float at[2] = {x, y};
            fonts[0].DrawText(text, at, colour, kResultScreenWholeText, 0);
        };
        std::snprintf(text, sizeof text, "%s", FormatPlayTime(record_.Time).c_str());
        put(314, 18);
        std::snprintf(text, sizeof text, "%9dターン", record_.Turns);
        put(304, 90);
        std::snprintf(text, sizeof text, "%9u点", record_.Score);
        put(361, 165);
        std::snprintf(text, sizeof text, "%9d円", record_.EndPurse);
        put(361, 239);
    }
    // The party panel eases in from the right.
    const float px = kPartyPanelRight - 200 * summaryProgress * (2 - summaryProgress);
    // The tile's destination below is in screen coordinates that already include px, so the
    // summary panel's shift must be gone first.
    drawer.ResetTransform();
    if (Kavra::Graphics::IKavraTexture* texture = panelTexture_ ? panelTexture_->TryGetTexture(0) : nullptr) {
        ResultPanelPart tile;
        // kPartyTile is one of the parts Find knows, so the result needs no test.
        ResultPanelParts::Find(ResultPanelParts::kPartyTile, tile);
        const float colour[4] = {1, 1, 1, summaryProgress};
        drawer.SetColor(colour);
        const KaRectF source{tile.left, tile.top, tile.right, tile.bottom};
        // Stretches the 32 by 32 tile over the whole 600 by 700 panel.
        const KaRectF destination{px, kPartyPanelY, px + kPartyPanelWidth, kPartyPanelY + kPartyPanelHeight};
        drawer.Draw(texture, &destination, &source);
    }
    SetTranslation(drawer, px, kPartyPanelY);
    DrawPage(0, 0, summaryProgress);
    // Arrows appear when there is another page to turn to. The right one starts at 552 and is 32
    // wide, which leaves the same 16 pixel margin as on the left.
    if (pageCount_ >= 2) {
        DrawPart(ResultPanelParts::kArrowLeft, 16, 330, summaryProgress);
        DrawPart(ResultPanelParts::kArrowRight, kPartyPanelWidth - 48, 330, summaryProgress);
    }
}

// The position arguments are unused: the caller sets the panel's shift beforehand, and all
// coordinates here are relative to it.
void ResultScreen::DrawPage(float, float, float alpha)
{
    Kavra::FontLib::CBmpFont* fonts = services_.GetFonts();
    const float colour[4] = {1, 1, 1, alpha};
    // Numbers end at their x; the "/" marks stand between them.
    const auto number = [&](std::int32_t value, float x, float y) {
        if (!fonts)
            return;
        const float at[2] = {x, y};
        fonts[0].DrawNumberRightAligned(value, at, colour, 0);
    };
    const auto text = [&](const char* s, float x, float y) {
        if (!fonts)
            return;
        const float at[2] = {x, y};
        fonts[0].DrawText(s, at, colour, kResultScreenWholeText, 0);
    };
    // Each number's name stands at the left of its column.
    const bool partnerPage = page_ != 0;
    for (const PageLabel& label : kPageLabels)
        text(partnerPage && label.partnerText ? label.partnerText : label.text, label.x, label.y);
    if (page_ == 0) {
        const RunLeaderSnapshot& leader = record_.Leader;
        text(kLeaderName, 140, 122);
        number(leader.Level, 183, 203);
        number(leader.Satiety, 479, 203);
        text("/", 487, 203);
        number(leader.SatietyMax, 568, 203);
        number(leader.Hp, 203, 248);
        text("/", 213, 248);
        number(leader.MaxHp, 291, 248);
        // Strength packs two values into one number: the low four bits go before the slash and the
        // rest after it, so 0x85 is shown as 5/8.
        number(leader.Strength & 0x0F, 479, 248);
        text("/", 487, 248);
        number(leader.Strength >> 4, 548, 248);
        number(leader.Experience, 291, 290);
        const RunItemSnapshot* blocks[3] = {&leader.Weapon, &leader.Shield, &leader.Amulet};
        const std::int32_t frames[3] = {ResultPanelParts::kWeaponBlock, ResultPanelParts::kShieldBlock,
                                        ResultPanelParts::kAmuletBlock};
        const float ys[3] = {345, 457, 568};
        for (std::size_t i = 0; i < 3; ++i) {
            // The top flag bit marks a slot that holds an item to show. A slot without it leaves
            // its place empty, as the other blocks keep their fixed heights.
            if (!(blocks[i]->Flags & 0x80000000u))
                continue;
            // The frame starts 20 left of and 10 above the point where the item's name is drawn.
            DrawPart(frames[i], 195 - 20, ys[i] - 10, alpha);
            ResultPanelPart block;
            if (ResultPanelParts::Find(frames[i], block)) {
                // The frame is 360 wide, so the label's right edge is 175 + 360 - 14 = 521 and its
                // left edge 437.
                const float right = 195 - 20 + (block.right - block.left) - ResultPanelParts::kBlockLabelInset;
                const float top = ys[i] - 10 + ResultPanelParts::kBlockLabelTop;
                Kavra::FontLib::TextBoxLog::NoteLabel(*services_.GetSpriteDraw(),
                                                      {right - ResultPanelParts::kBlockLabelWidth, top, right,
                                                       top + ResultPanelParts::kBlockLabelHeight},
                                                      kBlockLabels[i]);
            }
            DrawItemBlock(*blocks[i], 195, ys[i], alpha);
        }
        return;
    }
    // Page 0 has returned above, so page_ is at least 1 and the index cannot go below zero.
    const RunPartnerSnapshot& partner = record_.Partners[static_cast<std::size_t>(page_ - 1)];
    // Keeps a friend type beyond the name table from reading past its end; the numbers are still
    // drawn.
    if (fonts && partner.FriendType < std::size(kPartnerNames)) {
        const char* name = kPartnerNames[partner.FriendType];
        // Subtracting the text's width makes names of any length end at x 335.
        text(name, 335 - static_cast<float>(fonts[0].GetTextWidth(name, 0)), 122);
    }
    number(partner.Level, 183, 203);
    number(partner.Friendship, 479, 203);
    text("/", 487, 203);
    // The upper limit of friendship is a fixed 200 here, unlike satiety, whose maximum comes from
    // the record.
    number(200, 568, 203);
    number(partner.Hp, 203, 248);
    text("/", 213, 248);
    number(partner.MaxHp, 291, 248);
    number(partner.Strength & 0x0F, 479, 248);
    text("/", 487, 248);
    number(partner.Strength >> 4, 548, 248);
    number(partner.Experience, 291, 290);
}

void ResultScreen::DrawItemBlock(const RunItemSnapshot& item, float x, float y, float alpha)
{
    Kavra::FontLib::CBmpFont* fonts = services_.GetFonts();
    if (fonts) {
        const float colour[4] = {1, 1, 1, alpha};
        const float at[2] = {x, y};
        // One char longer than the stored name and filled with zeros, so the copy below is
        // terminated even when all of the name's chars are in use.
        char name[sizeof item.Name + 1] = {};
        std::copy(std::begin(item.Name), std::end(item.Name), name); // the stored name may lack its end
        Kavra::FontLib::FittedText::Fit(fonts[0], name, kItemNameWidth, static_cast<float>(fonts[0].GetLineHeight()), 0, 0)
            .Draw(fonts[0], at[0], at[1], colour, 0);
    }
    Kavra::Graphics::IKavraTexture* texture = panelTexture_ ? panelTexture_->TryGetTexture(0) : nullptr;
    // The name is already drawn at this point; without the texture, the icons and their marks are
    // both left out.
    if (!texture)
        return;
    auto& drawer = *services_.GetSpriteDraw();
    const float colour[4] = {1, 1, 1, alpha};
    drawer.SetColor(colour);
    for (std::int32_t i = 0; i < 20; ++i) {
        ResultPanelPart icon;
        if (!ResultPanelParts::AbilityIcon(item.Abilities[i], icon))
            continue; // 255: no ability
        // Two rows of ten, with 34 from icon to icon, so 32 pixel tiles have a gap of 2. Slot 13
        // is the fourth in the second row, at x + 102 and y + 64.
        const float left = x + 34.0f * static_cast<float>(i % 10), top = y + 30 + 34.0f * static_cast<float>(i / 10);
        const KaRectF source{icon.left, icon.top, icon.right, icon.bottom};
        const KaRectF destination{left, top, left + ResultPanelParts::kIconSize, top + ResultPanelParts::kIconSize};
        drawer.Draw(texture, &destination, &source);
        // The tile is only a colour: the mark says which ability it is.
        const char* mark = AbilityMarks::Of(item.Abilities[i]);
        // An ability without a mark keeps its plain tile.
        if (fonts && mark) {
            const float at[2] = {left + kMarkOffsetX, top + kMarkOffsetY};
            fonts[kMarkFont].DrawText(mark, at, colour, kResultScreenWholeText, 0);
        }
    }
}

