#pragma once
// Where the turn-limit caution's picture lies on the interface texture (texture 0 of the common
// bank's entry 0) and where the caution action draws it on the screen. The tool that draws the
// interface texture paints the picture at this rectangle.

/// The picture's source rectangle: left, top, right, bottom.
inline constexpr float kCautionPictureLeft = 630, kCautionPictureTop = 926, kCautionPictureRight = 730,
                       kCautionPictureBottom = 1024;
/// Its top-left corner on the 1280 x 720 screen.
inline constexpr float kCautionPictureX = 517, kCautionPictureY = 251;
