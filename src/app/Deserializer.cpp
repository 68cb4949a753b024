/*
 * Loads a save file's decoded payload into memory and hands it out as typed values from a moving
 * position. Each primitive read builds a fresh bounded reader at that position and advances only
 * on success. The failure mark is sticky but doesn't block later reads: a four-byte read with two
 * bytes left fails, yet a two-byte read after it still succeeds. Callers can therefore read a
 * whole record and check for failure once at the end.
 */
#include "app/Deserializer.h"

#include "app/SaveFileCodec.h"
#include "engine/io/KaFileStreamIO.h"
#include "platform/ByteReader.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr std::size_t kDeserializerReservedBytes = 1 << 20;

/// The whole file, or false when it cannot be opened or read, or is larger than any save.
bool ReadWholeFile(const std::string& fileName, std::vector<std::uint8_t>& bytes)
{
    // The size limit is tested before the read, so an oversized file is refused without being
    // loaded.
    Kavra::IO::StreamIO::KaFileStreamIO file;
    if (!file.OpenReadOnly(fileName) || file.GetSize() > SaveFileCodec::kMaxFileBytes)
        return false;
    if (file.GetSize() == 0)
        return true; // an empty file fails as a short header does
    std::uint32_t read = 0;
    return file.ReadVector(bytes, 0, &read) && read == bytes.size();
}

} // namespace

Deserializer::Deserializer()
{
    Bytes.reserve(kDeserializerReservedBytes);
}

void Deserializer::Clear()
{
    Bytes.clear();
    Bytes.reserve(kDeserializerReservedBytes);
    Position = 0;
    Version = 0;
    failed_ = false;
}

bool Deserializer::ReadFile(const std::string& fileName)
{
    Clear();
    std::vector<std::uint8_t> file;
    return ReadWholeFile(fileName, file) && ReadFileBytes(file);
}

// The payload is cleared before decoding, so the span must not view this reader's own Bytes.
bool Deserializer::ReadFileBytes(std::span<const std::uint8_t> file)
{
    Clear();
    if (SaveFileCodec::Decode(file, Bytes, Version))
        return true;
    // Drops whatever a failed decode left behind. This also resets the failure mark, so only the
    // return value reports a bad load.
    Clear();
    return false;
}

std::size_t Deserializer::Remaining() const
{
    return ReaderAtPosition().Remaining();
}

platform::ByteReader Deserializer::ReaderAtPosition() const
{
    platform::ByteReader reader(Bytes.data(), Bytes.size());
    if (Position < 0)
        reader.Seek(Bytes.size() + 1); // fails the reader: no byte lies before the payload
    else
        reader.Seek(static_cast<std::size_t>(Position));
    return reader;
}

void Deserializer::ReadByteArray(void* bytes, std::size_t count)
{
    platform::ByteReader reader = ReaderAtPosition();
    if (!reader.Bytes(bytes, count)) {
        failed_ = true;
        // Zeroing the whole destination keeps callers from using uninitialised memory after a
        // short read.
        std::memset(bytes, 0, count);
        return;
    }
    Position += static_cast<std::int32_t>(count);
}

std::uint32_t Deserializer::ReadCount(std::size_t entryBytes)
{
    const std::uint32_t count = ReadDword();
    // Dividing avoids overflow: with 10 bytes left and 4-byte entries, 10 / 4 = 2, so a count of 3
    // is refused. Position stays after the count itself, and an entry size of 0 skips the test.
    if (entryBytes != 0 && count > Remaining() / entryBytes) {
        failed_ = true;
        return 0;
    }
    return count;
}

void Deserializer::Skip(std::size_t count)
{
    if (count > Remaining()) {
        failed_ = true;
        return;
    }
    Position += static_cast<std::int32_t>(count);
}

template <class T> T Deserializer::Take()
{
    platform::ByteReader reader = ReaderAtPosition();
    const T value = reader.Read<T>();
    if (!reader.Ok()) {
        failed_ = true;
        return T{};
    }
    Position += static_cast<std::int32_t>(sizeof(T));
    return value;
}

std::uint8_t Deserializer::ReadByte() { return Take<std::uint8_t>(); }
std::int16_t Deserializer::ReadShort() { return Take<std::int16_t>(); }
std::int32_t Deserializer::ReadInt() { return Take<std::int32_t>(); }
std::uint32_t Deserializer::ReadDword() { return Take<std::uint32_t>(); }
double Deserializer::ReadPoint() { return Take<double>(); }

void Deserializer::ReadPoint(std::int32_t& x, std::int32_t& y)
{
    // Two separate reads, so with only four bytes left x is read, y becomes 0 and the reader is
    // failed.
    x = ReadInt();
    y = ReadInt();
}

template <class T> void Deserializer::TakeArray(T* values, std::size_t count)
{
    // Checked before multiplying, so a huge count read from a file cannot wrap around.
    platform::ByteReader reader = ReaderAtPosition();
    // All or nothing: three shorts with five bytes left give 5 / 2 = 2, so all three become zero
    // and Position stays put.
    if (count > reader.Remaining() / sizeof(T)) {
        failed_ = true;
        std::fill_n(values, count, T{});
        return;
    }
    for (std::size_t i = 0; i < count; ++i)
        values[i] = reader.Read<T>();
    Position += static_cast<std::int32_t>(count * sizeof(T));
}

void Deserializer::ReadShortArray(std::int16_t* values, std::size_t count)
{
    TakeArray(values, count);
}

void Deserializer::ReadIntArray(std::int32_t* values, std::size_t count)
{
    TakeArray(values, count);
}
