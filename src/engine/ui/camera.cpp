/*
 * Keeps the enabled cameras in the order of enabling and takes the first as the main one.
 */
#include "engine/ui/camera.h"

#include <algorithm>
#include <vector>

#include "engine/base/run_local.h"
#include "engine/render/screen.h"
#include "engine/scene/scene_object.h"

namespace Engine {

Rect Camera::PixelRect() const {
    return {0, 0, static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height())};
}

namespace {
std::vector<Ref<Camera>>& Enabled() { return RunLocal<std::vector<Ref<Camera>>>(); }
}  // namespace

Ref<Camera> Camera::Main() {
    // Emptied references go first, since one at the front would otherwise be returned as the main
    // camera.
    std::erase(Enabled(), nullptr);
    return Enabled().empty() ? Ref<Camera>() : Enabled().front();
}

void Camera::OnEnable() { Enabled().emplace_back(this); }
void Camera::OnDisable() { std::erase(Enabled(), Ref<Camera>(this)); }

}  // namespace Engine
