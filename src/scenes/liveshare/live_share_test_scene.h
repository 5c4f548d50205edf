#pragma once

namespace Brisko::Scenes {

inline constexpr const char* liveShareTestScene = "live-share-test";

/// The developer scene "live-share-test": the live-share session on this device's meeting, driven by hand, with the
/// engine log in a window below the controls. It switches the live-share service on for the run.
void BuildLiveShareTest();

}  // namespace Brisko::Scenes
