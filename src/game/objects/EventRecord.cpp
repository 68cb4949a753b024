/*
 * Writes and reads an event record as a fixed run of fields; both methods must keep the same
 * order, because nothing in the stream marks which field comes next.
 */
#include "game/objects/EventRecord.h"

#include "app/Deserializer.h"
#include "app/Serializer.h"

void EventRecord::Save(Serializer& out) const
{
    out.WriteDword(static_cast<std::uint32_t>(type));
    out.WriteDword(static_cast<std::uint32_t>(mode));
    out.WriteByteArray(function, kFunctionBytes);
    out.WriteDword(static_cast<std::uint32_t>(value1));
    out.WriteDword(static_cast<std::uint32_t>(value2));
    out.WriteDword(static_cast<std::uint32_t>(value3));
    out.WriteDword(static_cast<std::uint32_t>(value4));
}

void EventRecord::Load(Deserializer& in)
{
    type = in.ReadInt();
    mode = in.ReadInt();
    in.ReadByteArray(function, kFunctionBytes);
    // A stored name that fills all 32 bytes loses its last character here.
    function[kFunctionBytes - 1] = '\0';
    value1 = in.ReadInt();
    value2 = in.ReadInt();
    value3 = in.ReadInt();
    value4 = in.ReadInt();
}
