#pragma once
// Sprite banks: an archive whose entry i is one picture file, or (nested) an archive whose
// entry i holds the pictures of one object. Inner archives are stored, since the engine reads
// them from memory.

#include "kfapack/KfaWriter.h"

#include <cstdint>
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

} // namespace spritebank
