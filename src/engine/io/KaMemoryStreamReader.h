#pragma once
// Reads a block of memory that someone else owns through the engine's reader interface.

#include "engine/io/IKavraStreamReader.h"

#include <cstdint>

namespace Kavra {

/// The block must stay alive while the reader is open.
class KaMemoryStreamReader : public IO::StreamIO::IKavraStreamReader {
public:
    KaMemoryStreamReader() = default;
    KaMemoryStreamReader(const void* data, std::uint32_t size);

    /// Always false: memory has no name to open.
    bool Open(const std::string& name) override;
    /// Reads the block from its first byte; true.
    bool OpenMemory(const void* data, std::uint32_t size);
    void Close() override;
    bool IsOpen() const override;
    std::string GetName() const override;
    std::uint32_t GetSize() const override;

    /// False for a count of 0 or when fewer bytes remain.
    bool ReadVector(std::vector<std::uint8_t>& bytes, std::uint32_t count,
                    std::uint32_t* read) override;
    /// Never reads short: false (nothing copied, position kept) when fewer than count bytes remain.
    bool Read(void* buffer, std::uint32_t count, std::uint32_t* read) override;
    /// False when the position is beyond the size; the size itself is allowed.
    bool Seek(std::uint32_t position) override;
    bool Tell(std::uint32_t* position) override;
    bool SeekRelative(std::int32_t distance) override;
    bool SeekBegin() override;
    bool SeekEnd() override;
    bool IsEOF() override;

    const std::uint8_t* GetData() const { return data_; }
    const std::uint8_t* GetCurrent() const { return data_ + position_; }
    std::uint32_t GetPosition() const { return position_; }

private:
    const std::uint8_t* data_ = nullptr;
    std::uint32_t size_ = 0;
    std::uint32_t position_ = 0;
};

} // namespace Kavra
