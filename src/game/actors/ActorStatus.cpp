/*
 * Keeps an actor's numbers inside their ranges and moves them to and from the save record. Setters
 * that change a maximum run the current value through its own setter again, so it follows the new
 * limit. Fields written directly, such as maxHpRate and maxHpBonus, do not do this and need a
 * SetHp afterwards. Save and Load must list the fields in the same order, and Load stores what it
 * reads without the setters' clamps.
 */
#include "game/actors/ActorStatus.h"

#include "app/Deserializer.h"
#include "app/Serializer.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>

namespace {

// Bytes 0xA1 to 0xDF, between the two ranges, are half-width katakana and stand alone.
bool IsLeadByte(unsigned char c) { return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC); }

} // namespace

std::size_t ShiftJisPrefixLength(const char* text, std::size_t limit)
{
    std::size_t at = 0;
    while (at < limit && text[at] != '\0') {
        // A lead byte right before the terminator counts as one byte, so the scan cannot jump over
        // the end of the text.
        const std::size_t width = IsLeadByte(static_cast<unsigned char>(text[at])) && text[at + 1] != '\0' ? 2 : 1;
        // Stops short of splitting a character: two double-byte characters with a limit of 3 give
        // 2.
        if (at + width > limit)
            break;
        at += width;
    }
    return at;
}

std::int32_t ActorStatus::GetMaxHp() const
{
    // The product stays in the rate's own width: a rate summed as the boosters sum it
    // (1.0f + 0.05f) lands on the half-way maximum only in single precision.
    const float scaled = std::round(maxHpRate * static_cast<float>(maxHpBase));
    // Base 15 at rate 1.5 is 22.5, rounded to 23; a bonus of 5 makes 28.
    return static_cast<std::int32_t>(std::clamp(maxHpBonus + static_cast<double>(scaled), 1.0, 999.0));
}

void ActorStatus::SetHp(std::int32_t value) { hp = static_cast<std::uint16_t>(std::clamp(value, 0, GetMaxHp())); }

void ActorStatus::SetMaxHpBase(std::int32_t value)
{
    maxHpBase = static_cast<std::uint16_t>(std::clamp(value, 1, 999));
    // With rate 1 and no bonus, lowering the base from 40 to 20 brings 35 HP down to 20.
    SetHp(hp);
}

std::int32_t ActorStatus::StrengthCeiling() const { return std::clamp(maxStrength + strengthBonus, 1, 15); }

void ActorStatus::SetStrength(std::int32_t value)
{
    if (value <= 0)
        value = 1;
    strength = static_cast<std::uint16_t>(std::min(value, StrengthCeiling()));
}

void ActorStatus::SetMaxStrength(std::int32_t value)
{
    maxStrength = static_cast<std::uint16_t>(std::clamp(value, 1, 15));
    SetStrength(strength);
}

void ActorStatus::SetStrengthBonus(std::int32_t value)
{
    strengthBonus = static_cast<std::uint16_t>(std::clamp(value, 0, 15));
    SetStrength(strength);
}

void ActorStatus::SetName(const char* text, std::size_t limit)
{
    const std::size_t length = text ? ShiftJisPrefixLength(text, std::min(limit, kNameBytes)) : 0;
    // The whole buffer is cleared before the copy, which supplies the terminator; text must
    // therefore not point into name itself.
    std::memset(name, 0, sizeof name);
    if (length)
        std::memcpy(name, text, length);
}

void ActorStatus::Save(Serializer& out) const
{
    // The fields add up to kRecordBytes: 20 bytes up to maxHpRate, 22 to the barrage powers, 24 to
    // the serials, 33 of name, then 7. A new field changes that constant and needs a version check
    // in Load.
    for (std::uint8_t b : {category, type, rank, level})
        out.WriteByte(b);
    out.WriteDword(displayFlags);
    out.WriteDword(raceBits);
    out.WriteShort(hp);
    out.WriteShort(maxHpBase);
    out.WriteDword(std::bit_cast<std::uint32_t>(maxHpRate));
    for (std::uint16_t v : {maxHpBonus, satiety, maxSatiety, strength, maxStrength, strengthBonus, barrageType})
        out.WriteShort(v);
    for (std::uint16_t v : barragePower)
        out.WriteShort(v);
    out.WriteShort(baseAttack);
    out.WriteShort(baseDefence);
    out.WriteDword(experience);
    for (std::int32_t v : {weaponId, shieldId, amuletId, rememberedTarget})
        out.WriteDword(static_cast<std::uint32_t>(v));
    // Only the name itself goes into the file: nothing left over from an older name.
    char clean[kNameBytes + 1] = {};
    std::memcpy(clean, name, strnlen(name, kNameBytes));
    out.WriteByteArray(clean, sizeof clean);
    for (std::uint8_t b : {facing, sightRange, lastRoom, texType, tactic})
        out.WriteByte(b);
    out.WriteShort(extra);
}

void ActorStatus::Load(Deserializer& in)
{
    const std::size_t bytes = in.Version >= kFirstVersionWithStrengthBonus ? kRecordBytes : kLegacyRecordBytes;
    // Checked before the first read, so a short record leaves the status untouched.
    if (in.Remaining() < bytes) {
        in.MarkFailed();
        return;
    }
    category = in.ReadByte();
    type = in.ReadByte();
    rank = in.ReadByte();
    level = in.ReadByte();
    displayFlags = in.ReadDword();
    raceBits = in.ReadDword();
    auto u16 = [&in] { return static_cast<std::uint16_t>(in.ReadShort()); };
    hp = u16();
    maxHpBase = u16();
    maxHpRate = std::bit_cast<float>(in.ReadDword());
    maxHpBonus = u16();
    satiety = u16();
    maxSatiety = u16();
    strength = u16();
    maxStrength = u16();
    // Older records lack this field; setting 0 keeps a reused status from holding on to its former
    // bonus.
    strengthBonus = bytes == kRecordBytes ? u16() : 0;
    barrageType = u16();
    for (std::uint16_t& v : barragePower)
        v = u16();
    baseAttack = u16();
    baseDefence = u16();
    experience = in.ReadDword();
    weaponId = in.ReadInt();
    shieldId = in.ReadInt();
    amuletId = in.ReadInt();
    rememberedTarget = in.ReadInt();
    in.ReadByteArray(name, sizeof name);
    // The bytes come from the file, so the terminator is forced rather than expected.
    name[kNameBytes] = '\0';
    facing = in.ReadByte();
    sightRange = in.ReadByte();
    lastRoom = in.ReadByte();
    texType = in.ReadByte();
    tactic = in.ReadByte();
    extra = u16();
}
