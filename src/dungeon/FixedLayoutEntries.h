#pragma once
// The grid entries of a fixed floor layout: a base64 text decoding to one 16-byte entry per
// cell in grid order (used flag, an unread word, palette column, palette row; little-endian).
// Entries past the end of a short text read as empty.

#include <cstdint>
#include <string>
#include <string_view>

class FixedLayoutEntries {
public:
    struct Entry {
        bool used = false;
        std::int32_t column = 0, row = 0;
    };
    static constexpr std::size_t kEntryBytes = 16;

    /// Decodes the text; an undecodable or empty text gives no entries.
    explicit FixedLayoutEntries(std::string_view text);

    /// The entry of a cell in grid order; empty past the decoded entries.
    Entry At(std::size_t index) const;
    /// How many whole entries the text holds.
    std::size_t Count() const { return bytes_.size() / kEntryBytes; }

private:
    std::string bytes_;
};
