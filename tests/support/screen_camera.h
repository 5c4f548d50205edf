#pragma once

#include <string>

#include "engine/render/headless_context.h"
#include "engine/render/renderer.h"
#include "engine/render/texture.h"
#include "support/world_test.h"

namespace Testing {

/// A renderer without a window, for tests that look at pixels.
class ScreenCamera {
public:
    /// What the screen shows now. With `BRISKO_SHOTS=FOLDER` in the environment it is saved there too.
    std::shared_ptr<Engine::Texture> Shot(const std::string& name = {});

private:
    Engine::HeadlessContext context{16, 16};
    Engine::Renderer renderer;
};

MATCHER_P(LooksLike, color, "") {
    constexpr int tolerance = 3;
    const auto wanted = Engine::Color32::From(color);
    *result_listener << "it is " << +arg.r << ", " << +arg.g << ", " << +arg.b;
    return std::max({std::abs(arg.r - wanted.r), std::abs(arg.g - wanted.g), std::abs(arg.b - wanted.b)}) <= tolerance;
}

}  // namespace Testing
