#pragma once
// A bounded little-endian reader over bytes in memory. Every file format the program reads
// (archives, sounds, pictures, fonts, saves, floors, items) walks its bytes through one of
// these: a read past the end never touches memory outside the span; it fails, leaves the
// reader failed, and every later read fails too, so a decoder checks once at the end.

#include <cstddef>
#include <cstdint>
#include <bit>
#include <cstring>
#include <type_traits>
#include <utility>

namespace platform {

class ByteReader {
public:
    ByteReader() = default;
    ByteReader(const void* data, std::size_t size)
        : data_(static_cast<const std::uint8_t*>(data)), size_(data ? size : 0) {}

    /// The whole span's length in bytes.
    std::size_t Size() const { return size_; }
    /// The position from the start of the span.
    std::size_t Position() const { return position_; }
    /// Bytes left after the position (0 once failed).
    std::size_t Remaining() const { return failed_ ? 0 : size_ - position_; }
    /// False once any read, skip or seek asked for bytes the span does not hold.
    bool Ok() const { return !failed_; }
    /// The bytes at the position, or null once failed.
    const std::uint8_t* Current() const { return failed_ || !data_ ? nullptr : data_ + position_; }

    /// True when count more bytes are present; marks the reader failed otherwise.
    bool Has(std::size_t count)
    {
        if (failed_ || count > size_ - position_) {
            failed_ = true;
            return false;
        }
        return true;
    }

    /// A little-endian integer or float of type T; 0 when the bytes are not there.
    template <typename T>
    T Read()
    {
        static_assert(std::is_arithmetic_v<T>, "ByteReader reads numbers");
        if (!Has(sizeof(T))) return T{};
        std::uint8_t bytes[sizeof(T)];
        for (std::size_t i = 0; i < sizeof(T); ++i) bytes[i] = data_[position_ + i];
        if constexpr (std::endian::native == std::endian::big) {
            for (std::size_t i = 0; i < sizeof(T) / 2; ++i) std::swap(bytes[i], bytes[sizeof(T) - 1 - i]);
        }
        T value;
        std::memcpy(&value, bytes, sizeof(T));
        position_ += sizeof(T);
        return value;
    }

    std::uint8_t U8() { return Read<std::uint8_t>(); }
    std::uint16_t U16() { return Read<std::uint16_t>(); }
    std::uint32_t U32() { return Read<std::uint32_t>(); }
    std::uint64_t U64() { return Read<std::uint64_t>(); }
    std::int16_t I16() { return Read<std::int16_t>(); }
    std::int32_t I32() { return Read<std::int32_t>(); }
    float F32() { return Read<float>(); }

    /// Copies count bytes into out; false (out untouched) when they are not there.
    bool Bytes(void* out, std::size_t count)
    {
        if (!Has(count)) return false;
        if (count) std::memcpy(out, data_ + position_, count);
        position_ += count;
        return true;
    }

    /// Moves past count bytes; false when they are not there.
    bool Skip(std::size_t count)
    {
        if (!Has(count)) return false;
        position_ += count;
        return true;
    }

    /// Moves to an absolute position inside the span (the end itself is allowed).
    bool Seek(std::size_t position)
    {
        if (failed_ || position > size_) {
            failed_ = true;
            return false;
        }
        position_ = position;
        return true;
    }

    /// A reader over the next count bytes, the position moved past them; a failed reader
    /// when they are not there.
    ByteReader Sub(std::size_t count)
    {
        if (!Has(count)) {
            ByteReader failed;
            failed.failed_ = true;
            return failed;
        }
        ByteReader sub(data_ + position_, count);
        position_ += count;
        return sub;
    }

private:
    const std::uint8_t* data_ = nullptr;
    std::size_t size_ = 0;
    std::size_t position_ = 0;
    bool failed_ = false;
};

} // namespace platform
