#include "scriptpack/LuaShiftJis.h"

#include "kfapack/ShiftJis.h"
#include "platform/TextEncoding.h"

namespace scriptpack {

namespace {

constexpr char kBackslash = 0x5C;
constexpr std::string_view kEscapedBackslash = "\\092"; // three digits: a following digit stays text

/// Scans Shift-JIS Lua source as Lua's lexer does (byte by byte) to know where quoted strings
/// are, and inside them reads whole Shift-JIS characters to find 0x5C second bytes.
class Protector {
public:
    explicit Protector(std::string_view source) : in_(source) { out_.reserve(source.size() + 16); }

    std::string Run()
    {
        while (at_ < in_.size()) {
            const char c = in_[at_];
            if (c == '-' && Next(1) == '-') {
                Copy(2);
                const int level = LongBracketLevel();
                if (level >= 0)
                    CopyLongBracket(level);
                else
                    CopyLineComment();
            } else if (c == '[' && LongBracketLevel() >= 0) {
                CopyLongBracket(LongBracketLevel());
            } else if (c == '"' || c == '\'') {
                CopyQuotedString(c);
            } else {
                Copy(1);
            }
        }
        return std::move(out_);
    }

private:
    char Next(std::size_t ahead) const { return at_ + ahead < in_.size() ? in_[at_ + ahead] : '\0'; }

    void Copy(std::size_t count)
    {
        count = std::min(count, in_.size() - at_);
        out_.append(in_.substr(at_, count));
        at_ += count;
    }

    /// At "[", "[=[", "[==[", ...: the number of "=", else -1.
    int LongBracketLevel() const
    {
        if (Next(0) != '[')
            return -1;
        std::size_t ahead = 1;
        while (Next(ahead) == '=')
            ++ahead;
        return Next(ahead) == '[' ? static_cast<int>(ahead - 1) : -1;
    }

    bool AtClosingBracket(int level) const
    {
        if (Next(0) != ']')
            return false;
        for (int i = 1; i <= level; ++i)
            if (Next(i) != '=')
                return false;
        return Next(level + 1) == ']';
    }

    /// A long string or comment: no escapes inside. Lua 5.1 lets "[[" nest in a level-0 one.
    void CopyLongBracket(int level)
    {
        Copy(level + 2);
        int depth = 1;
        while (at_ < in_.size()) {
            if (AtClosingBracket(level)) {
                Copy(level + 2);
                if (--depth == 0)
                    return;
            } else if (level == 0 && Next(0) == '[' && Next(1) == '[') {
                Copy(2);
                ++depth;
            } else {
                Copy(1);
            }
        }
    }

    void CopyLineComment()
    {
        while (at_ < in_.size() && in_[at_] != '\n')
            Copy(1);
    }

    /// One Shift-JIS character of a quoted string, its 0x5C second byte escaped.
    void CopyCharacter()
    {
        const auto lead = static_cast<unsigned char>(in_[at_]);
        Copy(1);
        if (platform::IsCp932LeadByte(lead) && at_ < in_.size()) {
            if (in_[at_] == kBackslash) {
                out_.append(kEscapedBackslash);
                ++at_;
            } else {
                Copy(1);
            }
        }
    }

    void CopyQuotedString(char quote)
    {
        Copy(1);
        while (at_ < in_.size()) {
            const char c = in_[at_];
            if (c == quote) {
                Copy(1);
                return;
            }
            if (c == '\n')
                return; // Lua reports the unfinished string; nothing of ours to protect
            if (c == kBackslash) {
                Copy(1); // the escape's own backslash; the character it escapes follows
                if (at_ < in_.size())
                    CopyCharacter();
                continue;
            }
            CopyCharacter();
        }
    }

    std::string_view in_;
    std::size_t at_ = 0;
    std::string out_;
};

} // namespace

std::string ConvertLuaSource(std::string_view utf8)
{
    constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
    if (utf8.substr(0, kByteOrderMark.size()) == kByteOrderMark)
        utf8.remove_prefix(kByteOrderMark.size());
    return Protector(kfapack::Utf8ToShiftJis(utf8)).Run();
}

} // namespace scriptpack
