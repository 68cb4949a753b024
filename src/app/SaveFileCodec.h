#pragma once
// The on-disk form of a save: a 20-byte masked header ("MV4 ", format version, payload key)
// followed by the zlib stream of the keyed payload, each compressed byte stored as a
// checked pair of 16-bit words. The masking only keeps the file from being read at a glance;
// it is no protection against tampering.

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

class SaveFileCodec
{
public:
    static constexpr std::uint32_t kCurrentVersion = 0x00010009;
    static constexpr std::size_t kHeaderSize = 20;
    static constexpr std::size_t kBytesPerCompressedByte = 4;
    /// No game record comes near this; a file that inflates beyond it is refused.
    static constexpr std::size_t kMaxPayloadBytes = 16u << 20;
    /// A file larger than the body of the largest payload could be.
    static constexpr std::size_t kMaxFileBytes = kHeaderSize + 5 * kMaxPayloadBytes;

    /// Builds the whole file for the payload. The payload is keyed in place (every byte XOR
    /// key). False when compression fails; `file` is then unspecified.
    static bool Encode(std::vector<std::uint8_t>& payload, std::uint8_t key,
                       std::uint32_t version, std::vector<std::uint8_t>& file);

    /// Decodes a whole file into the payload and the header's version. False for a header
    /// shorter than 20 bytes, a wrong magic, a word pair that does not match, a damaged or
    /// truncated compressed stream, or a payload above kMaxPayloadBytes. Trailing bytes that
    /// do not fill a word pair are ignored.
    static bool Decode(std::span<const std::uint8_t> file, std::vector<std::uint8_t>& payload,
                       std::uint32_t& version);
};
