/*
 * Converts text between code page 932 and UTF-8 with iconv, through a small fixed buffer that is
 * emptied into the result on each pass.
 */
#include "platform/window/Cp932Text.h"

#include <iconv.h>

#include <cerrno>

namespace platform {
namespace {

std::string Convert(std::string_view text, const char* to, const char* from)
{
    iconv_t cd = iconv_open(to, from);
    // Without a converter for the pair, the text comes back unchanged.
    if (cd == reinterpret_cast<iconv_t>(-1))
        return std::string(text);
    std::string out;
    char buffer[256];
    char* in = const_cast<char*>(text.data());
    size_t inLeft = text.size();
    while (inLeft > 0) {
        char* outPtr = buffer;
        size_t outLeft = sizeof buffer;
        size_t result = iconv(cd, &in, &inLeft, &outPtr, &outLeft);
        // Appended before the error test, since iconv may have converted good characters before it
        // stopped.
        out.append(buffer, outPtr);
        // E2BIG only means the buffer is full; the next pass resumes where the input pointer now
        // stands.
        if (result == static_cast<size_t>(-1) && errno != E2BIG) {
            // An invalid or cut-off sequence: mark it and go on after its first byte.
            out.push_back('?');
            ++in;
            --inLeft;
        }
    }
    iconv_close(cd);
    return out;
}

} // namespace

std::string Cp932ToUtf8(std::string_view text) { return Convert(text, "UTF-8", "CP932"); }

std::string Utf8ToCp932(std::string_view text) { return Convert(text, "CP932", "UTF-8"); }

} // namespace platform
