/*
 * Passes focus, pause, quit and frame events from scene components on to subscribers, and watches
 * the network status. The first access subscribes to those components; from then on the frame
 * event counts down to the next status check, and coming back to the application triggers one
 * early. The checks share one method, which skips repeats within a frame unless forced and
 * notifies only on a change.
 */
#include "framework/core/application_utils.h"

#include "engine/base/run_local.h"
#include "engine/base/time.h"
#include "framework/core/notifications.h"
#include "framework/core/shared_scene_object.h"
#include "framework/data/transform_extensions.h"

namespace Norvane {

ApplicationUtils& ApplicationUtils::Instance() {
    auto& hub = RunLocal<ApplicationUtils>();
    // The flag is set before `Initialize` runs, so a nested call gets the hub instead of starting
    // it twice.
    if (!std::exchange(hub.initialized, true)) hub.Initialize();
    return hub;
}

void ApplicationUtils::Initialize() {
    // Forced, because the frame stamp starts at 0 and would suppress the check in frame 0.
    CheckInternetReachability(true);
    const auto host = SharedSceneObject::Instance();
    if (!host) return;
    const auto lifeCycle = TransformExtension::GetOrCreateComponent<ApplicationLifeCycleNotifications>(host);
    lifeCycle->onApplicationFocus += Bind(this, &ApplicationUtils::OnFocus);
    lifeCycle->onApplicationPause += Bind(this, &ApplicationUtils::OnPause);
    lifeCycle->onApplicationQuit += Bind(this, [this] { onApplicationQuit(); });
    TransformExtension::GetOrCreateComponent<SceneObjectUpdateNotification>(host)->onUpdate +=
        Bind(this, &ApplicationUtils::EvryFrameUpdate);
}

NetworkReachability ApplicationUtils::Reachability() {
    CheckInternetReachability(false);
    return lastKnownNetStatus;
}

void ApplicationUtils::CheckInternetReachability(bool forceUpdate) {
    if (!forceUpdate && lastNetStatusUpdateFrame == Time::FrameCount()) return;
    // The stamp and the new status are stored before subscribers are told, so one that asks for
    // `Reachability` gets the new status without another query.
    lastNetStatusUpdateFrame = Time::FrameCount();
    const auto status = GetNetworkStatus();
    if (std::exchange(lastKnownNetStatus, status) != status) onInternetReachabilityChange(status);
}

void ApplicationUtils::EvryFrameUpdate() {
    // Starts at 0, so the first update normally checks at once. The countdown is set back to 1,
    // not increased by 1, so a long frame causes one check and no backlog.
    timeToNextRareUpdate -= Time::DeltaTime();
    if (timeToNextRareUpdate <= 0) RareUpdate();
    onUpdate();
}

void ApplicationUtils::RareUpdate() {
    timeToNextRareUpdate = 1;
    CheckInternetReachability(false);
}

void ApplicationUtils::OnFocus(bool hasFocus) {
    // Refreshed before the event goes out, so subscribers find the current status.
    if (hasFocus) RareUpdate();
    onApplicationFocus(hasFocus);
}

void ApplicationUtils::OnPause(bool paused) {
    if (!paused) RareUpdate();
    onApplicationPause(paused);
}

}  // namespace Norvane
