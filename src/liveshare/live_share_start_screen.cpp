/*
 * Shows one part of the lobby's screen at a time and passes button clicks on as dispatcher events.
 * The lobby's states answer those events and send the ones that pick the next part, so the screen
 * holds no progress of its own.
 */
#include "liveshare/live_share_start_screen.h"

#include "framework/core/event_dispatcher.h"
#include "product/product_events.h"

namespace Brisko {

void LiveShareStartScreen::OnCreate() {
    using Self = LiveShareStartScreen;
    eventDispatcher = gameComponents->Get<IEventDispatcher>();
    subscriptions.Use(eventDispatcher);
    subscriptions.Listen(LiveShareEvent::READY_TO_START, Bind(this, &Self::OnReadyToStart));
    subscriptions.Listen(LiveShareEvent::SHOW_PLAY_INFO, Bind(this, &Self::OnShowPlayInfo));
    playButton->onClick += Bind(this, &Self::OnPlayClicked);
    playInfoButton->onClick += Bind(this, &Self::OnPlayInfoClicked);
}

void LiveShareStartScreen::OnDestroy() {
    using Self = LiveShareStartScreen;
    if (playButton) playButton->onClick -= Bind(this, &Self::OnPlayClicked);
    if (playInfoButton) playInfoButton->onClick -= Bind(this, &Self::OnPlayInfoClicked);
    subscriptions.Clear();
}

void LiveShareStartScreen::OnPlayClicked() { eventDispatcher->Dispatch(LiveShareEvent::PLAY_BUTTON_CLICKED); }

void LiveShareStartScreen::OnPlayInfoClicked() { eventDispatcher->Dispatch(LiveShareEvent::START_LIVE_SHARE_GAME); }

void LiveShareStartScreen::ShowOnly(const Ref<SceneObject>& part) {
    // For loading, the title and loading are on while the play button and playInfo go off; only
    // playInfo hides the title.
    title->SetActive(part != playInfo);
    for (const auto& each : {loading, playButton->Owner(), playInfo}) each->SetActive(each == part);
}

}  // namespace Brisko
