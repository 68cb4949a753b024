/*
 * Decodes the whole text once in the constructor and then reads single entries from the kept bytes
 * on request.
 */
#include "dungeon/FixedLayoutEntries.h"

#include "engine/file_archiver/Base64Decode.h"
#include "platform/ByteReader.h"

FixedLayoutEntries::FixedLayoutEntries(std::string_view text) : bytes_(Kavra::FileArchiver::Base64Decode(text)) {}

FixedLayoutEntries::Entry FixedLayoutEntries::At(std::size_t index) const
{
    // Forty decoded bytes make two whole entries, so index 2 already gives the empty default.
    if (index >= Count())
        return {};
    // The reader moves on with each read, so the calls must follow the stored field order, the
    // unused word included.
    platform::ByteReader reader(bytes_.data() + index * kEntryBytes, kEntryBytes);
    Entry entry;
    entry.used = reader.I32() != 0;
    reader.I32(); // not read by the layout
    entry.column = reader.I32();
    entry.row = reader.I32();
    return entry;
}
