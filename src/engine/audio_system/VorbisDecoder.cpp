/*
 * Decodes Ogg Vorbis into 16-bit PCM by letting vorbisfile pull its bytes from the engine's stream
 * reader through four callbacks. Open fills the format, length and loop points and sets reader_
 * last, so a non-null reader_ means "open" to the other methods. Read and Seek share endOfData_,
 * failed_ and nextSample_: a successful seek clears the end and recounts the position, while a
 * failure sticks until Close and a new Open.
 */
#include "engine/audio_system/VorbisDecoder.h"

#include <cstdio>
#include <cstring>

namespace Kavra::AudioSystem {

namespace {

using IO::StreamIO::IKavraStreamReader;

constexpr int kReadStep = 4096;
constexpr int kMaxCommentBytes = 255;
constexpr int kLittleEndian = 0, kWordBytes = 2, kSigned = 1;

// Follows fread's contract: the result counts whole elements, not bytes. The request is cut to
// what the stream still holds, so with 10 bytes left and elements of 4 it reads 8 bytes and
// returns 2. A read shorter than that counts as nothing read.
size_t ReadCallback(void* out, size_t size, size_t count, void* source)
{
    auto* reader = static_cast<IKavraStreamReader*>(source);
    std::uint32_t position = 0;
    // A position past the end must be refused here, or the unsigned subtraction below would wrap
    // to a huge remainder.
    if (size == 0 || !reader->Tell(&position) || position > reader->GetSize())
        return 0;
    const size_t elements = std::min<size_t>(count, (reader->GetSize() - position) / size);
    if (elements == 0)
        return 0;
    std::uint32_t got = 0;
    const auto bytes = std::uint32_t(elements * size);
    return reader->Read(out, bytes, &got) && got == bytes ? elements : 0;
}

int SeekCallback(void* source, ogg_int64_t offset, int whence)
{
    auto* reader = static_cast<IKavraStreamReader*>(source);
    std::uint32_t position = 0;
    ogg_int64_t target = offset;
    if (whence == SEEK_CUR) {
        if (!reader->Tell(&position))
            return -1;
        target += position;
    } else if (whence == SEEK_END) {
        target += reader->GetSize();
    } else if (whence != SEEK_SET) {
        return -1;
    }
    // The reader's positions have 32 bits; without this check the cast below would cut a larger or
    // negative target down to some unrelated position.
    if (target < 0 || target > ogg_int64_t(UINT32_MAX))
        return -1;
    return reader->Seek(std::uint32_t(target)) ? 0 : -1;
}

int CloseCallback(void*)
{
    return 0; // the reader belongs to the source
}

long TellCallback(void* source)
{
    std::uint32_t position = 0;
    return static_cast<IKavraStreamReader*>(source)->Tell(&position) ? long(position) : -1;
}

const ov_callbacks kCallbacks = {ReadCallback, SeekCallback, CloseCallback, TellCallback};

} // namespace

bool VorbisDecoder::Open(IO::StreamIO::IKavraStreamReader* reader)
{
    if (reader_ != nullptr || reader == nullptr)
        return false;
    if (ov_open_callbacks(reader, &file_, nullptr, 0, kCallbacks) != 0) {
        file_ = OggVorbis_File{};
        return false;
    }
    const vorbis_info* info = ov_info(&file_, -1);
    if (info == nullptr || info->channels < 1 || info->rate < 1) {
        // The library opened the stream, so it holds memory that ov_clear must free. After the
        // failed open above it has already released its own.
        ov_clear(&file_);
        file_ = OggVorbis_File{};
        return false;
    }
    ReadLoopPoints();
    SetPcm16Format(std::uint16_t(info->channels), std::uint32_t(info->rate));
    endOfData_ = false;
    failed_ = false;
    nextSample_ = 0;
    // The whole stream's length bounds every seek; a stream that cannot tell it cannot be sought.
    const double length = ov_time_total(&file_, -1);
    length_ = length > 0.0 ? length : 0.0;
    // Set only after every check has passed: a refused stream leaves the decoder closed, and Open
    // may be tried again.
    reader_ = reader;
    return true;
}

// Looks for the two loop comments by exact, case-sensitive name and reads their values as seconds.
// "LOOP_START=12.5" has its '=' at index 10, so the name length is 10 and loopStart_ becomes 12.5.
// A missing comment, or one whose value is not a number, leaves -1.0, which XAudio2Source takes as
// no loop end and as a loop start of 0. If a name occurs twice, the later number wins.
void VorbisDecoder::ReadLoopPoints()
{
    loopStart_ = -1.0;
    loopEnd_ = -1.0;
    const vorbis_comment* comments = ov_comment(&file_, -1);
    if (comments == nullptr)
        return;
    for (int i = 0; i < comments->comments; ++i) {
        const char* text = comments->user_comments[i];
        const int length = comments->comment_lengths[i];
        const char* equals = text != nullptr ? static_cast<const char*>(std::memchr(text, '=', size_t(length))) : nullptr;
        if (length > kMaxCommentBytes || equals == nullptr)
            continue;
        const std::size_t nameLength = std::size_t(equals - text);
        double* target = nullptr;
        if (nameLength == 10 && std::memcmp(text, "LOOP_START", 10) == 0)
            target = &loopStart_;
        else if (nameLength == 8 && std::memcmp(text, "LOOP_END", 8) == 0)
            target = &loopEnd_;
        if (target != nullptr)
            std::sscanf(equals + 1, "%lf", target);
    }
}

void VorbisDecoder::Close()
{
    if (reader_ == nullptr)
        return;
    ov_clear(&file_);
    // Back to an empty state, so that the next Open starts from a zeroed structure.
    file_ = OggVorbis_File{};
    reader_ = nullptr;
    endOfData_ = false;
    failed_ = false;
    length_ = 0.0;
}

bool VorbisDecoder::Read(void* buffer, std::uint32_t capacity, std::uint32_t* count)
{
    if (count != nullptr)
        *count = 0;
    if (reader_ == nullptr || failed_)
        return false;
    auto* out = static_cast<char*>(buffer);
    std::uint32_t total = 0;
    // Each step may write up to 4096 bytes, so a full step must still fit. With a capacity of
    // 10000 and full steps, the loop stops after 8192 bytes because only 1808 remain.
    while (!endOfData_ && capacity - total >= std::uint32_t(kReadStep)) {
        int section = 0;
        const long got = ov_read(&file_, out + total, kReadStep, kLittleEndian, kWordBytes, kSigned, &section);
        if (got < 0) {
            // The library's state after a damaged packet cannot be trusted for more reads,
            // seeks or tells.
            failed_ = true;
            break;
        }
        if (got == 0) {
            endOfData_ = true;
            // Pages that end before the length the last page declares are a damaged stream:
            // the library's seeks into the missing part copy from what it does not hold.
            if (nextSample_ < ov_pcm_total(&file_, -1))
                failed_ = true;
            break;
        }
        total += std::uint32_t(got);
        // Bytes become samples per channel, the unit of ov_pcm_total: 4096 bytes of stereo are
        // 4096 / (2 * 2) = 1024 samples.
        nextSample_ += got / (kWordBytes * GetWaveFormat().channels);
    }
    if (count != nullptr)
        *count = total;
    // True with a count of 0 is the normal end of the data. If a failure follows 8192 good bytes,
    // this call still returns true with 8192, and the next one returns false.
    return !failed_ || total > 0;
}

double VorbisDecoder::Tell()
{
    return reader_ != nullptr && !failed_ ? ov_time_tell(&file_) : 0.0;
}

bool VorbisDecoder::Seek(double seconds)
{
    // The end itself holds no sample to seek to. Written so that a NaN target is refused too.
    if (reader_ == nullptr || failed_ || !(seconds >= 0.0 && seconds < length_))
        return false;
    if (ov_time_seek(&file_, seconds) != 0) {
        failed_ = true;
        return false;
    }
    // Taken from the library because the count of decoded samples no longer fits after a jump;
    // Read compares it with the total length to recognise a stream that ends early.
    nextSample_ = ov_pcm_tell(&file_);
    endOfData_ = false;
    return true;
}

} // namespace Kavra::AudioSystem
