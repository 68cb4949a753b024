#include "spritebank/SpriteBank.h"

#include "platform/picture/PictureCodec.h"

#include <stdexcept>

namespace spritebank {
namespace {

std::vector<kfapack::PackEntry> CheckedEntries(const std::vector<Picture>& pictures)
{
    std::vector<kfapack::PackEntry> entries;
    for (const Picture& picture : pictures) {
        // A bank of unreadable pictures would only show as missing sprites in the game.
        if (!platform::picture::DecodePicture(picture.file.data(), picture.file.size()))
            throw std::runtime_error("'" + picture.name + "' is no picture the engine reads");
        entries.push_back({picture.name, picture.file});
    }
    return entries;
}

} // namespace

Bytes BuildBank(const std::vector<Picture>& pictures, const kfapack::PackOptions& options)
{
    return kfapack::PackArchive(CheckedEntries(pictures), options);
}

Bytes BuildNestedBank(const std::vector<std::vector<Picture>>& objects, const kfapack::PackOptions& options)
{
    kfapack::PackOptions inner = options;
    inner.compression = kfapack::Compression::Stored;
    std::vector<kfapack::PackEntry> entries;
    for (std::size_t i = 0; i < objects.size(); ++i)
        entries.push_back({"object" + std::to_string(i), kfapack::PackArchive(CheckedEntries(objects[i]), inner)});
    return kfapack::PackArchive(entries, options);
}

} // namespace spritebank
