/*
 * Converts the text first, then writes it by length and flushes, so it appears at once.
 */
#include "platform/DebugOutput.h"

#include "platform/TextEncoding.h"

#include <cstdio>
#include <string>

namespace platform {

void DebugOutput(std::string_view text)
{
    const std::string utf8 = Cp932ToUtf8(text);
    std::fwrite(utf8.data(), 1, utf8.size(), stderr);
    std::fflush(stderr);
}

} // namespace platform
