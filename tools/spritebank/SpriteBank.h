#pragma once
// Sprite banks: an archive whose entry i is one picture file, or (nested) an archive whose
// entry i holds the pictures of one object. Inner archives are stored, since the engine reads
// them from memory.

#include "kfapack/KfaWriter.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace spritebank {

using Bytes = std::vector<std::uint8_t>;

/// A picture file and the name of its entry.
struct Picture {
    std::string name;
    Bytes file;
};

/// A plain bank, one picture per entry in the given order. Throws std::runtime_error for a
/// picture the engine cannot read.
Bytes BuildBank(const std::vector<Picture>& pictures, const kfapack::PackOptions& options);
/// A nested bank: entry i is a stored archive of the pictures of objects[i].
Bytes BuildNestedBank(const std::vector<std::vector<Picture>>& objects, const kfapack::PackOptions& options);
/// As above, the pictures of object i drawn by `object(i)` only when it is packed: a bank of many
/// large objects never holds more than one of them unpacked.
Bytes BuildNestedBank(std::size_t count, const std::function<std::vector<Picture>(std::size_t)>& object,
                      const kfapack::PackOptions& options);
/// As above, for pictures whose maker proves them readable in its own tests: nothing is decoded,
/// which for thousands of large pictures is most of the packing time.
Bytes PackNestedBank(std::size_t count, const std::function<std::vector<Picture>(std::size_t)>& object,
                     const kfapack::PackOptions& options);

} // namespace spritebank
