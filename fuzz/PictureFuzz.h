#pragma once
// What every picture fuzz target does: the input, its first bytes made the magic of the
// target's format so that mutations stay inside that format's reader, through the decoding
// entry point the texture loader uses.

#include "platform/picture/PictureCodec.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <vector>

inline int FuzzPictureFormat(const std::uint8_t* data, std::size_t size, std::initializer_list<std::uint8_t> magic)
{
    std::vector<std::uint8_t> file(data, data + size);
    std::copy_n(magic.begin(), std::min(magic.size(), file.size()), file.begin());
    platform::picture::DecodePicture(file.data(), file.size());
    return 0;
}
