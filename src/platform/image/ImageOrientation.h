#pragma once

// How a photo's stored bitmap has to be turned to show upright (the camera's orientation tag).
// Up: as stored. Right: turn a quarter clockwise (portrait camera shot). Left: a quarter
// anticlockwise. Down: half a turn. The mirrored ones also flip it.
enum class ImageOrientation {
    Up,
    Down,
    Left,
    Right,
    UpMirrored,
    DownMirrored,
    LeftMirrored,
    RightMirrored,
};
