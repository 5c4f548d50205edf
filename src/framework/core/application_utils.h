#pragma once

#include "engine/net/reachability.h"
#include "framework/norvane.h"

namespace Norvane {

/// Tells code that is not a component of the application's life. Subscriptions outlast scene loads.
class ApplicationUtils final : public Object {
public:
    /// The first use starts it.
    static ApplicationUtils& Instance();

    /// Looked at once a second of game time, and when the application comes back.
    CallbackList<NetworkReachability> onInternetReachabilityChange;
    CallbackList<bool> onApplicationFocus;
    CallbackList<bool> onApplicationPause;
    CallbackList<> onApplicationQuit;
    CallbackList<> onUpdate;

    /// Asks the system at most once a frame.
    NetworkReachability Reachability();
    void CheckInternetReachability(bool forceUpdate);
    static NetworkReachability GetNetworkStatus() { return InternetReachability(); }
    static bool IsAnyInterfaceActive() { return true; }

private:
    void Initialize();
    void EvryFrameUpdate();
    void RareUpdate();
    void OnFocus(bool hasFocus);
    void OnPause(bool paused);

    NetworkReachability lastKnownNetStatus = NetworkReachability::NotReachable;
    int lastNetStatusUpdateFrame = 0;
    float timeToNextRareUpdate = 0;  // seconds
    bool initialized = false;
};

}  // namespace Norvane
