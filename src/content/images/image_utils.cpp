/*
 * Turns a photo's bytes into a PNG that shows it upright. CorrectImageOrientation hands a PNG
 * through, decodes a JPEG, has GetRotation translate its orientation number, and lets Rotate move
 * the pixels when there is something to turn or mirror. The functions share no state.
 */
#include "content/images/image_utils.h"

#include <cstring>

#include "engine/base/text.h"

namespace Brisko::ImageUtils {

Rotation GetRotation(int exifOrientation) {
    using namespace ExifOrientation;
    switch (exifOrientation) {
        case topRight: return {0, true};
        case bottomRight: return {180, false};
        case bottomLeft: return {180, true};
        case leftTop: return {90, true};
        case rightTop: return {-90, false};
        case rightBottom: return {-90, true};
        case leftBottom: return {90, false};
        default: return {};
    }
}

Picture Rotate(const Picture& picture, Rotation rotation) {
    const bool swapsAxes = rotation.angle % 180 != 0;
    // Mirroring reverses the columns, and so does a turn by 90 or 180, so the two together cancel.
    // With 180 and a flip, only the rows change places.
    const bool reversesX = rotation.flip != (rotation.angle == 90 || rotation.angle == 180);
    const bool reversesY = rotation.angle == -90 || rotation.angle == 180;
    Picture turned = swapsAxes ? Picture::Transparent(picture.height, picture.width)
                               : Picture::Transparent(picture.width, picture.height);
    for (int y = 0; y < picture.height; ++y) {
        for (int x = 0; x < picture.width; ++x) {
            const int along = reversesX ? picture.width - 1 - x : x;
            const int down = reversesY ? picture.height - 1 - y : y;
            // In a turn by 90, a picture 3 wide and 2 high becomes 2 wide and 3 high. Its top
            // right pixel (2, 0) gets along 0 and down 0, and so lands top left.
            const std::size_t target = swapsAxes ? turned.Offset(down, along) : turned.Offset(along, down);
            std::memcpy(&turned.rgba[target], &picture.rgba[picture.Offset(x, y)], 4);
        }
    }
    return turned;
}

Bytes CorrectImageOrientation(ByteView imageData, const std::string& imagePath) {
    if (IsPNG(imageData)) return {imageData.begin(), imageData.end()};
    if (!IsJPEG(imageData)) throw Error::NotSupported(Format("File extension '{0}' is not supported", imagePath));
    const Picture photo = DecodePicture(imageData);
    const Rotation rotation = GetRotation(JpegOrientation(imageData));
    return rotation == Rotation() ? EncodePng(photo) : EncodePng(Rotate(photo, rotation));
}

}  // namespace Brisko::ImageUtils
