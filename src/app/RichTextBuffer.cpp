/*
 * Turns tagged Shift-JIS messages into positioned, styled runs of text and icons, kept in a ring
 * of lines that the drawing methods replay. AddMessage and AddSpeakerMessage take a ring line, let
 * a LineParser fill it until its rows are used up, and repeat from where it stopped, with one
 * MessageState carrying style, alignment and indent from line to line. Layout happens once, with
 * the settings of that moment; drawing then adds a screen origin to each run. Init has to come
 * first, since no message is added without a default font.
 */
#include "app/RichTextBuffer.h"

#include "engine/graphics/IKavraSpriteDraw.h"
#include "engine/media/CBmpFont.h"

#include <algorithm>
#include <optional>
#include <climits>
#include <cstring>
#include <string_view>

using Kavra::FontLib::CBmpFont;
using Kavra::Graphics::KaRectF;

namespace {

// Characters kept from ending a row, and below them those kept from starting one. Both sets are
// walked with the same two-byte rule as the messages, so they have to be compiled in the messages'
// encoding.
constexpr char kOpeningSet[] = "({（[｛〔〈《「『【<〝‘“≪";
constexpr char kClosingSet[] = ")}）]｝〕〉》」』】>〟’”≫ヽヾ々.,。、";
// Opening and closing bracket of each style; style 3 names no pair and gets none.
constexpr const char* kOpenBrackets[4] = {"「", "（", "", ""};
constexpr const char* kCloseBrackets[4] = {"」", "）", "", ""};
constexpr std::uint8_t kSpace = 0x20;
constexpr std::uint32_t kIdeographicSpace = 0x4081; // the bytes 0x81 0x40
constexpr float kRubyRise = 12.0f;
constexpr float kIconGap = 5.0f;
constexpr std::int32_t kVoiceIcon = 0;
constexpr float kWhite[4] = {1, 1, 1, 1};
constexpr float kGreen[4] = {0, 1, 0, 1};
constexpr std::uint32_t kWholeText = 0xFFFFFFFFu;

// Screen layouts.
constexpr float kLatestOrigin[2] = {95, 575};
// Screen positions are added while drawing; the runs themselves are laid out from (0, 0).
constexpr float kPageX = 72, kPageY = 187;
constexpr float kRevealOrigin[2] = {88, 583};
constexpr float kBacklogX = 60, kBacklogY = 60, kBacklogLineStep = 180;
constexpr float kBacklogBodyOffset[2] = {28, 55};

bool IsLeadByte(std::uint8_t byte)
{
    // The two lead-byte ranges of Shift-JIS; the gap between them holds the single-byte katakana,
    // which must count as one character each.
    return (byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xFC);
}

/// Bytes of the character at text[i]: 2 for a lead byte with its trail, else 1.
std::size_t CharLength(const char* text, std::size_t i)
{
    // A lead byte right before the terminator counts as one byte, so that no scan steps over the
    // end of the text.
    return IsLeadByte(std::uint8_t(text[i])) && text[i + 1] != 0 ? 2 : 1;
}

/// The character's key: its byte, or its two bytes read little-endian.
std::uint32_t CharCode(const char* text, std::size_t i)
{
    // The bytes 0x81 0x40 give 0x81 | 0x4000 = 0x4081, the form that kIdeographicSpace and
    // FindGlyph use as well.
    if (CharLength(text, i) == 2)
        return std::uint8_t(text[i]) | (std::uint32_t(std::uint8_t(text[i + 1])) << 8);
    return std::uint8_t(text[i]);
}

bool IsInCharSet(const char* set, std::uint32_t code)
{
    // Steps by whole characters, so the trail byte of an entry is not compared as a character of
    // its own.
    for (std::size_t i = 0; set[i] != 0; i += CharLength(set, i))
        if (CharCode(set, i) == code)
            return true;
    return false;
}

/// The largest magnitude a tag's number may have: every number a tag gives is kept in 16 bits.
constexpr std::int32_t kTagNumberLimit = 32767;

/// Decimal digits; a "-" before the first other character makes the value negative. Empty
/// (the tag is refused) when the number is larger than a tag's number may be.
std::optional<std::int32_t> ParseTagInt(std::string_view value)
{
    // A value without digits gives 0, not empty, so a font tag without a number selects font 0.
    // "12-3" reads as -123, because the sign may also come between digits.
    std::int32_t number = 0;
    bool negative = false;
    for (char c : value) {
        if (c == '-')
            negative = true;
        else if (c >= '0' && c <= '9')
            number = number * 10 + (c - '0');
        else
            break;
        // Tested after each digit, so number stays below 327680 and cannot overflow.
        if (number > kTagNumberLimit)
            return std::nullopt;
    }
    return negative ? -number : number;
}

/// Up to four runs of digits as r, g, b, a (0..255, alpha 255 when missing), as 0..1 floats.
void ParseTagColor(std::string_view value, float* color)
{
    // "255,128" gives 1.0, about 0.5, 0 and an opaque alpha; a value without digits gives opaque
    // black.
    std::int32_t components[4] = {0, 0, 0, 255};
    std::size_t found = 0;
    for (std::size_t i = 0; i < value.size() && found < 4;) {
        if (value[i] < '0' || value[i] > '9') {
            ++i;
            continue;
        }
        std::int32_t number = 0;
        // The cap at 1000 keeps a long run of digits from overflowing, while the whole run is
        // still consumed as one component.
        for (; i < value.size() && value[i] >= '0' && value[i] <= '9'; ++i)
            number = std::min(number * 10 + (value[i] - '0'), 1000);
        components[found++] = std::min(number, 255);
    }
    for (int k = 0; k < 4; ++k)
        color[k] = float(components[k]) / 255.0f;
}

struct Tag {
    std::string_view name;
    std::string_view value;
    std::size_t next; // where the text continues
};

/// Reads the tag whose "<" is at text[start]; false when the name would hold a two-byte
/// character (the "<" is then an ordinary character).
bool ReadTag(const char* text, std::size_t start, Tag& tag)
{
    // With color=255,0,0 between the angle brackets, the name is color and the value 255,0,0. Both
    // are views into the message text and live no longer than it does.
    std::size_t i = start + 1;
    const std::size_t nameStart = i;
    for (; text[i] != 0 && text[i] != '\t' && text[i] != ' ' && text[i] != '=' && text[i] != '>'; ++i)
        if (IsLeadByte(std::uint8_t(text[i])))
            return false;
    tag.name = std::string_view(text + nameStart, i - nameStart);
    while (text[i] == '\t' || text[i] == ' ' || text[i] == '=')
        ++i;
    const std::size_t valueStart = i;
    while (text[i] != 0 && text[i] != '>')
        i += CharLength(text, i);
    tag.value = std::string_view(text + valueStart, i - valueStart);
    // An unclosed tag takes in the rest of the text, and next then rests on the terminator, which
    // ends the parser's loop.
    tag.next = text[i] == '>' ? i + 1 : i;
    return true;
}

std::uint16_t WithOffset(std::uint16_t flags, std::uint32_t offset)
{
    // The offset field is 11 bits wide: a longer line keeps its last runs at the limit
    // instead of spilling into the row bits.
    const std::uint32_t clamped = std::min<std::uint32_t>(offset, RichTextRun::kRevealMask);
    return std::uint16_t((flags & ~RichTextRun::kRevealMask) | clamped);
}

std::uint16_t WithRow(std::uint16_t flags, std::int32_t row)
{
    // Row bits beyond the field are masked off, so a large row number cannot disturb the other
    // bits.
    return std::uint16_t((flags & ~RichTextRun::kRowMask) | ((row << RichTextRun::kRowShift) & RichTextRun::kRowMask));
}

float TextWidth(const RichTextRun& run)
{
    return run.font ? float(run.font->GetTextWidth(run.text.c_str(), run.pitch)) : 0.0f;
}

} // namespace

// ---------------------------------------------------------------------------------------------
// Run pool

RichTextRun& RichTextRunPool::Allocate()
{
    // The runs sit in heap arrays that do not move when chunks_ grows, so references handed out
    // earlier remain valid after a new chunk is added.
    std::size_t total = 0;
    for (const Chunk& chunk : chunks_)
        total += chunk.capacity;
    // A full pool grows by a chunk as large as its last one; a pool without chunks, as after Free,
    // starts with the fallback size.
    if (inUse_ == total)
        AddChunk(chunks_.empty() ? RichTextBuffer::kFallbackChunkRuns : chunks_.back().capacity);
    RichTextRun& run = At(inUse_++);
    run.font = nullptr;
    run.text.clear();
    run.x = run.y = 0;
    std::copy(std::begin(kWhite), std::end(kWhite), run.color);
    run.pitch = 0;
    run.flags = 0;
    return run;
}

void RichTextRunPool::PopLast()
{
    if (inUse_ > 0)
        At(--inUse_).text.clear();
}

void RichTextRunPool::Reset()
{
    // The chunks are kept, so a reused ring line needs no new one until it holds more runs than
    // they have room for.
    for (std::size_t i = 0; i < inUse_; ++i)
        At(i).text.clear();
    inUse_ = 0;
}

void RichTextRunPool::Free()
{
    chunks_.clear();
    inUse_ = 0;
}

void RichTextRunPool::AddChunk(std::size_t capacity)
{
    chunks_.push_back({std::make_unique<RichTextRun[]>(capacity), capacity});
}

RichTextRun& RichTextRunPool::At(std::size_t index)
{
    // With two chunks of 64, index 70 fails the first test, becomes 6 and picks the seventh run of
    // the second chunk.
    for (Chunk& chunk : chunks_) {
        if (index < chunk.capacity)
            return chunk.runs[index];
        index -= chunk.capacity;
    }
    return chunks_.back().runs[chunks_.back().capacity - 1]; // callers stay below InUse
}

const RichTextRun& RichTextRunPool::At(std::size_t index) const
{
    return const_cast<RichTextRunPool*>(this)->At(index);
}

// ---------------------------------------------------------------------------------------------
// Laying out one line

class RichTextBuffer::LineParser {
public:
    // Starts the text with a run holding the opening bracket in the default style. The bracket
    // lies left of textOrigin_, from which pen_, the indent and the width limit are measured, so
    // it takes no room from the row.
    LineParser(RichTextBuffer& buffer, RichTextLine& line, const char* text, float originX, float originY,
               MessageState& state, std::uint16_t bracketStyle)
        : buffer_(buffer), line_(line), text_(text), originY_(originY), state_(state), bracketStyle_(bracketStyle)
    {
        const CBmpFont* font = buffer_.defaultFont_;
        RichTextRun& first = NewRun();
        SetDefaultStyle(first);
        first.font = buffer_.defaultFont_;
        first.flags = RichTextRun::kBody;
        first.x = originX;
        first.y = originY;
        first.text = kOpenBrackets[bracketStyle_ & kBracketMask];
        current_ = LastIndex(); // a speaker line's name runs come first
        textOrigin_ = originX + float(font ? font->GetTextWidth(first.text.c_str(), 0) : 0);
        const std::int64_t widest = (font ? font->GetLargestAdvance() : 0) + buffer_.defaultPitch_;
        // With 20 characters per row, a largest advance of 24 and pitch 0 the limit is 480;
        // without wrapping it is out of reach.
        widthLimit_ = (buffer_.flags_ & kNoWrap) ? INT64_MAX : std::int64_t(buffer_.charactersPerRow_) * widest;
        rowsPerLine_ = (buffer_.flags_ & kRowsPerLineMask) >> kRowsPerLineShift;
        // An indent left by the preceding line of the message already uses up part of the first
        // row.
        pen_ = state_.indent;
    }

    // Lays out characters from start until the text or the line's rows run out, and returns the
    // index at which the next line has to start. Characters are only measured in the loop:
    // pending_ marks the first one not yet copied, and TakePending copies the whole stretch when a
    // tag, a row end or the end of the text is met.
    std::size_t Run(std::size_t start)
    {
        pending_ = start;
        ContinueCarriedStyle();
        std::size_t i = start;
        while (text_[i] != 0) {
            if (text_[i] == '<') {
                Tag tag;
                if (ReadTag(text_, i, tag)) {
                    ApplyTag(tag, i);
                    i = pending_ = tag.next;
                    continue;
                }
            }
            if (text_[i] == '\n') {
                TakePending(i);
                // The newline belongs to neither row, so the next row or line starts behind it.
                pending_ = i + 1;
                if (EndRow())
                    return Finish(i + 1);
                ++i;
                continue;
            }
            const std::uint32_t code = CharCode(text_, i);
            const CBmpFont* font = Current().font;
            const std::int64_t widest = font ? font->GetLargestAdvance() : 0;
            const bool closing = IsInCharSet(kClosingSet, code);
            const bool opening = IsInCharSet(kOpeningSet, code);
            // With a limit of 480 and a widest glyph of 24, an opening bracket at pen 456 already
            // moves to the next row, an ordinary character there still fits, and a closing one at
            // 480 hangs past the edge instead of starting a row.
            if ((pen_ >= widthLimit_ && !closing) || (pen_ >= widthLimit_ - widest && opening)) {
                TakePending(i);
                pending_ = i;
                if (EndRow())
                    return Finish(i);
            }
            // After a wrap the character is added without a second width test, so a new row takes
            // at least one character however narrow it is.
            pen_ += Advance(code) + Current().pitch;
            i += CharLength(text_, i);
        }
        TakePending(i);
        pending_ = i;
        return Finish(i);
    }

private:
    RichTextRun& Current() { return line_.runs.At(current_); }
    RichTextRun& NewRun() { return line_.runs.Allocate(); }
    std::size_t LastIndex() const { return line_.runs.InUse() - 1; }

    void SetDefaultStyle(RichTextRun& run) const
    {
        run.font = buffer_.defaultFont_;
        std::copy(std::begin(kWhite), std::end(kWhite), run.color);
        run.pitch = buffer_.defaultPitch_;
    }

    std::int64_t Advance(std::uint32_t code) const
    {
        // Blanks get their width from the font size and need no glyph; a character the font lacks
        // advances by 0, and the caller adds the pitch.
        const CBmpFont* font = line_.runs.At(current_).font;
        if (!font)
            return 0;
        if (code == kSpace)
            return font->GetSize() / 2;
        if (code == kIdeographicSpace)
            return font->GetSize();
        const CBmpFont::CharDesc* glyph = font->FindGlyph(code);
        return glyph ? glyph->xadvance : 0;
    }

    /// Appends the characters from pending_ up to `end` to the current run.
    void TakePending(std::size_t end)
    {
        if (end > pending_)
            Current().text.append(text_ + pending_, end - pending_);
        pending_ = end;
    }

    // Counts bytes, not characters, the unit of the reveal offsets as well.
    void CountText(const RichTextRun& run) { line_.textLength = std::uint16_t(line_.textLength + run.text.size()); }

    /// Ends the current run when it holds text and starts the next one right after it.
    void Flush(std::size_t end)
    {
        // Tags call this before they restyle, since afterwards Current() is an empty run. A run
        // that is empty already is reused, so two tags in a row leave no empty run between them. A
        // run at offset 0 holding 4 bytes gives its successor offset 4.
        TakePending(end);
        RichTextRun& run = Current();
        if (run.text.empty())
            return;
        CountText(run);
        const float nextX = run.x + TextWidth(run);
        RichTextRun copy = run; // the allocation may not move runs, but keep the style apart
        RichTextRun& next = NewRun();
        next.font = copy.font;
        std::copy(std::begin(copy.color), std::end(copy.color), next.color);
        next.pitch = copy.pitch;
        next.flags = WithOffset(copy.flags, copy.RevealOffset() + copy.text.size());
        next.x = nextX;
        next.y = copy.y;
        current_ = LastIndex();
    }

    void ShiftRuns(std::size_t from, float shift)
    {
        // Goes on to the end of the pool, so ruby and icons after the aligned start move along
        // with the text.
        for (std::size_t i = from; i < line_.runs.InUse(); ++i)
            line_.runs.At(i).x += shift;
    }

    std::int64_t AlignShift() const
    {
        // A limit of 480 with the pen at 300 gives 90 for centred and 180 for right-aligned text;
        // a closing character past the limit can make the shift negative.
        const std::int64_t free = widthLimit_ - pen_;
        return state_.alignment == kAlignCentre ? free / 2 : free;
    }

    bool AlignStartHasText() const
    {
        // The range test matters in Finish, which may have removed the run that alignStart_ names.
        return alignStart_ >= 0 && std::size_t(alignStart_) < line_.runs.InUse() &&
               !line_.runs.At(std::size_t(alignStart_)).text.empty();
    }

    void ShiftAlignedRow()
    {
        if (state_.alignment != kAlignLeft && AlignStartHasText())
            ShiftRuns(std::size_t(alignStart_), float(AlignShift()));
    }

    /// Ends a row; true when it was the line's last row.
    bool EndRow()
    {
        // The line's last row is counted and aligned once, by Finish.
        if (row_ + 1 == rowsPerLine_)
            return true;
        // Callers have copied the pending text by now, so the run's size, from which the next
        // reveal offset follows, is final.
        CountText(Current());
        ShiftAlignedRow();
        ++row_;
        RichTextRun copy = Current();
        RichTextRun& next = NewRun();
        next.font = copy.font;
        std::copy(std::begin(copy.color), std::end(copy.color), next.color);
        next.pitch = copy.pitch;
        next.flags = WithRow(WithOffset(copy.flags, copy.RevealOffset() + copy.text.size()), row_);
        // Further rows begin at the indent, right of the opening bracket, so wrapped text lines up
        // with the first character and not with the bracket.
        next.x = float(state_.indent) + textOrigin_;
        next.y = float(state_.lineSpacing * row_) + originY_;
        current_ = LastIndex();
        pen_ = state_.indent;
        // Rows are aligned one by one, so the new row becomes the next stretch to shift.
        if (state_.alignment != kAlignLeft)
            alignStart_ = std::int64_t(current_);
        // A ruby whose base text wraps goes along to the new row, where CloseRuby centres it over
        // the part found there.
        if (pendingRuby_ >= 0) {
            RichTextRun& ruby = line_.runs.At(std::size_t(pendingRuby_));
            ruby.x = textOrigin_ + float(state_.indent);
            ruby.y = next.y - kRubyRise;
        }
        return false;
    }

    // Takes up the style in which the preceding line of the message ended. The flush first closes
    // the run of the opening bracket, which keeps the default style; without a bracket the first
    // run is still empty and takes on the style itself.
    void ContinueCarriedStyle()
    {
        const CarriedStyle& carried = state_.lastRun;
        if (!carried.present)
            return;
        Flush(pending_);
        RichTextRun& run = Current();
        run.font = carried.font;
        std::copy(std::begin(carried.color), std::end(carried.color), run.color);
        run.pitch = carried.pitch;
        // The reveal offset stays where the bracket left it, so revealing keeps to the text.
        run.flags = WithOffset(RichTextRun::kBody, run.RevealOffset());
        const std::int32_t defaultHeight = buffer_.defaultFont_ ? buffer_.defaultFont_->GetLineHeight() : 0;
        const std::int32_t height = carried.font ? carried.font->GetLineHeight() : 0;
        // Centres a font of another height on the row: default 32 and carried 24 give (32 - 24 +
        // 1) >> 1 = 4 down.
        run.y += float((defaultHeight - height + 1) >> 1);
        if (state_.alignment != kAlignLeft) {
            // The shift starts at this run, so the opening bracket before it stays at the left.
            Flush(pending_);
            alignStart_ = std::int64_t(current_);
        }
        if (state_.indent >= 1) {
            Flush(pending_);
            Current().x = float(state_.indent) + textOrigin_;
        }
    }

    // Tags that change the look of a run flush first, so the text before them keeps its own; those
    // that affect only later rows just copy the pending text. A closing tag goes back to the
    // default, not to the value before its opening tag, so tags do not nest.
    void ApplyTag(const Tag& tag, std::size_t at)
    {
        const std::string_view name = tag.name;
        if (name == "color") {
            Flush(at);
            ParseTagColor(tag.value, Current().color);
        } else if (name == "/color") {
            Flush(at);
            std::copy(std::begin(kWhite), std::end(kWhite), Current().color);
        } else if (name == "font") {
            Flush(at);
            const std::int32_t n = ParseTagInt(tag.value).value_or(-1);
            if (n >= 0 && n < buffer_.fontCount_ && buffer_.fonts_) {
                RichTextRun& run = Current();
                const std::int32_t oldHeight = run.font ? run.font->GetLineHeight() : 0;
                run.font = &buffer_.fonts_[n];
                // The shift is relative to the font before, so successive font tags add up; going
                // from height 32 to 24 moves the run 4 down.
                run.y += float((oldHeight - run.font->GetLineHeight() + 1) >> 1);
            }
        } else if (name == "/font") {
            Flush(at);
            Current().font = buffer_.defaultFont_;
            Current().y = float(state_.lineSpacing * row_) + originY_;
        } else if (name == "ruby") {
            TakePending(at);
            OpenRuby(tag.value);
        } else if (name == "/ruby") {
            TakePending(at);
            CloseRuby();
        } else if (name == "align" || name == "center" || name == "right") {
            Flush(at);
            alignStart_ = std::int64_t(current_);
            if (tag.value == "center" || name == "center")
                state_.alignment = kAlignCentre;
            else if (tag.value == "right" || name == "right")
                state_.alignment = kAlignRight;
            else
                state_.alignment = kAlignLeft;
        } else if (name == "/align" || name == "/center" || name == "/right") {
            if (state_.alignment != kAlignLeft && alignStart_ >= 0) {
                Flush(at);
                if (AlignStartHasText()) {
                    const std::int64_t shift = AlignShift();
                    // Text after the tag goes on behind the shifted stretch, so the pen moves by
                    // the same amount; the empty current run is shifted along with the others.
                    pen_ += shift;
                    ShiftRuns(std::size_t(alignStart_), float(shift));
                }
            } else {
                TakePending(at);
            }
            state_.alignment = kAlignLeft;
            alignStart_ = -1;
        } else if (name == "linespace") {
            TakePending(at);
            // The number is added to the buffer's own spacing, so -4 tightens it. The row in
            // progress stays where it is; EndRow places the following rows with the new value.
            if (const std::optional<std::int32_t> spacing = ParseTagInt(tag.value))
                state_.lineSpacing = *spacing + buffer_.lineSpacing_;
        } else if (name == "/linespace") {
            TakePending(at);
            state_.lineSpacing = buffer_.lineSpacing_;
        } else if (name == "pitch") {
            Flush(at);
            // ParseTagInt refuses numbers beyond 16 bits, so the cast loses nothing.
            if (const std::optional<std::int32_t> pitch = ParseTagInt(tag.value))
                Current().pitch = std::int16_t(*pitch);
        } else if (name == "/pitch") {
            Flush(at);
            Current().pitch = buffer_.defaultPitch_;
        } else if (name == "indent") {
            Flush(at);
            // The place reached in this row becomes the left edge of the rows that follow, in
            // later lines of the message too. A run at x 120 with the text origin at 24 gives an
            // indent of 96.
            state_.indent = std::int32_t(Current().x - textOrigin_);
        } else if (name == "/indent") {
            Flush(at);
            state_.indent = 0;
        } else if (name == "icon") {
            AddIcon(tag.value, at);
        } else {
            TakePending(at); // a tag of another name is ignored
        }
    }

    void OpenRuby(std::string_view reading)
    {
        // The reading gets a run of its own, but current_ stays on the base run, so the text up to
        // the closing tag goes on filling that one. The base's flags are taken over for the row
        // and the body bit; x and the reveal offset are provisional until CloseRuby.
        RichTextRun base = Current();
        RichTextRun& ruby = NewRun();
        SetDefaultStyle(ruby);
        ruby.font = buffer_.rubyFont_;
        ruby.text.assign(reading);
        ruby.x = float(pen_) + textOrigin_;
        ruby.y = base.y - kRubyRise;
        ruby.flags = std::uint16_t(WithOffset(base.flags, base.RevealOffset() + base.text.size() + 1) |
                                   RichTextRun::kRuby);
        pendingRuby_ = std::int64_t(LastIndex());
    }

    void CloseRuby()
    {
        if (pendingRuby_ < 0)
            return;
        RichTextRun& ruby = line_.runs.At(std::size_t(pendingRuby_));
        const RichTextRun& base = Current();
        const std::int64_t width = (ruby.font ? ruby.font->GetTextWidth(ruby.text.c_str(), ruby.pitch) : 0) - ruby.pitch;
        // ruby.x holds the opening pen plus textOrigin_, and the origin is added once more so that
        // it survives the halving. Opened at pen 48 and closed at 96 with origin 24 and no pitch,
        // a reading 30 wide gets (72 + 24 - 30 + 96) / 2 = 81, so it spans 81 to 111, centred over
        // 72 to 120.
        ruby.x = float((std::int64_t(ruby.x + textOrigin_) - base.pitch - width + pen_) / 2);
        const std::int64_t baseEnd = base.RevealOffset() + std::int64_t(base.text.size());
        const std::int64_t offset = ruby.RevealOffset();
        // A base from byte 4 to byte 8 has its ruby at offset 5, and 5 + (8 - 5 + 1) / 2 = 7, so
        // the reading appears once a little more than half of the base is revealed.
        ruby.flags = WithOffset(ruby.flags, std::uint32_t(std::max<std::int64_t>(0, offset + (baseEnd - offset + 1) / 2)));
        pendingRuby_ = -1;
    }

    void AddIcon(std::string_view value, std::size_t at)
    {
        const std::int32_t n = ParseTagInt(value).value_or(-1);
        if (!buffer_.iconTable_ || n < 0 || std::size_t(n) >= buffer_.iconCount_) {
            TakePending(at); // without a table, or past its end, the tag is ignored
            return;
        }
        Flush(at);
        const KaRectF& rect = buffer_.iconTable_[n];
        const float width = rect.right - rect.left;
        const float height = rect.bottom - rect.top;
        RichTextRun style = Current();
        RichTextRun& icon = Current(); // the empty run just started becomes the icon
        icon.font = nullptr;
        icon.flags = std::uint16_t(style.flags | RichTextRun::kIcon);
        // In an icon run pitch holds the icon's number; DrawRun reads it back as the table index.
        icon.pitch = std::int16_t(n);
        icon.x = float(pen_) + textOrigin_;
        const float iconY = icon.y;
        const float iconX = icon.x;
        RichTextRun& next = NewRun();
        next.font = style.font;
        std::copy(std::begin(style.color), std::end(style.color), next.color);
        next.pitch = style.pitch;
        // An icon adds no bytes, so the text after it keeps the same reveal offset.
        next.flags = style.flags;
        next.x = iconX + width;
        next.y = iconY;
        const std::size_t iconIndex = current_;
        current_ = LastIndex();
        const float followingHeight = next.font ? next.font->GetLineHeight() : 0.0f;
        // Centres the icon on the font that follows it: line height 32 and icon height 48 move it
        // 8 up. The next run took its y before this, so the text does not move.
        line_.runs.At(iconIndex).y += (followingHeight - height) * 0.5f;
        // The icon uses up width in the row, but the limit is not tested until the next character.
        pen_ += std::int64_t(width);
    }

    std::size_t Finish(std::size_t stop)
    {
        TakePending(stop);
        bool hasCurrent = true;
        // A tag at the very end can leave an empty run. It is given back, and the last run that is
        // neither ruby nor icon becomes current, so the closing bracket has text to follow; if
        // there is none, no style is carried on and no bracket is added.
        if (Current().text.empty() && current_ == LastIndex()) {
            line_.runs.PopLast();
            hasCurrent = false;
            for (std::size_t i = line_.runs.InUse(); i-- > 0;)
                if (!line_.runs.At(i).IsRuby() && !line_.runs.At(i).IsIcon()) {
                    current_ = i;
                    hasCurrent = true;
                    break;
                }
        }
        ShiftAlignedRow();
        // A ruby still open is placed now, because the next line's parser starts with none open
        // and ignores the closing tag when it comes.
        if (pendingRuby_ >= 0 && std::size_t(pendingRuby_) < line_.runs.InUse()) {
            RichTextRun& ruby = line_.runs.At(std::size_t(pendingRuby_));
            const std::int64_t width = ruby.font ? ruby.font->GetTextWidth(ruby.text.c_str(), 0) : 0;
            ruby.x = float((std::int64_t(ruby.x + textOrigin_) + pen_ - width) / 2);
        }
        // The next line goes on in the style of the text, not of the plain closing bracket
        // that may follow it.
        state_.lastRun = {};
        if (hasCurrent) {
            const RichTextRun& run = Current();
            state_.lastRun.present = true;
            state_.lastRun.font = run.font;
            std::copy(std::begin(run.color), std::end(run.color), state_.lastRun.color);
            state_.lastRun.pitch = run.pitch;
            // AddMessage and AddSpeakerMessage work out the line's height from this y.
            state_.lastRun.y = run.y;
            CloseBracket();
        }
        // Adds to the rows already counted: a name of one row and a body of three make four. The
        // quiet bit is kept.
        line_.rowsAndQuiet =
            std::uint8_t((line_.rowsAndQuiet & RichTextLine::kQuiet) |
                         ((line_.Rows() + row_ + 1) & RichTextLine::kRowsMask));
        return stop;
    }

    void CloseBracket()
    {
        // The constructor opens and this closes each parsed line, so a message split over several
        // lines is bracketed on each.
        const std::uint16_t style = bracketStyle_ & kBracketMask;
        const char* bracket = kCloseBrackets[style];
        RichTextRun& run = Current();
        // Plain text takes the bracket into its own run; any other gets a default-style run behind
        // it, so the bracket does not take on the text's colour or font.
        const bool plain = run.font == buffer_.defaultFont_ && std::equal(run.color, run.color + 4, kWhite) &&
                           run.pitch == 0;
        if (plain) {
            run.text += bracket;
            CountText(run);
            return;
        }
        CountText(run);
        if (*bracket == 0)
            return;
        RichTextRun copy = run;
        RichTextRun& closing = NewRun();
        SetDefaultStyle(closing);
        closing.text = bracket;
        closing.x = copy.x + TextWidth(copy);
        closing.y = copy.y;
        closing.flags = WithOffset(copy.flags, copy.RevealOffset() + copy.text.size());
        CountText(closing);
        current_ = LastIndex();
    }

    static constexpr std::int32_t kAlignLeft = 0;
    static constexpr std::int32_t kAlignCentre = 1;
    static constexpr std::int32_t kAlignRight = 2;

    RichTextBuffer& buffer_;
    RichTextLine& line_;
    const char* text_;
    float originY_;
    // Outlives the parser: the next line of the message starts with what this one leaves here.
    MessageState& state_;
    std::uint16_t bracketStyle_;
    // Index of the run that receives text; while a ruby is open it need not be the last in the
    // pool.
    std::size_t current_ = 0;
    std::size_t pending_ = 0;
    // Width used in the row so far, indent included, measured from textOrigin_.
    std::int64_t pen_ = 0;
    std::int32_t row_ = 0;
    std::int64_t widthLimit_ = 0;
    // 0 sets no limit, since row_ + 1 is at least 1 and does not equal it.
    std::int32_t rowsPerLine_ = 0;
    // First run of the stretch to align in this row, -1 for none; pendingRuby_ uses -1 in the same
    // way.
    std::int64_t alignStart_ = -1;
    std::int64_t pendingRuby_ = -1;
    float textOrigin_ = 0;
};

// ---------------------------------------------------------------------------------------------
// The ring

RichTextBuffer::RichTextBuffer() = default;
RichTextBuffer::~RichTextBuffer() = default;

bool RichTextBuffer::Init(CBmpFont* fonts)
{
    // Drops the old chunks first, so a repeated Init leaves each line with a single one.
    Clear();
    fonts_ = fonts;
    // fonts has to point to kFontCount fonts that stay alive while lines use them, because runs
    // keep pointers into the array. The first serves as default font, and as ruby font until
    // SetRubyFont picks another.
    defaultFont_ = rubyFont_ = fonts;
    fontCount_ = kFontCount;
    lineSpacing_ = kDefaultLineSpacing;
    charactersPerRow_ = kDefaultCharactersPerRow;
    defaultPitch_ = 0;
    flags_ = kDefaultFlags;
    for (RichTextLine& line : lines_)
        line.runs.AddChunk(kFirstChunkRuns);
    return true;
}

void RichTextBuffer::Clear()
{
    for (RichTextLine& line : lines_) {
        line.runs.Free();
        line.textLength = 0;
        line.voice = -1;
        line.nameWidth = 0;
        line.height = 0;
        line.rowsAndQuiet = 0;
    }
    newest_ = count_ = 0;
    // With no default font both ways of adding a message return 0, so the ring stays empty until
    // the next Init.
    fonts_ = defaultFont_ = rubyFont_ = nullptr;
    fontCount_ = 0;
    lineSpacing_ = kDefaultLineSpacing;
    charactersPerRow_ = kDefaultCharactersPerRow;
    flags_ = kDefaultFlags;
    iconDrawer_ = nullptr;
    iconTexture_ = nullptr;
    iconTable_ = nullptr;
    iconCount_ = 0;
}

void RichTextBuffer::SetRowsPerLine(std::uint16_t rows)
{
    // Read when a line is parsed, so lines already laid out keep their rows.
    flags_ = std::uint16_t((flags_ & ~kRowsPerLineMask) | ((rows << kRowsPerLineShift) & kRowsPerLineMask));
}

void RichTextBuffer::SetWrapping(bool wrap)
{
    flags_ = wrap ? std::uint16_t(flags_ & ~kNoWrap) : std::uint16_t(flags_ | kNoWrap);
}

void RichTextBuffer::SetHideRuby(bool hide)
{
    // Tested in DrawRun, so unlike the layout settings this also affects lines already in the
    // ring.
    flags_ = hide ? std::uint16_t(flags_ | kHideRuby) : std::uint16_t(flags_ & ~kHideRuby);
}

void RichTextBuffer::SetRubyFont(std::int32_t index)
{
    if (fonts_ && index >= 0 && index < fontCount_)
        rubyFont_ = &fonts_[index];
}

void RichTextBuffer::SetIconTable(const KaRectF* icons, std::size_t iconCount)
{
    // Pointer and count are cleared together when either is missing. The table is not copied and
    // has to stay alive while it is set.
    iconTable_ = iconCount > 0 ? icons : nullptr;
    iconCount_ = icons ? iconCount : 0;
}

RichTextBuffer::MessageState RichTextBuffer::FreshState() const
{
    // Made anew for each message and each name, so a tag left open does not reach the next one.
    MessageState state;
    state.lineSpacing = lineSpacing_;
    return state;
}

RichTextLine& RichTextBuffer::NextLine(std::int32_t voice)
{
    // Slots fill from 0 up; once all are in use, the one after the newest is the oldest and is
    // overwritten. A message with more lines than the ring holds therefore overwrites its own
    // first ones.
    if (count_ < kLineCount) {
        newest_ = count_;
        ++count_;
    } else {
        newest_ = std::uint16_t((newest_ + 1) % kLineCount);
    }
    RichTextLine& line = lines_[newest_];
    line.runs.Reset();
    line.textLength = 0;
    line.nameWidth = 0;
    line.height = 0;
    line.rowsAndQuiet = 0;
    line.voice = std::int16_t(voice < 0 ? -1 : voice);
    return line;
}

std::size_t RichTextBuffer::Parse(RichTextLine& line, const char* text, std::size_t start, float originX,
                                  float originY, MessageState& state, std::uint16_t bracketStyle)
{
    LineParser parser(*this, line, text, originX, originY, state, bracketStyle);
    return parser.Run(start);
}

std::int32_t RichTextBuffer::AddMessage(const char* text, bool quiet)
{
    if (!text || *text == 0 || !defaultFont_)
        return 0;
    MessageState state = FreshState();
    std::int32_t lines = 0;
    const std::size_t length = std::strlen(text);
    std::size_t position = 0;
    do {
        RichTextLine& line = NextLine(-1);
        const std::size_t stop = Parse(line, text, position, 0, 0, state, kNoBrackets);
        const std::int32_t lastY = state.lastRun.present ? std::int32_t(state.lastRun.y) : 0;
        line.height = std::uint8_t(lastY + state.lineSpacing);
        if (quiet)
            line.rowsAndQuiet |= RichTextLine::kQuiet;
        ++lines;
        if (stop <= position)
            break; // a line that took nothing would repeat for ever
        position = stop;
    } while (position < length);
    return lines;
}

void RichTextBuffer::AddNameRuns(RichTextLine& line, const char* name, std::int32_t voice)
{
    // The name has its own state, so its tags do not affect the message. The stop index is not
    // used: what exceeds one line's rows is left out.
    MessageState nameState = FreshState();
    Parse(line, name, 0, 0, 0, nameState, kNoBrackets);
    std::uint32_t width = 0;
    for (std::size_t i = 0; i < line.runs.InUse(); ++i) {
        RichTextRun& run = line.runs.At(i);
        // Without the body bit DrawRevealed skips the name, DrawSpeaker draws it and DrawBacklog
        // does not offset it.
        run.flags = std::uint16_t(run.flags & ~RichTextRun::kBody);
        const std::int32_t runWidth = (run.font ? run.font->GetTextWidth(run.text.c_str(), run.pitch) : 0) +
                                      std::int32_t(run.x);
        // Keeps the furthest right edge, since after a wrap the last run may end further left than
        // an earlier one.
        width = std::max(width, std::uint32_t(runWidth));
    }
    line.nameWidth = std::uint16_t(width);
    line.rowsAndQuiet |= RichTextLine::kQuiet;
    if (voice < 0 || !iconTable_)
        return;
    RichTextRun& icon = line.runs.Allocate();
    icon.font = nullptr;
    icon.pitch = kVoiceIcon;
    icon.flags = RichTextRun::kIcon;
    icon.x = float(line.nameWidth) + kIconGap;
    const KaRectF& rect = iconTable_[kVoiceIcon];
    // The icon's lower edge sits at the bottom of the default font's line: height 32 and an icon
    // 24 high give y 8.
    icon.y = float(defaultFont_->GetLineHeight()) - (rect.bottom - rect.top);
}

std::int32_t RichTextBuffer::AddSpeakerMessage(const char* text, const char* name, std::int32_t voice)
{
    if (!text || *text == 0 || !defaultFont_)
        return 0;
    MessageState state = FreshState();
    const std::uint16_t bracketStyle = flags_ & kBracketMask;
    std::int32_t lines = 0;
    const std::size_t length = std::strlen(text);
    std::size_t position = 0;
    do {
        // Each line the message needs gets the name again, ahead of the body. Both are laid out
        // from (0, 0), and DrawBacklog sets them apart.
        RichTextLine& line = NextLine(voice);
        if (name)
            AddNameRuns(line, name, voice);
        const std::size_t stop = Parse(line, text, position, 0, 0, state, bracketStyle);
        const std::int32_t lastY = state.lastRun.present ? std::int32_t(state.lastRun.y) : 0;
        line.height = std::uint8_t(lastY + state.lineSpacing);
        ++lines;
        if (stop <= position)
            break;
        position = stop;
    } while (position < length);
    return lines;
}

// ---------------------------------------------------------------------------------------------
// Queries

std::int32_t RichTextBuffer::RingIndex(std::int32_t lineOffset) const
{
    // Offset 0 is the newest line, and an offset past the oldest is cut to the oldest. With 8
    // lines and the newest in slot 2, offset 5 gives -3 and wraps to slot 5. An empty ring has no
    // slot to give, so callers rule that out first.
    if (lineOffset >= count_)
        lineOffset = count_ - 1;
    std::int32_t index = newest_ - lineOffset;
    if (index < 0)
        index += count_;
    return index;
}

const RichTextLine* RichTextBuffer::GetLine(std::int32_t lineOffset) const
{
    if (count_ == 0 || lineOffset < 0)
        return nullptr;
    return &lines_[RingIndex(lineOffset)];
}

RichTextBuffer::RowPosition RichTextBuffer::FindRow(std::uint32_t rowOffset) const
{
    // Counts rows upwards from the bottom of the newest line. If that has 3 rows, offset 2 gives
    // its row 1, offset 3 its row 0, and offset 4 the last row of the line before it; offset 0
    // gives row 3, one past its last.
    std::int64_t rest = rowOffset;
    for (std::int32_t back = 0; back < count_; ++back) {
        const std::int32_t rows = lines_[RingIndex(back)].Rows();
        if (rest <= rows)
            return {back, std::int32_t(rows - rest)};
        rest -= rows;
    }
    // Beyond the oldest row the answer stays at the top of the oldest line; an empty ring gives
    // line -1.
    return {count_ - 1, 0};
}

std::int32_t RichTextBuffer::GetRowCount() const
{
    std::int32_t rows = 0;
    for (std::int32_t back = 0; back < count_; ++back)
        rows += lines_[RingIndex(back)].Rows();
    return rows;
}

std::uint16_t RichTextBuffer::GetLineLength(std::int32_t lineOffset) const
{
    const RichTextLine* line = GetLine(lineOffset);
    return line ? line->textLength : 0;
}

// ---------------------------------------------------------------------------------------------
// Drawing

void RichTextBuffer::DrawRun(const RichTextRun& run, float x, float y, const float* color) const
{
    if (run.IsRuby() && (flags_ & kHideRuby))
        return;
    if (run.IsIcon()) {
        // Checked again here, because the table may have been replaced since the icon was laid
        // out.
        if (!iconDrawer_ || !iconTexture_ || !iconTable_ || run.pitch < 0 || std::size_t(run.pitch) >= iconCount_)
            return;
        const KaRectF& source = iconTable_[run.pitch];
        const KaRectF destination{x, y, x + (source.right - source.left), y + (source.bottom - source.top)};
        iconDrawer_->SetColor(color);
        iconDrawer_->Draw(iconTexture_, &destination, &source);
        return;
    }
    if (!run.font || run.text.empty())
        return;
    const float position[2] = {x, y};
    run.font->DrawText(run.text.c_str(), position, color, kWholeText, float(run.pitch));
}

void RichTextBuffer::BeginDrawerState() const
{
    if (!iconDrawer_)
        return;
    iconDrawer_->SetBlendMode(Kavra::Graphics::kKaBlendAlpha);
    iconDrawer_->SetTextureMode(Kavra::Graphics::kKaTextureModulate);
}

void RichTextBuffer::EndDrawerState() const
{
    if (iconDrawer_)
        iconDrawer_->ResetState();
}

void RichTextBuffer::DrawLatest(std::int32_t lineOffset, float alphaFactor) const
{
    const RichTextLine* line = GetLine(lineOffset);
    if (!line)
        return;
    BeginDrawerState();
    for (std::size_t i = 0; i < line->runs.InUse(); ++i) {
        const RichTextRun& run = line->runs.At(i);
        // The factor multiplies each run's own alpha, so text that a color tag made translucent
        // fades in proportion.
        const float color[4] = {run.color[0], run.color[1], run.color[2], run.color[3] * alphaFactor};
        DrawRun(run, kLatestOrigin[0] + run.x, kLatestOrigin[1] + run.y, color);
    }
    EndDrawerState();
}

void RichTextBuffer::DrawFrom(std::int32_t lineOffset, std::int32_t firstRow) const
{
    if (!GetLine(lineOffset))
        return;
    // GetLine accepts an offset past the oldest line, but the loop below would draw that line
    // again for each surplus offset.
    lineOffset = std::min<std::int32_t>(lineOffset, count_ - 1);
    BeginDrawerState();
    float y = kPageY;
    std::int32_t rowsDrawn = 0;
    for (std::int32_t offset = lineOffset; offset >= 0 && rowsDrawn < kBacklogPageRows; --offset) {
        const RichTextLine& line = lines_[RingIndex(offset)];
        std::int32_t skip = 0;
        if (offset == lineOffset) {
            skip = std::max(0, std::min(firstRow, line.Rows() - 1));
            if (skip > 0) {
                float top = 0;
                bool found = false;
                for (std::size_t i = 0; i < line.runs.InUse(); ++i)
                    if (line.runs.At(i).Row() >= skip && (!found || line.runs.At(i).y < top)) {
                        top = line.runs.At(i).y;
                        found = true;
                    }
                // Moves the line up so that the topmost run kept lands on the page's upper edge: a
                // smallest y of 64 gives 187 - 64 = 123.
                y = kPageY - top;
            }
        }
        for (std::size_t i = 0; i < line.runs.InUse(); ++i) {
            const RichTextRun& run = line.runs.At(i);
            // Leaves out the rows skipped above and those past the end of the page, so the first
            // and the last line may be shown in part.
            if (run.Row() >= skip && run.Row() - skip + rowsDrawn < kBacklogPageRows)
                DrawRun(run, kPageX + run.x, y + run.y, run.color);
        }
        rowsDrawn += line.Rows() - skip;
        // The full height holds after a skip too, since y then started above the page by the
        // skipped part.
        y += line.height;
    }
    EndDrawerState();
}

void RichTextBuffer::DrawRevealed(std::int32_t lineOffset, std::int32_t revealed) const
{
    const RichTextLine* line = GetLine(lineOffset);
    if (!line)
        return;
    for (std::size_t i = 0; i < line->runs.InUse(); ++i) {
        const RichTextRun& run = line->runs.At(i);
        if (!run.IsBody() || run.IsIcon())
            continue;
        const float x = kRevealOrigin[0] + run.x, y = kRevealOrigin[1] + run.y;
        // A ruby appears whole once its offset is reached. It is handled before the break below,
        // because its offset may lie ahead of text that follows it in the pool.
        if (run.IsRuby()) {
            if (run.RevealOffset() <= revealed)
                DrawRun(run, x, y, run.color);
            continue;
        }
        // Text offsets do not fall from run to run, so no later text can be due either.
        if (run.RevealOffset() > revealed)
            break;
        // A run at offset 4 with 10 bytes shows 5 of them when 9 are revealed.
        const std::uint32_t bytes = std::min<std::uint32_t>(std::uint32_t(run.text.size()),
                                                            std::uint32_t(revealed - run.RevealOffset()));
        if (run.font && bytes > 0) {
            const float position[2] = {x, y};
            run.font->DrawText(run.text.c_str(), position, run.color, bytes, float(run.pitch));
        }
    }
}

void RichTextBuffer::DrawSpeaker(std::int32_t lineOffset, float x, float y) const
{
    const RichTextLine* line = GetLine(lineOffset);
    if (!line)
        return;
    for (std::size_t i = 0; i < line->runs.InUse(); ++i) {
        const RichTextRun& run = line->runs.At(i);
        // Only the text of the name passes; the voice icon beside it is left out.
        if (!run.IsBody() && !run.IsIcon())
            DrawRun(run, x + run.x, y + run.y, run.color);
    }
}

void RichTextBuffer::DrawBacklog(std::int32_t firstLineOffset, std::int32_t lineCount,
                                 std::int32_t highlightedLine) const
{
    if (count_ == 0 || firstLineOffset < 0)
        return;
    // A start past the oldest line makes the count zero or negative, and the loop does not run.
    lineCount = std::min(lineCount, count_ - firstLineOffset);
    const std::int32_t highlighted = highlightedLine < 0 ? -1 : RingIndex(highlightedLine);
    float y = kBacklogY;
    // Goes from the oldest line at the top to the newest at the bottom, at a fixed step whatever
    // the lines' own heights.
    for (std::int32_t k = lineCount - 1; k >= 0; --k, y += kBacklogLineStep) {
        const std::int32_t index = RingIndex(firstLineOffset + k);
        const RichTextLine& line = lines_[index];
        for (std::size_t i = 0; i < line.runs.InUse(); ++i) {
            const RichTextRun& run = line.runs.At(i);
            float x = kBacklogX + run.x, runY = y + run.y;
            if (run.IsBody()) {
                x += kBacklogBodyOffset[0];
                runY += kBacklogBodyOffset[1];
            }
            // The highlight replaces a run's colour and alpha, while icons keep theirs.
            const bool green = index == highlighted && !run.IsIcon();
            DrawRun(run, x, runY, green ? kGreen : run.color);
        }
    }
}
