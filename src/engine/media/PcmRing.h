#pragma once
// The PCM ring between a movie's audio-decoding thread (the only writer of the write index)
// and its audio output thread (the only reader of the read index): four chunks of 1024
// 16-bit samples, at most three waiting.

#include <array>
#include <atomic>
#include <cstdint>

namespace Kavra::Media {

class PcmRing {
public:
    static constexpr std::uint32_t kChunkCount = 4;
    static constexpr std::uint32_t kChunkSamples = 1024;
    static constexpr std::uint32_t kChunkBytes = kChunkSamples * 2;

    struct Chunk {
        std::array<std::int16_t, kChunkSamples> samples{};
        std::uint32_t bytes = 0;
    };

    bool IsFull() const { return (write_.load() + 1) % kChunkCount == read_.load(); }
    bool IsEmpty() const { return read_.load() == write_.load(); }

    /// The chunk the writer fills next.
    Chunk& WriteChunk() { return chunks_[write_.load()]; }
    /// Publishes the filled chunk.
    void Publish() { write_.store((write_.load() + 1) % kChunkCount); }

    /// The oldest published chunk.
    const Chunk& ReadChunk() const { return chunks_[read_.load()]; }
    /// Gives the oldest chunk back to the writer.
    void Consume() { read_.store((read_.load() + 1) % kChunkCount); }

    void Clear()
    {
        read_ = 0;
        write_ = 0;
    }

private:
    std::array<Chunk, kChunkCount> chunks_{};
    std::atomic<std::uint32_t> write_{0}, read_{0};
};

} // namespace Kavra::Media
