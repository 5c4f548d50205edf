// Animated pictures as decks, events and banners bring them: decoded, then played through once on the canvas that
// composes their frames.

#include "content/images/frame_canvas.h"
#include "engine/storage/picture.h"
#include "fuzz_input.h"

using namespace Brisko;

// Decodes the input first with the general picture reader, whose result is dropped, then as an
// animation. An animation refused with the engine's error ends the run normally, while another
// exception is a fault. The frames are checked before the canvas draws them.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const Fuzz::QuietLog quiet;
    const Engine::ByteView file = Fuzz::Bytes(data, size);
    Fuzz::ExpectOnlyEngineErrors([&] { Engine::DecodePicture(file); });

    Engine::Apng apng;
    try {
        apng = Engine::Apng::Decode(file);
    } catch (const Engine::Error&) {
        return 0;
    } catch (const std::exception& error) {
        Fuzz::Fault(std::string("an escaping exception: ") + error.what());
    }
    if (apng.frames.empty()) Fuzz::Fault("a decoded picture without frames");
    for (const auto& frame : apng.frames) {
        const auto& picture = frame.picture;
        // On a canvas 10 wide, a frame at left 8 with width 3 reaches 11 and is a fault. A 3 by 2
        // frame must hold 24 bytes, and the cast keeps that product out of int.
        if (frame.left < 0 || frame.top < 0 || picture.width < 1 || picture.height < 1 ||
            frame.left + picture.width > apng.width || frame.top + picture.height > apng.height ||
            picture.rgba.size() != std::size_t(picture.width) * picture.height * 4) {
            Fuzz::Fault("a frame that does not lie inside the canvas");
        }
    }
    FrameCanvas canvas(apng.width, apng.height);
    canvas.Clear();
    for (const auto& frame : apng.frames) canvas.Draw(frame);
    return 0;
}
