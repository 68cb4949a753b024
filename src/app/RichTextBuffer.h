#pragma once
// The game's one text log: the 64 most recent messages, each laid out into rows of coloured,
// sized and ruby-annotated runs of Shift-JIS text with Japanese line breaking, and drawn in
// the fixed layouts of the dungeon message window, its backlog and the story windows.
// Game thread only.

#include "engine/graphics/KaRectF.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Kavra::FontLib {
class CBmpFont;
}
namespace Kavra::Graphics {
class IKavraSpriteDraw;
class IKavraTexture;
} // namespace Kavra::Graphics

/// A piece of text of one style, or one icon.
struct RichTextRun {
    static constexpr std::uint16_t kRevealMask = 0x07FF;
    static constexpr std::uint16_t kRowShift = 11;
    static constexpr std::uint16_t kRowMask = 0x1800;
    static constexpr std::uint16_t kBody = 0x2000;
    static constexpr std::uint16_t kRuby = 0x4000;
    static constexpr std::uint16_t kIcon = 0x8000;

    Kavra::FontLib::CBmpFont* font = nullptr; ///< null for an icon
    std::string text;
    float x = 0, y = 0; ///< pixels from the line's origin
    float color[4] = {1, 1, 1, 1};
    std::int16_t pitch = 0; ///< letter spacing; an icon's number for an icon run
    std::uint16_t flags = 0;

    std::uint16_t RevealOffset() const { return flags & kRevealMask; }
    std::int32_t Row() const { return (flags & kRowMask) >> kRowShift; }
    bool IsBody() const { return (flags & kBody) != 0; }
    bool IsRuby() const { return (flags & kRuby) != 0; }
    bool IsIcon() const { return (flags & kIcon) != 0; }
};

/// The runs of one line in chunks that never move, so a line reuses its runs message after
/// message and only grows when it needs more than it ever held.
class RichTextRunPool {
public:
    /// A run with empty text at x = y = 0, appended after the runs in use.
    RichTextRun& Allocate();
    /// Gives back the last run in use.
    void PopLast();
    /// Empties every run's text; the chunks stay.
    void Reset();
    /// Frees every chunk.
    void Free();
    /// Appends a chunk of `capacity` runs.
    void AddChunk(std::size_t capacity);
    std::size_t InUse() const { return inUse_; }
    RichTextRun& At(std::size_t index);
    const RichTextRun& At(std::size_t index) const;

private:
    struct Chunk {
        std::unique_ptr<RichTextRun[]> runs;
        std::size_t capacity;
    };
    std::vector<Chunk> chunks_;
    std::size_t inUse_ = 0;
};

/// One ring entry: one line of the log.
struct RichTextLine {
    static constexpr std::uint8_t kRowsMask = 0x7F;
    static constexpr std::uint8_t kQuiet = 0x80;

    RichTextRunPool runs;
    std::uint16_t textLength = 0; ///< bytes of text in the runs; the story window reveals up to it
    std::int16_t voice = -1;
    std::uint16_t nameWidth = 0;
    std::uint8_t height = 0;
    std::uint8_t rowsAndQuiet = 0;

    std::int32_t Rows() const { return rowsAndQuiet & kRowsMask; }
    bool IsQuiet() const { return (rowsAndQuiet & kQuiet) != 0; }
};

class RichTextBuffer {
public:
    static constexpr std::int32_t kLineCount = 64;
    static constexpr std::size_t kFirstChunkRuns = 16;
    static constexpr std::size_t kFallbackChunkRuns = 32;
    // Layout flags.
    static constexpr std::uint16_t kBracketMask = 0x0003;
    static constexpr std::uint16_t kNoWrap = 0x0004;
    static constexpr std::uint16_t kHideRuby = 0x0008;
    static constexpr std::uint16_t kRowsPerLineShift = 4;
    static constexpr std::uint16_t kRowsPerLineMask = 0x0070;
    static constexpr std::uint16_t kDefaultFlags = 0x0020; // two rows per line, 「」 brackets
    enum BracketStyle : std::uint16_t { kCornerBrackets = 0, kRoundBrackets = 1, kNoBrackets = 2 };
    static constexpr std::uint8_t kDefaultLineSpacing = 50;
    static constexpr std::uint16_t kDefaultCharactersPerRow = 32;
    static constexpr std::uint8_t kFontCount = 3;
    static constexpr std::int32_t kBacklogPageRows = 9;

    /// Where a display row lies: the line (counted back from the newest) and its row.
    struct RowPosition {
        std::int32_t line;
        std::int32_t row;
    };

    /// An empty ring without fonts.
    RichTextBuffer();
    RichTextBuffer(const RichTextBuffer&) = delete;
    RichTextBuffer& operator=(const RichTextBuffer&) = delete;
    ~RichTextBuffer();

    /// Clears the ring, binds the table of three fonts (default and ruby font: the first) and
    /// sets the default layout; always true.
    bool Init(Kavra::FontLib::CBmpFont* fonts);
    /// Frees every line and forgets fonts, layout and icons (the default pitch stays): Init
    /// must run again before use.
    void Clear();
    /// Lays a message out without brackets in as many lines as it needs; the number of lines,
    /// 0 for an empty or null text (nothing changes). Quiet lines are kept for the backlog only.
    std::int32_t AddMessage(const char* text, bool quiet);
    /// A speaker line on every line the message needs: the name (may be null), the voice icon
    /// after it when voice >= 0 and icons are set, and the body in the buffer's brackets. The
    /// number of lines, 0 for an empty text.
    std::int32_t AddSpeakerMessage(const char* text, const char* name, std::int32_t voice);

    /// The line and row of the display row `rowOffset` counted back from the newest line; the
    /// oldest line and row 0 when the offset lies beyond all rows.
    RowPosition FindRow(std::uint32_t rowOffset) const;
    /// Rows of all lines held.
    std::int32_t GetRowCount() const;
    /// Text bytes of a line; 0 for an empty buffer or a negative offset.
    std::uint16_t GetLineLength(std::int32_t lineOffset) const;
    /// The line at an offset back from the newest (clamped to the oldest); null when empty or
    /// for a negative offset.
    const RichTextLine* GetLine(std::int32_t lineOffset) const;
    std::int32_t GetCount() const { return count_; }
    std::int32_t GetNewest() const { return newest_; }

    /// One line in the dungeon message window, its alpha times alphaFactor.
    void DrawLatest(std::int32_t lineOffset, float alphaFactor) const;
    /// The dungeon backlog page: at most nine rows from a line's row on toward the newest.
    void DrawFrom(std::int32_t lineOffset, std::int32_t firstRow) const;
    /// The body of one line up to `revealed` bytes (the story message window).
    void DrawRevealed(std::int32_t lineOffset, std::int32_t revealed) const;
    /// The speaker-name runs of one line at (x, y).
    void DrawSpeaker(std::int32_t lineOffset, float x, float y) const;
    /// A page of `lineCount` whole lines ending at firstLineOffset, the highlighted one green.
    void DrawBacklog(std::int32_t firstLineOffset, std::int32_t lineCount, std::int32_t highlightedLine) const;

    // Layout settings of the owners.
    void SetFlags(std::uint16_t flags) { flags_ = flags; }
    std::uint16_t GetFlags() const { return flags_; }
    void SetBracketStyle(std::uint16_t style) { flags_ = std::uint16_t((flags_ & ~kBracketMask) | (style & kBracketMask)); }
    void SetRowsPerLine(std::uint16_t rows);
    void SetWrapping(bool wrap);
    void SetHideRuby(bool hide);
    void SetCharactersPerRow(std::uint16_t characters) { charactersPerRow_ = characters; }
    void SetLineSpacing(std::uint8_t spacing) { lineSpacing_ = spacing; }
    void SetDefaultPitch(std::int16_t pitch) { defaultPitch_ = pitch; }
    /// The ruby font: entry `index` of the font table; ignored outside the table.
    void SetRubyFont(std::int32_t index);
    /// The drawer of icon runs (not owned); null: icons are not drawn.
    void SetIconDrawer(Kavra::Graphics::IKavraSpriteDraw* drawer) { iconDrawer_ = drawer; }
    /// The texture the icon rectangles refer to (not owned); null: icons are not drawn.
    void SetIconTexture(Kavra::Graphics::IKavraTexture* texture) { iconTexture_ = texture; }
    /// The icons' source rectangles (not owned); null or 0 icons: the "icon" tag is ignored.
    void SetIconTable(const Kavra::Graphics::KaRectF* icons, std::size_t iconCount);

private:
    /// The style a message carries from one of its lines to the next.
    struct CarriedStyle {
        bool present = false;
        Kavra::FontLib::CBmpFont* font = nullptr;
        float color[4] = {1, 1, 1, 1};
        std::int16_t pitch = 0;
        float y = 0;
    };
    /// Layout state carried between the lines of one message.
    struct MessageState {
        CarriedStyle lastRun;
        std::int32_t alignment = 0; // 0 left, 1 centre, 2 right
        std::int32_t lineSpacing = 0;
        std::int32_t indent = 0;
    };
    class LineParser;

    std::int32_t RingIndex(std::int32_t lineOffset) const;
    RichTextLine& NextLine(std::int32_t voice);
    std::size_t Parse(RichTextLine& line, const char* text, std::size_t start, float originX, float originY,
                      MessageState& state, std::uint16_t bracketStyle);
    void AddNameRuns(RichTextLine& line, const char* name, std::int32_t voice);
    MessageState FreshState() const;
    void DrawRun(const RichTextRun& run, float x, float y, const float* color) const;
    void BeginDrawerState() const;
    void EndDrawerState() const;

    RichTextLine lines_[kLineCount];
    std::uint16_t newest_ = 0;
    std::uint16_t count_ = 0;
    Kavra::FontLib::CBmpFont* fonts_ = nullptr;
    Kavra::FontLib::CBmpFont* defaultFont_ = nullptr;
    Kavra::FontLib::CBmpFont* rubyFont_ = nullptr;
    std::uint8_t fontCount_ = 0;
    std::uint8_t lineSpacing_ = kDefaultLineSpacing;
    std::uint16_t charactersPerRow_ = kDefaultCharactersPerRow;
    std::int16_t defaultPitch_ = 0;
    std::uint16_t flags_ = kDefaultFlags;
    Kavra::Graphics::IKavraSpriteDraw* iconDrawer_ = nullptr;
    Kavra::Graphics::IKavraTexture* iconTexture_ = nullptr;
    const Kavra::Graphics::KaRectF* iconTable_ = nullptr;
    std::size_t iconCount_ = 0;
};
