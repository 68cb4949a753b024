// Decodes any bytes as a JPEG through libjpeg-turbo, as a texture would be loaded.
// Nothing may crash, leak, read out of bounds or allocate past the picture limits.

#include "PictureFuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    return FuzzPictureFormat(data, size, {0xFF, 0xD8, 0xFF});
}
