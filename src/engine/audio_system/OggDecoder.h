#pragma once
// Ogg framing for the decoders that read packets themselves: one logical stream, the one
// of the first page.

#include "engine/audio_system/DecoderBase.h"

#include <ogg/ogg.h>

namespace Kavra::AudioSystem {

class OggDecoder : public DecoderBase {
protected:
    /// Reads up to the first page and starts the stream state on its serial number; false
    /// (both states cleared) when the stream holds no page.
    bool OpenOgg(IO::StreamIO::IKavraStreamReader* reader);
    void CloseOgg();
    /// The next packet of the logical stream; false when the data has none left.
    bool NextPacket(ogg_packet& packet);
    /// The serial number of the logical stream being read.
    long StreamSerial() const { return stream_.serialno; }
    /// The granule position of the page the last packet ended on (-1 when that page gives none).
    ogg_int64_t PageGranule() const { return pageGranule_; }
    /// How many more packets end on that page after the last one taken.
    int PacketsLeftOnPage() const { return packetsLeftOnPage_; }
    /// True when that page is the last of its logical stream.
    bool PageEndsStream() const { return pageEndsStream_; }

private:
    bool NextPage(ogg_page& page);
    void TakePage(ogg_page& page);

    ogg_stream_state stream_{};
    ogg_sync_state sync_{};
    bool opened_ = false;
    ogg_int64_t pageGranule_ = -1;
    int packetsLeftOnPage_ = 0;
    bool pageEndsStream_ = false;
};

} // namespace Kavra::AudioSystem
