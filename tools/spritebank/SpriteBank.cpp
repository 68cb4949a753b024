/*
 * Checks that pictures decode, then packs them into one archive, flat or with an inner archive for
 * each object. The flat path checks the whole list before it makes an entry. The nested path wraps
 * the caller's callback, so an object's pictures are checked when the packer asks for that object.
 * PackNestedBank does the nested packing for both ways in and checks nothing itself.
 */
#include "spritebank/SpriteBank.h"

#include "platform/picture/PictureCodec.h"

#include <stdexcept>

namespace spritebank {
namespace {

void CheckPictures(const std::vector<Picture>& pictures)
{
    // A bank of unreadable pictures would only show as missing sprites in the game.
    for (const Picture& picture : pictures)
        if (!platform::picture::DecodePicture(picture.file.data(), picture.file.size()))
            throw std::runtime_error("'" + picture.name + "' is no picture the engine reads");
}

std::vector<kfapack::PackEntry> CheckedEntries(const std::vector<Picture>& pictures)
{
    CheckPictures(pictures);
    std::vector<kfapack::PackEntry> entries;
    for (const Picture& picture : pictures)
        entries.push_back({picture.name, picture.file});
    return entries;
}

} // namespace

Bytes BuildBank(const std::vector<Picture>& pictures, const kfapack::PackOptions& options)
{
    return kfapack::PackArchive(CheckedEntries(pictures), options);
}

Bytes BuildNestedBank(const std::vector<std::vector<Picture>>& objects, const kfapack::PackOptions& options)
{
    // The lambda returns a copy, which PackNestedBank empties by moving, so the caller's objects
    // stay whole.
    return BuildNestedBank(objects.size(), [&objects](std::size_t i) { return objects[i]; }, options);
}

Bytes BuildNestedBank(std::size_t count, const std::function<std::vector<Picture>(std::size_t)>& object,
                      const kfapack::PackOptions& options)
{
    return PackNestedBank(
        count,
        [&object](std::size_t i) {
            std::vector<Picture> pictures = object(i);
            CheckPictures(pictures);
            return pictures;
        },
        options);
}

Bytes PackNestedBank(std::size_t count, const std::function<std::vector<Picture>(std::size_t)>& object,
                     const kfapack::PackOptions& options)
{
    kfapack::PackOptions inner = options;
    // Only the compression differs inside: the other options, scrambled included, apply to inner
    // and outer archives alike.
    inner.compression = kfapack::Compression::Stored;
    return kfapack::PackArchive(
        count,
        [&](std::size_t i) {
            std::vector<kfapack::PackEntry> entries;
            // Moving is allowed because object(i) returns by value, and it spares a second copy of
            // each file.
            for (Picture& picture : object(i))
                entries.push_back({std::move(picture.name), std::move(picture.file)});
            return kfapack::PackEntry{"object" + std::to_string(i), kfapack::PackArchive(entries, inner)};
        },
        options);
}

} // namespace spritebank
