#include "platform/TextEncoding.h"

#include <cerrno>
#include <iconv.h>
#include <utility>

namespace platform {

namespace {

// Opening a converter loads its conversion module and closing it unloads the module again:
// a font converts its thousands of characters one by one, so each thread keeps its
// converters open and only resets their shift state before a conversion.
class OpenConverter {
public:
    OpenConverter(const char* to, const char* from) : handle_(iconv_open(to, from)) {}
    ~OpenConverter()
    {
        if (IsOpen())
            iconv_close(handle_);
    }
    OpenConverter(const OpenConverter&) = delete;
    OpenConverter& operator=(const OpenConverter&) = delete;

    bool IsOpen() const { return handle_ != reinterpret_cast<iconv_t>(-1); }
    /// The converter in its initial state.
    iconv_t Fresh()
    {
        iconv(handle_, nullptr, nullptr, nullptr, nullptr);
        return handle_;
    }

private:
    iconv_t handle_;
};

std::string Convert(std::string_view text, OpenConverter& cached)
{
    if (!cached.IsOpen())
        return std::string(text);
    iconv_t converter = cached.Fresh();
    std::string out;
    char buffer[256];
    char* in = const_cast<char*>(text.data());
    std::size_t inLeft = text.size();
    while (inLeft > 0) {
        char* cursor = buffer;
        std::size_t outLeft = sizeof buffer;
        const std::size_t result = iconv(converter, &in, &inLeft, &cursor, &outLeft);
        out.append(buffer, cursor);
        if (result == static_cast<std::size_t>(-1) && errno != E2BIG) {
            // An invalid or cut-off sequence: mark it and go on after its first byte.
            out.push_back('?');
            ++in;
            --inLeft;
        }
    }
    char* cursor = buffer;
    std::size_t outLeft = sizeof buffer;
    iconv(converter, nullptr, nullptr, &cursor, &outLeft);
    out.append(buffer, cursor);
    return out;
}

} // namespace

std::string Cp932ToUtf8(std::string_view text)
{
    thread_local OpenConverter converter("UTF-8", "CP932");
    return Convert(text, converter);
}

std::string Utf8ToCp932(std::string_view text)
{
    thread_local OpenConverter converter("CP932", "UTF-8");
    return Convert(text, converter);
}

bool IsCp932LeadByte(unsigned char byte)
{
    return (byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xFC);
}

bool IsValidCp932(std::string_view text)
{
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        if (byte < 0x80 || (byte >= 0xA1 && byte <= 0xDF))
            continue; // ASCII and the half-width kana stand alone
        if (!IsCp932LeadByte(byte) || i + 1 == text.size())
            return false;
        const auto trail = static_cast<unsigned char>(text[++i]);
        if (trail < 0x40 || trail == 0x7F || trail > 0xFC)
            return false;
    }
    return true;
}

} // namespace platform

namespace platform {

bool WideToCp932(std::wstring_view text, std::string& out)
{
    thread_local OpenConverter cached("CP932", "WCHAR_T");
    if (!cached.IsOpen())
        return false;
    iconv_t converter = cached.Fresh();
    std::string result(text.size() * 2 + 4, '\0');
    char* in = reinterpret_cast<char*>(const_cast<wchar_t*>(text.data()));
    std::size_t inLeft = text.size() * sizeof(wchar_t);
    char* cursor = result.data();
    std::size_t outLeft = result.size();
    const bool converted = iconv(converter, &in, &inLeft, &cursor, &outLeft) != static_cast<std::size_t>(-1) &&
                           iconv(converter, nullptr, nullptr, &cursor, &outLeft) != static_cast<std::size_t>(-1);
    if (!converted)
        return false;
    result.resize(static_cast<std::size_t>(cursor - result.data()));
    out = std::move(result);
    return true;
}

} // namespace platform
