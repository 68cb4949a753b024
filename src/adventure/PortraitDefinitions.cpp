/*
 * Expands a compact table of looks, one row per character, into the linked pose, face and
 * character records that callers read. The first call of either accessor builds them all in one
 * static object, and later calls only hand out pointers into it. Poses are numbered in one run
 * over all characters, and that number alone picks the sheet entries, so row order and pose counts
 * decide which pictures a pose gets.
 */
#include "adventure/PortraitDefinitions.h"

#include <array>

namespace {

constexpr int kGroups = PortraitPoseDefinition::kFaceGroups;

// How each character looks: its poses, body size, where its face sits on the body and how
// many faces each expression group holds (0: the group is empty). Group order: calm, happy,
// angry, sad, surprised, embarrassed, special.
struct CharacterLook {
    std::uint8_t poses;
    std::uint16_t width, height;
    std::uint16_t faceLeft, faceTop, faceSize;
    // At most kSheetColumns each: a group fills one row of that many slots, and a fifth face would
    // land in the next group's row.
    std::uint8_t groupCounts[kGroups];
};

// The row index is the character number. A changed pose count moves the entries of every later
// row: the first row's 2 poses take 166 to 169, so the second starts at 170.
constexpr CharacterLook kLooks[PortraitDefinitions::kCharacterCount] = {
    {2, 420, 660, 146, 70, 128, {4, 3, 3, 2, 2, 1, 0}},
    {1, 400, 640, 136, 64, 128, {4, 2, 2, 2, 1, 1, 1}},
    {3, 440, 680, 156, 80, 128, {4, 3, 2, 2, 2, 1, 0}},
    {5, 400, 620, 136, 60, 128, {4, 3, 3, 2, 2, 1, 1}},
    {3, 360, 560, 116, 56, 128, {3, 2, 2, 2, 1, 1, 0}},
    {1, 380, 600, 126, 62, 128, {4, 3, 3, 2, 2, 0, 0}},
    {1, 420, 650, 146, 66, 128, {4, 2, 2, 2, 2, 1, 0}},
    {2, 400, 640, 136, 64, 128, {4, 3, 3, 2, 2, 1, 0}},
    {2, 460, 700, 166, 72, 128, {4, 3, 2, 2, 2, 1, 1}},
    {3, 380, 590, 126, 58, 128, {4, 3, 3, 2, 1, 1, 0}},
    {3, 400, 640, 136, 64, 128, {4, 3, 3, 2, 2, 1, 0}},
    {1, 340, 540, 106, 52, 128, {3, 3, 2, 2, 2, 1, 0}},
    {1, 400, 630, 136, 62, 128, {4, 3, 3, 2, 2, 1, 1}},
    {2, 420, 660, 146, 70, 128, {4, 2, 3, 2, 2, 1, 0}},
    {1, 440, 690, 156, 76, 128, {4, 3, 3, 2, 2, 1, 0}},
    {1, 360, 570, 116, 58, 128, {4, 3, 2, 2, 2, 1, 0}},
    {2, 400, 640, 136, 64, 128, {4, 3, 3, 2, 2, 1, 0}},
    {3, 420, 650, 146, 68, 128, {4, 3, 3, 2, 2, 1, 1}},
    {2, 380, 610, 126, 60, 128, {4, 3, 2, 2, 2, 1, 0}},
    {5, 440, 680, 156, 78, 128, {4, 3, 3, 2, 2, 1, 1}},
    {3, 400, 640, 136, 64, 128, {4, 3, 3, 2, 2, 1, 0}},
};

constexpr int CountPoses()
{
    int total = 0;
    for (const CharacterLook& look : kLooks)
        total += look.poses;
    return total;
}
constexpr int kPoseTotal = CountPoses();
static_assert(kPoseTotal * 2 == PortraitDefinitions::kEntryCount, "a body and a face sheet for every pose");

constexpr int kFacesPerSheet = kGroups * PortraitDefinitions::kSheetColumns;

/// Every pose definition and face list, laid out once: pose p (counted over all characters)
/// has its body at entry 166 + 2p and its face sheet at 167 + 2p.
struct Tables {
    std::array<PortraitPoseDefinition, kPoseTotal> poses{};
    // Slots past a group's count stay zeroed, with entry 0 and not a negative one, so faceCounts
    // tells where a group ends.
    std::array<std::array<PortraitFaceDefinition, kFacesPerSheet>, kPoseTotal> faces{};
    std::array<PortraitCharacterDefinition, PortraitDefinitions::kCharacterCount> characters{};
    std::array<std::uint8_t, PortraitDefinitions::kCharacterCount> poseCounts{};

    Tables()
    {
        int pose = 0;
        for (int c = 0; c < PortraitDefinitions::kCharacterCount; ++c) {
            const CharacterLook& look = kLooks[c];
            // pose is still this character's first index here; the address can be taken before the
            // poses are filled because the array never moves.
            characters[c] = {look.poses, &poses[pose]};
            poseCounts[c] = look.poses;
            for (int p = 0; p < look.poses; ++p, ++pose)
                poses[pose] = MakePose(look, pose);
        }
    }

    PortraitPoseDefinition MakePose(const CharacterLook& look, int pose)
    {
        const float size = look.faceSize;
        PortraitPoseDefinition definition{};
        definition.bodyEntry = PortraitDefinitions::kFirstEntry + 2 * pose;
        definition.width = look.width;
        definition.height = look.height;
        definition.faceRect[0] = look.faceLeft;
        definition.faceRect[1] = look.faceTop;
        definition.faceRect[2] = look.faceLeft + size;
        definition.faceRect[3] = look.faceTop + size;
        for (int g = 0; g < kGroups; ++g) {
            PortraitFaceDefinition* row = &faces[pose][g * PortraitDefinitions::kSheetColumns];
            // With size 128, face 2 of group 1 is cut from left 256, top 128 to right 384, bottom
            // 256.
            for (int i = 0; i < look.groupCounts[g]; ++i)
                row[i] = {definition.bodyEntry + 1, {i * size, g * size, (i + 1) * size, (g + 1) * size}};
            definition.faces[g] = look.groupCounts[g] ? row : nullptr;
            definition.faceCounts[g] = look.groupCounts[g];
        }
        return definition;
    }
};

const Tables& TheTables()
{
    // Built in place and not copied: the records point into this very object, so a copy's pointers
    // would still lead to the original.
    static const Tables tables;
    return tables;
}

} // namespace

const PortraitCharacterDefinition* PortraitDefinitions::Of(int character)
{
    if (character < 0 || character >= kCharacterCount)
        return nullptr;
    return &TheTables().characters[character];
}

const std::uint8_t* PortraitDefinitions::PoseCounts() { return TheTables().poseCounts.data(); }
