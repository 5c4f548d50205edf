#include "product/gameplay_records.h"

namespace Brisko {

void GameplaySessionResult::SetPreviewFileUrl(std::string path) {
    previewFileUrl = std::move(path);
    // The listener may set a new one while it runs, so it is taken out first.
    const Callback<> ready = std::exchange(onVideoReady, {});
    if (ready) ready();
}

void GameplaySessionResult::Clear() {
    results.clear();
    previewFileUrl.clear();
    onVideoReady = {};
    ++round;
}

}  // namespace Brisko
