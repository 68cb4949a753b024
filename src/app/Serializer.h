#pragma once
// The little-endian byte writer of the game record, and the save file it becomes.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class SaveFileWriter;

class Serializer
{
public:
    /// Draws the random numbers whose low byte keys the payload of one save.
    using KeySource = std::function<std::uint32_t()>;

    /// An empty writer with 1 MiB reserved; without a key source a private generator keys saves.
    explicit Serializer(KeySource keySource = {});
    virtual ~Serializer() = default;

    /// Empties the buffer and reserves 1 MiB again.
    virtual void Reset();

    void WriteByte(std::uint8_t value);
    void WriteShort(std::uint16_t value);
    void WriteDword(std::uint32_t value);
    /// Eight bytes: a double as it lies in memory.
    void WritePoint(double value);
    /// Eight bytes: a grid point, x then y.
    void WritePoint(std::int32_t x, std::int32_t y);
    void WriteShortArray(const std::int16_t* values, std::size_t count);
    void WriteByteArray(const void* bytes, std::size_t count);
    void WriteIntArray(const std::int32_t* values, std::size_t count);

    /// Writes the save file: the payload (Bytes, keyed in place) in its container, through
    /// "temp.sav" beside the target, renamed over the target once complete. False when the
    /// file cannot be written or compression fails; the target then keeps its previous content.
    bool WriteFile(const std::string& fileName);
    /// The same through the given file writer.
    bool WriteFile(const std::string& fileName, SaveFileWriter& writer);

    /// Stores another format version in the header. Only tests write older formats.
    void OverrideVersionForTesting(std::uint32_t version) { version_ = version; }

    std::vector<std::uint8_t> Bytes;

private:
    template <class T> void Append(const T& value);

    KeySource keySource_;
    std::uint32_t version_;
};
