#include "engine/audio_system/OggDecoder.h"

#include <algorithm>

namespace Kavra::AudioSystem {

namespace {
constexpr std::uint32_t kReadBytes = 4096;
}

bool OggDecoder::OpenOgg(IO::StreamIO::IKavraStreamReader* reader)
{
    stream_ = ogg_stream_state{};
    ogg_sync_init(&sync_);
    reader_ = reader;
    ogg_page page;
    if (reader == nullptr || !NextPage(page) || ogg_stream_init(&stream_, ogg_page_serialno(&page)) != 0) {
        ogg_sync_clear(&sync_);
        stream_ = ogg_stream_state{};
        reader_ = nullptr;
        return false;
    }
    TakePage(page);
    opened_ = true;
    return true;
}

void OggDecoder::CloseOgg()
{
    pageGranule_ = -1;
    packetsLeftOnPage_ = 0;
    pageEndsStream_ = false;
    if (opened_) {
        ogg_stream_clear(&stream_);
        ogg_sync_clear(&sync_);
    }
    opened_ = false;
    reader_ = nullptr;
}

bool OggDecoder::NextPage(ogg_page& page)
{
    while (ogg_sync_pageout(&sync_, &page) != 1) {
        std::uint32_t position = 0;
        if (!reader_->Tell(&position) || position >= reader_->GetSize())
            return false;
        // Readers that never read short are asked only for what is left.
        const std::uint32_t wanted = std::min(kReadBytes, reader_->GetSize() - position);
        char* buffer = ogg_sync_buffer(&sync_, long(kReadBytes));
        std::uint32_t got = 0;
        if (buffer == nullptr || !reader_->Read(buffer, wanted, &got) || got == 0)
            return false;
        ogg_sync_wrote(&sync_, long(got));
    }
    return true;
}

bool OggDecoder::NextPacket(ogg_packet& packet)
{
    for (;;) {
        const int result = ogg_stream_packetout(&stream_, &packet);
        if (result == 1) {
            if (packetsLeftOnPage_ > 0)
                --packetsLeftOnPage_;
            return true;
        }
        if (result < 0)
            continue; // a gap in the data: take the packets after it
        ogg_page page;
        if (!NextPage(page))
            return false;
        TakePage(page);
    }
}

void OggDecoder::TakePage(ogg_page& page)
{
    // Pages of other logical streams are refused and leave the last page's facts as they were.
    // A page is taken only once the packets before it are all out, so the packets that end on
    // it are the next ones.
    if (ogg_stream_pagein(&stream_, &page) != 0)
        return;
    pageGranule_ = ogg_page_granulepos(&page);
    packetsLeftOnPage_ = ogg_page_packets(&page);
    pageEndsStream_ = ogg_page_eos(&page) != 0;
}

} // namespace Kavra::AudioSystem
