// Decodes any bytes as a TGA through our reader, as a texture would be loaded.
// Nothing may crash, leak, read out of bounds or allocate past the picture limits.

#include "PictureFuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // TGA has no magic: a first byte (the length of the picture's name) that starts another
    // format's magic becomes 0, so the input reaches the TGA reader.
    const std::uint8_t first = size ? data[0] : 0;
    const bool otherMagic = first == 0x89 || first == 0xFF || first == 'B' || first == 'D';
    return FuzzPictureFormat(data, size, {otherMagic ? std::uint8_t(0) : first});
}
