#pragma once
// A reader of the bytes an object's Save wrote, as the load of a save in the current record
// layout reads them.

#include "app/Deserializer.h"
#include "app/SaveFileCodec.h"

#include <cstdint>
#include <utility>
#include <vector>

namespace test {

inline Deserializer RecordReader(std::vector<std::uint8_t> bytes)
{
    Deserializer in;
    in.Bytes = std::move(bytes);
    in.Version = SaveFileCodec::kCurrentVersion;
    return in;
}

} // namespace test
