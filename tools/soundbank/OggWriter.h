#pragma once
// Collects the pages of one Ogg logical stream into a byte vector.

#include <ogg/ogg.h>

#include <cstdint>
#include <vector>

namespace soundbank {

class OggWriter {
public:
    explicit OggWriter(int serial) { ogg_stream_init(&stream_, serial); }
    ~OggWriter() { ogg_stream_clear(&stream_); }
    OggWriter(const OggWriter&) = delete;
    OggWriter& operator=(const OggWriter&) = delete;

    void Add(ogg_packet& packet) { ogg_stream_packetin(&stream_, &packet); }
    /// Writes out the full pages; with force, also the last partial one.
    void Pages(bool force)
    {
        ogg_page page;
        while (force ? ogg_stream_flush(&stream_, &page) : ogg_stream_pageout(&stream_, &page)) {
            bytes_.insert(bytes_.end(), page.header, page.header + page.header_len);
            bytes_.insert(bytes_.end(), page.body, page.body + page.body_len);
        }
    }
    std::vector<std::uint8_t> Take() { return std::move(bytes_); }

private:
    ogg_stream_state stream_;
    std::vector<std::uint8_t> bytes_;
};

} // namespace soundbank
