#pragma once
// The portraits of the story characters as "adventure.cat" holds them: for each character its
// poses, each a body picture with a face rectangle and up to seven groups of faces cut from
// the pose's face sheet. Constant data, shared with the tool that draws the pictures.

#include <cstdint>

struct PortraitFaceDefinition {
    std::int32_t entry;  ///< face sheet entry of "adventure.cat"; negative: no face
    float rect[4];       ///< left, top, right, bottom in the sheet
};

struct PortraitPoseDefinition {
    static constexpr int kFaceGroups = 7;

    std::int32_t bodyEntry;
    std::uint16_t width, height;
    float faceRect[4];   ///< where faces are placed, in body pixels
    const PortraitFaceDefinition* faces[kFaceGroups]; ///< null: empty group
    std::uint8_t faceCounts[kFaceGroups];
};

struct PortraitCharacterDefinition {
    std::uint8_t poseCount;
    const PortraitPoseDefinition* poses;
};

class PortraitDefinitions {
public:
    static constexpr int kCharacterCount = 21;
    static constexpr int kFirstEntry = 166;
    static constexpr int kEntryCount = 94;   ///< entries 166..259: a body and a face sheet per pose
    static constexpr int kSheetColumns = 4;  ///< faces per group, side by side in a sheet row

    /// The character's definition; null outside 0..20.
    static const PortraitCharacterDefinition* Of(int character);
    /// The number of poses of each character, in character order.
    static const std::uint8_t* PoseCounts();
};
