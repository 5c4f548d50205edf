#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "engine/base/date_time.h"
#include "engine/scene/component.h"
#include "framework/core/event_dispatcher.h"
#include "framework/core/event_subscriptions.h"
#include "product/components_provider.h"

namespace Engine {
class Image;
class Sprite;
}  // namespace Engine

namespace Norvane {
class TweenBase;
}

namespace Brisko {

class LoadingEvent;

/// A splash picture for a stretch of days, both ends included.
class EventSplashScreen {
public:
    EventSplashScreen(std::shared_ptr<Sprite> splash, DateTime start, DateTime end)
        : splash(std::move(splash)), startDay(start), endDay(end) {}

    const std::shared_ptr<Sprite>& Splash() const { return splash; }
    bool InPeriod(DateTime date) const { return startDay <= date && date <= endDay; }

private:
    std::shared_ptr<Sprite> splash;
    DateTime startDay;
    DateTime endDay;
};

/// Knows the dated splashes of the loading view.
class EventSplashScreenControler final : public Component {
public:
    /// The first listed splash whose days hold now.
    std::shared_ptr<Sprite> GetSplashScreen() const;

    std::shared_ptr<Sprite> winterHolidaySplash;
    DateTime winterHolidayStartDate{2023, 12, 1, 0, 0, 0};
    DateTime winterHolidayEndDate{2023, 12, 27, 0, 0, 0};
    std::vector<EventSplashScreen> splashScreens;

private:
    void OnCreate() override;
};

/// The loading view: a splash and a circle that loading and then the menu's layout fill; on the first launch it shows
/// the first-launch screen instead of the circle.
class UIInitLoader final : public Component {
public:
    void SetForFirstLaunch();
    void SetFirstLauncElements(bool isActive);
    void DisableFirstLaunch() { SetFirstLauncElements(false); }
    void HideAnimated();
    void DestroyLoader();

    /// The fill of the circle, 0 to 1.
    float Fill() const;

    Ref<ComponentsProvider> gameComponents = ComponentsProvider::Shared();
    CallbackList<> onHideAnimationComplete;
    Ref<SceneObject> loadingCircle;
    Ref<Image> loadingCircleFill;
    Ref<TweenBase> hideTween;
    std::vector<Ref<SceneObject>> firstLaunchElements;
    Ref<Image> splashImage;
    std::shared_ptr<Sprite> defaultSplash;
    Ref<EventSplashScreenControler> eventSplashScreen;

    /// Where the circle sits when there is no dated splash to make room for.
    static constexpr float defaultCirclePosition = 100;

private:
    void OnCreate() override;
    void OnFirstFrame() override;
    void OnDestroy() override;
    void StopListening();

    void OnLoadingStarted(Event& event);
    void OnLoadingProgress(LoadingEvent& event);
    void OnLoadingComplete(LoadingEvent& event);
    void OnLayoutProgress(LoadingEvent& event);
    void OnLayoutComplete();
    void OnHideTweenComplete();
    void SetFill(float fill);

    Ref<IEventDispatcher> eventDispatcher;
    float currentProgress = 0;
    float layoutProgressTotal = 0;
    std::optional<double> startedAt;  // real seconds since start-up
    EventSubscriptions subscriptions;
};

}  // namespace Brisko
