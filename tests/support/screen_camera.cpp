#include "support/screen_camera.h"

#include "engine/render/screen.h"
#include "engine/storage/files.h"
#include "engine/storage/picture.h"
#include "engine/ui/canvas.h"

namespace Testing {

using namespace Engine;

std::shared_ptr<Texture> ScreenCamera::Shot(const std::string& name) {
    const Picture picture{Screen::Width(), Screen::Height(), renderer.Capture(Canvas::PaintScreen())};
    if (const char* folder = std::getenv("BRISKO_SHOTS")) {
        const std::string test = testing::UnitTest::GetInstance()->current_test_info()->name();
        WriteFileAtomically(std::filesystem::path(folder) / ((name.empty() ? test : name) + ".png"),
                            EncodePng(picture));
    }
    return std::make_shared<Texture>(picture.width, picture.height, picture.rgba);
}

}  // namespace Testing
