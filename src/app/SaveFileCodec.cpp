/*
 * Converts a save payload to its file form and back. Encoding keys the payload, compresses it,
 * then writes the masked header and a pair of words for each compressed byte; decoding undoes
 * these steps in reverse order and stops at the first check that fails. Both directions share the
 * header offsets and masks below, so changing one of them makes existing files unreadable.
 */
#include "app/SaveFileCodec.h"

#include <zlib.h>

#include <array>
#include <cstring>

namespace {

constexpr std::array<std::uint8_t, 4> kMagic = {'M', 'V', '4', ' '};
constexpr std::size_t kVersionOffset = 4;
constexpr std::size_t kKeyOffset = 8;
constexpr std::uint8_t kHeaderMask = 0x9B;
// 255 * kWordMultiplier is exactly 0xFFFF, so every second word divides back to one byte.
constexpr std::uint32_t kWordMultiplier = 257;
// Example: byte 0x41 becomes the word 0x4141, and its masked partner is 0x1D7B. The masked word
// comes first, so the file holds 7B 1D 41 41.
constexpr std::uint16_t kWordMask = 0x5C3A;
constexpr std::size_t kZlibStep = 1024;

// XOR is its own inverse, so the same call keys and restores.
void KeyBytes(std::span<std::uint8_t> bytes, std::uint8_t key)
{
    for (auto& byte : bytes)
        byte ^= key;
}

void AppendWord(std::vector<std::uint8_t>& out, std::uint16_t word)
{
    out.push_back(static_cast<std::uint8_t>(word & 0xFF));
    out.push_back(static_cast<std::uint8_t>(word >> 8));
}

std::uint16_t WordAt(const std::uint8_t* bytes)
{
    return static_cast<std::uint16_t>(bytes[0] | bytes[1] << 8);
}

// Version and words are stored low byte first whatever the host's byte order. Header bytes 9 to 19
// are zero before masking.
void AppendHeader(std::vector<std::uint8_t>& file, std::uint8_t key, std::uint32_t version)
{
    std::array<std::uint8_t, SaveFileCodec::kHeaderSize> header{};
    std::memcpy(header.data(), kMagic.data(), kMagic.size());
    for (std::size_t i = 0; i < 4; ++i)
        header[kVersionOffset + i] = static_cast<std::uint8_t>(version >> (8 * i));
    header[kKeyOffset] = key;
    for (auto byte : header)
        file.push_back(byte ^ kHeaderMask);
}

bool Compress(std::span<const std::uint8_t> payload, std::vector<std::uint8_t>& compressed)
{
    z_stream stream{};
    if (deflateInit(&stream, Z_DEFAULT_COMPRESSION) != Z_OK)
        return false;
    stream.next_in = const_cast<Bytef*>(payload.data());
    stream.avail_in = static_cast<uInt>(payload.size());
    std::uint8_t step[kZlibStep];
    int result;
    // With Z_FINISH, Z_OK means the step buffer filled up before the stream was finished, so the
    // loop drains it and calls again.
    do {
        stream.next_out = step;
        stream.avail_out = kZlibStep;
        result = deflate(&stream, Z_FINISH);
        compressed.insert(compressed.end(), step, step + (kZlibStep - stream.avail_out));
    } while (result == Z_OK);
    // The End call comes first in the condition so that zlib's state is freed even when
    // compression failed.
    return deflateEnd(&stream) == Z_OK && result == Z_STREAM_END;
}

bool Inflate(std::span<const std::uint8_t> compressed, std::vector<std::uint8_t>& payload)
{
    z_stream stream{};
    if (inflateInit(&stream) != Z_OK)
        return false;
    stream.next_in = const_cast<Bytef*>(compressed.data());
    stream.avail_in = static_cast<uInt>(compressed.size());
    std::uint8_t step[kZlibStep];
    bool complete = false;
    for (;;) {
        stream.next_out = step;
        stream.avail_out = kZlibStep;
        const int result = inflate(&stream, Z_NO_FLUSH);
        const std::size_t produced = kZlibStep - stream.avail_out;
        // Checked before appending, so the payload never grows past the limit; reaching it exactly
        // is allowed.
        if (payload.size() + produced > SaveFileCodec::kMaxPayloadBytes)
            break;
        payload.insert(payload.end(), step, step + produced);
        if (result == Z_STREAM_END) {
            complete = true;
            break;
        }
        // Z_BUF_ERROR here means the input ended before the stream did.
        if (result != Z_OK || (stream.avail_in == 0 && stream.avail_out != 0))
            break;
    }
    return inflateEnd(&stream) == Z_OK && complete;
}

} // namespace

bool SaveFileCodec::Encode(std::vector<std::uint8_t>& payload, std::uint8_t key,
                           std::uint32_t version, std::vector<std::uint8_t>& file)
{
    // The caller's payload stays keyed afterwards, even on failure; encoding it again with the
    // same key would store it unkeyed.
    KeyBytes(payload, key);
    std::vector<std::uint8_t> compressed;
    compressed.reserve(payload.size() / 2 + kZlibStep);
    if (!Compress(payload, compressed))
        return false;

    file.clear();
    file.reserve(kHeaderSize + kBytesPerCompressedByte * compressed.size());
    AppendHeader(file, key, version);
    for (std::uint8_t byte : compressed) {
        const auto scrambled = static_cast<std::uint16_t>(byte * kWordMultiplier);
        AppendWord(file, scrambled ^ kWordMask);
        AppendWord(file, scrambled);
    }
    return true;
}

bool SaveFileCodec::Decode(std::span<const std::uint8_t> file,
                           std::vector<std::uint8_t>& payload, std::uint32_t& version)
{
    if (file.size() < kHeaderSize || file.size() > kMaxFileBytes)
        return false;
    std::array<std::uint8_t, kHeaderSize> header;
    for (std::size_t i = 0; i < kHeaderSize; ++i)
        header[i] = file[i] ^ kHeaderMask;
    if (std::memcmp(header.data(), kMagic.data(), kMagic.size()) != 0)
        return false;
    std::uint32_t fileVersion = 0;
    for (std::size_t i = 0; i < 4; ++i)
        fileVersion |= std::uint32_t{header[kVersionOffset + i]} << (8 * i);
    const std::uint8_t key = header[kKeyOffset];

    const auto body = file.subspan(kHeaderSize);
    std::vector<std::uint8_t> compressed;
    compressed.reserve(body.size() / kBytesPerCompressedByte);
    for (std::size_t at = 0; at + kBytesPerCompressedByte <= body.size();
         at += kBytesPerCompressedByte) {
        const std::uint16_t masked = WordAt(&body[at]);
        const std::uint16_t scrambled = WordAt(&body[at + 2]);
        // The two words must differ by exactly the mask, which catches damage to either one before
        // inflating.
        if (scrambled != (masked ^ kWordMask))
            return false;
        compressed.push_back(static_cast<std::uint8_t>(scrambled / kWordMultiplier));
    }

    // Inflate appends and counts what is already there towards the limit.
    payload.clear();
    if (!Inflate(compressed, payload))
        return false;
    // The key was applied before compression, so it comes off only after inflating. The version is
    // handed out on success alone, whereas a failed inflate has already replaced the payload.
    KeyBytes(payload, key);
    version = fileVersion;
    return true;
}
