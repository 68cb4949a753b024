#pragma once
// The little-endian byte reader over the payload of a loaded save file.

#include "platform/ByteReader.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

class Deserializer
{
public:
    /// An empty reader with 1 MiB reserved, position and version 0.
    Deserializer();
    virtual ~Deserializer() = default;
    Deserializer(const Deserializer&) = default;
    Deserializer(Deserializer&&) noexcept = default;
    Deserializer& operator=(const Deserializer&) = default;
    Deserializer& operator=(Deserializer&&) noexcept = default;

    /// Empties the payload, reserves 1 MiB, sets position and version to 0 and clears a failure.
    void Clear();

    /// Clears the reader and decodes the save file into it. False when the file cannot be read
    /// or its container is damaged (see SaveFileCodec::Decode); the reader is then empty.
    bool ReadFile(const std::string& fileName);
    /// The same for a file already in memory.
    bool ReadFileBytes(std::span<const std::uint8_t> file);

    // Each read copies from Bytes at Position and advances it. A read past the end of the
    // payload yields zeros, leaves Position where it was and marks the reader failed.
    std::uint8_t ReadByte();
    std::int16_t ReadShort();
    std::int32_t ReadInt();
    std::uint32_t ReadDword();
    /// Eight bytes: a double.
    double ReadPoint();
    /// Eight bytes: a grid point, x then y.
    void ReadPoint(std::int32_t& x, std::int32_t& y);
    void ReadShortArray(std::int16_t* values, std::size_t count);
    void ReadByteArray(void* bytes, std::size_t count);
    void ReadIntArray(std::int32_t* values, std::size_t count);

    /// Reads a 32-bit count of entries of `entryBytes` each. A count the rest of the payload
    /// cannot hold fails the reader and reads as 0, so loops over it stay bounded.
    std::uint32_t ReadCount(std::size_t entryBytes);
    /// Moves past `count` bytes; past the end it fails as a read does.
    void Skip(std::size_t count);
    /// Fails the reader: for record readers that find a length or count the payload cannot hold.
    void MarkFailed() { failed_ = true; }
    /// True once a read went past the end of the payload; stays set until Clear.
    bool Failed() const { return failed_; }
    /// Bytes left to read after Position (0 when Position is outside the payload).
    std::size_t Remaining() const;

    std::vector<std::uint8_t> Bytes;
    std::int32_t Position = 0;
    std::uint32_t Version = 0;

private:
    /// A bounded reader over the payload placed at Position (failed when Position is outside it).
    platform::ByteReader ReaderAtPosition() const;
    template <class T> T Take();
    template <class T> void TakeArray(T* values, std::size_t count);

    bool failed_ = false;
};
