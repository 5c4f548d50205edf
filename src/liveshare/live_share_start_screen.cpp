#include "liveshare/live_share_start_screen.h"

#include "app/common/product_events.h"
#include "framework/core/event_dispatcher.h"

namespace Brisko {

void LiveShareStartScreen::OnCreate() {
    const auto events = gameComponents->Get<IEventDispatcher>();
    events->Register(LiveShareEvent::READY_TO_START, Bind(this, [this] { ShowOnly(playButton->Owner()); }));
    events->Register(LiveShareEvent::SHOW_PLAY_INFO, Bind(this, [this] { ShowOnly(playInfo); }));
    playButton->onClick += Bind(this, [events] { events->Dispatch(LiveShareEvent::PLAY_BUTTON_CLICKED); });
    playInfoButton->onClick += Bind(this, [events] { events->Dispatch(LiveShareEvent::START_LIVE_SHARE_GAME); });
}

void LiveShareStartScreen::ShowOnly(const Ref<SceneObject>& part) {
    title->SetActive(part != playInfo);
    for (const auto& each : {loading, playButton->Owner(), playInfo}) each->SetActive(each == part);
}

}  // namespace Brisko
