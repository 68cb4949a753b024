/*
 * Converts a whole UTF-8 string in one iconv call, opening and closing a converter each time.
 */
#include "kfapack/ShiftJis.h"

#include <iconv.h>

#include <cerrno>
#include <stdexcept>

namespace kfapack {

std::string Utf8ToShiftJis(std::string_view utf8)
{
    iconv_t converter = ::iconv_open("CP932", "UTF-8");
    if (converter == reinterpret_cast<iconv_t>(-1))
        throw std::runtime_error("iconv has no CP932 converter");
    std::string out(utf8.size() + 4, '\0'); // Shift-JIS never takes more bytes than UTF-8
    // iconv asks for a non-const pointer but only moves it along and does not write to the text.
    char* in = const_cast<char*>(utf8.data());
    std::size_t inLeft = utf8.size();
    char* put = out.data();
    std::size_t outLeft = out.size();
    const std::size_t result = ::iconv(converter, &in, &inLeft, &put, &outLeft);
    ::iconv_close(converter);
    // On failure the input stops at the offending character, so the bytes consumed give its
    // offset.
    if (result == static_cast<std::size_t>(-1))
        throw std::runtime_error("text has no Shift-JIS form at byte " +
                                 std::to_string(utf8.size() - inLeft));
    out.resize(out.size() - outLeft);
    return out;
}

} // namespace kfapack
