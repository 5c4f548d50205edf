/*
 * Runs the loading screen: it picks the splash picture, fills the circle as loading events arrive
 * and hides itself at the end. The circle fills in two stretches, with layout continuing from
 * where loading stopped. Listening ends when layout is complete; HideAnimated then plays the hide
 * tween and reports through onHideAnimationComplete, after which the main menu state calls
 * DestroyLoader.
 */
#include "flow/ui_init_loader.h"

#include "engine/base/log.h"
#include "engine/base/time.h"
#include "engine/ui/image.h"
#include "framework/animation/delayed.h"
#include "framework/animation/tween_base.h"
#include "framework/data/date_time_provider.h"
#include "product/product_events.h"

namespace Brisko {

void EventSplashScreenControler::OnCreate() {
    splashScreens.emplace_back(winterHolidaySplash, winterHolidayStartDate, winterHolidayEndDate);
}

std::shared_ptr<Sprite> EventSplashScreenControler::GetSplashScreen() const {
    const DateTime now = DateTimeProvider::GetTimeNow();
    // The first splash whose period contains the current time wins; null leaves the choice to the
    // default picture.
    for (const auto& splash : splashScreens) {
        if (splash.InPeriod(now)) return splash.Splash();
    }
    return nullptr;
}

void UIInitLoader::OnCreate() {
    eventDispatcher = gameComponents->Get<IEventDispatcher>();
    subscriptions.Use(eventDispatcher);
    subscriptions.Listen(LoadingEvent::LOADING_PROGRESS, Bind(this, &UIInitLoader::OnLoadingProgress));
    subscriptions.Listen(LoadingEvent::LOADING_STARTED, Bind(this, &UIInitLoader::OnLoadingStarted));
    subscriptions.Listen(LoadingEvent::LOADING_COMPLETE, Bind(this, &UIInitLoader::OnLoadingComplete));
    subscriptions.Listen(LoadingEvent::LAYOUT_PROGRESS, Bind(this, &UIInitLoader::OnLayoutProgress));
    subscriptions.Listen(LoadingEvent::LAYOUT_COMPLETE, Bind(this, &UIInitLoader::OnLayoutComplete));
}

void UIInitLoader::OnFirstFrame() {
    const auto splash = eventSplashScreen ? eventSplashScreen->GetSplashScreen() : nullptr;
    if (splash && splashImage) {
        splashImage->sprite = splash;
        // An event picture keeps the circle where the layout put it; only the default arrangement
        // below moves it.
        return;
    }
    if (splashImage && defaultSplash) splashImage->sprite = defaultSplash;
    if (loadingCircle) {
        Vec3 position = loadingCircle->LocalPosition();
        position.y = defaultCirclePosition;
        loadingCircle->SetLocalPosition(position);
    }
}

void UIInitLoader::OnDestroy() { StopListening(); }

void UIInitLoader::StopListening() { subscriptions.Clear(); }

void UIInitLoader::SetForFirstLaunch() {
    SetFirstLauncElements(true);
    // The circle stays hidden until OnLoadingStarted turns it on again.
    if (loadingCircle) loadingCircle->SetActive(false);
}

void UIInitLoader::SetFirstLauncElements(bool isActive) {
    for (const auto& element : firstLaunchElements) {
        if (element) element->SetActive(isActive);
    }
}

float UIInitLoader::Fill() const { return loadingCircleFill ? loadingCircleFill->fillAmount : 0; }

void UIInitLoader::SetFill(float fill) {
    if (loadingCircleFill) loadingCircleFill->fillAmount = fill;
}

void UIInitLoader::OnLoadingStarted(Event& /*event*/) {
    startedAt = Time::RealtimeSinceStartup();
    if (loadingCircle) loadingCircle->SetActive(true);
    SetFill(0);
    Log::Info("[LOADING] loading started");
}

void UIInitLoader::OnLoadingProgress(LoadingEvent& event) { SetFill(event.progress); }

void UIInitLoader::OnLoadingComplete(LoadingEvent& event) {
    currentProgress = event.progress;
    // Layout gets what loading left over. If loading ends at 0.85, layout has 0.15, and a layout
    // progress of 0.5 fills the circle to 0.925.
    layoutProgressTotal = 1 - currentProgress;
    Log::Info("[LOADING] loading complete");
}

void UIInitLoader::OnLayoutProgress(LoadingEvent& event) {
    SetFill(currentProgress + layoutProgressTotal * event.progress);
}

void UIInitLoader::OnLayoutComplete() {
    Log::Info("[LOADING] layout complete");
    StopListening();
}

void UIInitLoader::HideAnimated() {
    // A loader hidden without loading having started logs 0.
    const double elapsed = startedAt ? Time::RealtimeSinceStartup() - *startedAt : 0;
    startedAt.reset();
    Log::Info("[LOADING] Total time: {0}", elapsed);
    // Without a tween, completion is reported inside this call, so callers must subscribe
    // beforehand.
    if (!hideTween) {
        OnHideTweenComplete();
        return;
    }
    hideTween->onComplete += Bind(this, &UIInitLoader::OnHideTweenComplete);
    // Held by Ref and tested when the delayed call runs, as the tween may be gone by then.
    const Ref<TweenBase> tween = hideTween;
    Delayed::Call(0, Bind(this, [tween] {
                      if (tween) tween->StartIn(false);
                  }));
}

void UIInitLoader::OnHideTweenComplete() {
    if (hideTween) {
        // Removed before the report goes out, so a later run of the tween doesn't report again.
        hideTween->onComplete -= Bind(this, &UIInitLoader::OnHideTweenComplete);
        hideTween->Owner()->SetActive(false);
    }
    onHideAnimationComplete();
}

void UIInitLoader::DestroyLoader() { Owner()->Destroy(); }

}  // namespace Brisko
