// Photos that the player picks or takes: their orientation as the picture loader reads it from the EXIF data, and
// the upright copy that the game keeps.

#include "content/images/image_utils.h"
#include "engine/storage/picture.h"
#include "fuzz_input.h"

using namespace Brisko;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const Fuzz::QuietLog quiet;
    const Engine::ByteView file = Fuzz::Bytes(data, size);
    if (!Engine::IsJpeg(file)) return 0;
    int orientation = 1;
    Fuzz::ExpectOnlyEngineErrors([&] { orientation = Engine::JpegOrientation(file); });
    if (orientation < 1 || orientation > 8) Fuzz::Fault("an orientation outside 1 to 8");
    Fuzz::ExpectOnlyEngineErrors([&] { ImageUtils::CorrectImageOrientation(file, "photo.jpg"); });
    return 0;
}
