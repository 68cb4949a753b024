#include "ui/menus/ConfigurationParts.h"

namespace ConfigurationParts {

// The lower left of the sheet, below the item panels.
const std::array<KaRectF, kHeaderPartCount> HeaderSources{{
    {242, 830, 290, 878}, // switch button 8
    {290, 830, 338, 878}, // switch button 9
    {0, 830, 54, 884},    // tab 0: backlog
    {54, 830, 108, 884},  // tab 1: settings
    {108, 830, 188, 884}, // tab 2: keys
    {188, 830, 242, 884}, // tab 3: manual
    {338, 830, 398, 838}, // rule beside the label, left
    {338, 830, 398, 838}, // rule beside the label, right
    {338, 838, 348, 878}, // divider between tabs 0 and 1
    {338, 838, 348, 878}, // divider between tabs 2 and 3
}};

std::array<SpritePart, kHeaderPartCount> HeaderParts()
{
    // Left, top, width, height of each part on the screen.
    static constexpr float kPlaces[kHeaderPartCount][4] = {
        {258, 56, 48, 48}, {980, 56, 48, 48}, {340, 54, 54, 54}, {515, 54, 54, 54}, {698, 53, 80, 54},
        {895, 53, 54, 54}, {500, 36, 80, 6},  {800, 36, 80, 6},  {452, 60, 10, 40}, {833, 60, 10, 40},
    };
    std::array<SpritePart, kHeaderPartCount> parts{};
    for (std::size_t i = 0; i < kHeaderPartCount; ++i)
        parts[i] = {&HeaderSources[i], kPlaces[i][0], kPlaces[i][1], kPlaces[i][2], kPlaces[i][3], 0};
    return parts;
}

const KaRectF BacklogArrow{400, 830, 460, 862};
const KaRectF TrackCap{460, 830, 492, 867};
const KaRectF TrackMiddle{492, 830, 524, 867};
const KaRectF ThumbCap{524, 830, 556, 843};
const KaRectF ThumbMiddle{524, 843, 556, 856};
const KaRectF VolumeBlock{560, 830, 604, 884};
const KaRectF CursorIcon{604, 830, 636, 862};
const KaRectF CursorShadow{636, 830, 668, 862};
const KaRectF ControllerPicture{0, 890, 376, 1024};

} // namespace ConfigurationParts
