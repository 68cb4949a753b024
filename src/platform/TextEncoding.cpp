#include "platform/TextEncoding.h"

#include <cerrno>
#include <iconv.h>
#include <utility>

namespace platform {

namespace {

std::string Convert(std::string_view text, const char* to, const char* from)
{
    iconv_t converter = iconv_open(to, from);
    if (converter == reinterpret_cast<iconv_t>(-1))
        return std::string(text);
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
    iconv_close(converter);
    return out;
}

} // namespace

std::string Cp932ToUtf8(std::string_view text) { return Convert(text, "UTF-8", "CP932"); }

std::string Utf8ToCp932(std::string_view text) { return Convert(text, "CP932", "UTF-8"); }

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
    iconv_t converter = iconv_open("CP932", "WCHAR_T");
    if (converter == reinterpret_cast<iconv_t>(-1))
        return false;
    std::string result(text.size() * 2 + 4, '\0');
    char* in = reinterpret_cast<char*>(const_cast<wchar_t*>(text.data()));
    std::size_t inLeft = text.size() * sizeof(wchar_t);
    char* cursor = result.data();
    std::size_t outLeft = result.size();
    const bool converted = iconv(converter, &in, &inLeft, &cursor, &outLeft) != static_cast<std::size_t>(-1) &&
                           iconv(converter, nullptr, nullptr, &cursor, &outLeft) != static_cast<std::size_t>(-1);
    iconv_close(converter);
    if (!converted)
        return false;
    result.resize(static_cast<std::size_t>(cursor - result.data()));
    out = std::move(result);
    return true;
}

} // namespace platform
