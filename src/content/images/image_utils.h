#pragma once

#include <string>

#include "engine/storage/picture.h"
#include "product/brisko.h"

/// Prepares a photo for use as a cover. All of it may run on any thread.
namespace Brisko::ImageUtils {

/// What stands a stored photo upright: first the mirroring from left to right, then the turn.
struct Rotation {
    int angle = 0;  // degrees, counter-clockwise
    bool flip = false;

    bool operator==(const Rotation&) const = default;
};

inline bool IsJPEG(ByteView bytes) { return IsJpeg(bytes); }
inline bool IsPNG(ByteView bytes) { return IsPng(bytes); }
Rotation GetRotation(int exifOrientation);
Picture Rotate(const Picture& picture, Rotation rotation);

/// A PNG as it is, a JPEG as an upright PNG. Anything else throws the not-supported error, which names `imagePath`.
Bytes CorrectImageOrientation(ByteView imageData, const std::string& imagePath);

}  // namespace Brisko::ImageUtils
