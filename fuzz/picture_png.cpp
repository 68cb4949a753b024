// Decodes any bytes as a PNG through libpng, as a texture would be loaded.
// Nothing may crash, leak, read out of bounds or allocate past the picture limits.

#include "PictureFuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    return FuzzPictureFormat(data, size, {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'});
}
