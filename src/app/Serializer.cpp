/*
 * Collects the game record as raw little-endian bytes in Bytes and turns it into a save file. The
 * typed writers all append to that one buffer, with no tags, padding or lengths, so a reader must
 * take the values back in the same order and widths. WriteFile then draws a key, has SaveFileCodec
 * build the container and leaves replacing the target to SaveFileWriter.
 */
#include "app/Serializer.h"

#include "app/SaveFileCodec.h"
#include "app/SaveFileWriter.h"

#include <bit>
#include <cstring>
#include <filesystem>
#include <random>

static_assert(std::endian::native == std::endian::little,
              "the game record stores values as they lie in memory, little-endian");

namespace {

constexpr std::size_t kSerializerReservedBytes = 1 << 20;
constexpr const char* kTempFileName = "temp.sav";

std::uint32_t PrivateKeyDraw()
{
    thread_local std::minstd_rand generator{std::random_device{}()};
    return static_cast<std::uint32_t>(generator());
}

std::string TempFileBeside(const std::string& target)
{
    // Beside the target, so that the final rename stays within one file system: "saves/a.sav"
    // gives "saves/temp.sav", a bare "a.sav" gives "temp.sav".
    return (std::filesystem::path(target).parent_path() / kTempFileName).string();
}

} // namespace

Serializer::Serializer(KeySource keySource)
    : keySource_(keySource ? std::move(keySource) : KeySource(PrivateKeyDraw)),
      version_(SaveFileCodec::kCurrentVersion)
{
    Bytes.reserve(kSerializerReservedBytes);
}

void Serializer::Reset()
{
    Bytes.clear();
    // clear keeps the capacity, so this allocates only if Bytes, which is public, was swapped or
    // moved away.
    Bytes.reserve(kSerializerReservedBytes);
}

template <class T> void Serializer::Append(const T& value)
{
    WriteByteArray(&value, sizeof value);
}

void Serializer::WriteByte(std::uint8_t value) { Bytes.push_back(value); }
void Serializer::WriteShort(std::uint16_t value) { Append(value); }
void Serializer::WriteDword(std::uint32_t value) { Append(value); }
void Serializer::WritePoint(double value) { Append(value); }

void Serializer::WritePoint(std::int32_t x, std::int32_t y)
{
    Append(x);
    Append(y);
}

void Serializer::WriteShortArray(const std::int16_t* values, std::size_t count)
{
    WriteByteArray(values, count * sizeof *values);
}

void Serializer::WriteByteArray(const void* bytes, std::size_t count)
{
    const auto* first = static_cast<const std::uint8_t*>(bytes);
    // The source must not lie inside Bytes, as growing it may move the storage being read.
    Bytes.insert(Bytes.end(), first, first + count);
}

void Serializer::WriteIntArray(const std::int32_t* values, std::size_t count)
{
    WriteByteArray(values, count * sizeof *values);
}

bool Serializer::WriteFile(const std::string& fileName)
{
    SaveFileWriter writer;
    return WriteFile(fileName, writer);
}

bool Serializer::WriteFile(const std::string& fileName, SaveFileWriter& writer)
{
    // Only the low byte counts: a draw of 0x1234 keys with 0x34.
    const auto key = static_cast<std::uint8_t>(keySource_());
    std::vector<std::uint8_t> file;
    if (!SaveFileCodec::Encode(Bytes, key, version_, file))
        return false;
    return writer.Replace(fileName, TempFileBeside(fileName), file);
}
