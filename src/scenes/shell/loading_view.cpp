#include "scenes/shell/loading_view.h"

#include "content/remote/game_statics.h"
#include "engine/device/desktop.h"
#include "engine/render/resources.h"
#include "engine/ui/canvas_group.h"
#include "flow/application_flow.h"
#include "flow/ui_init_loader.h"
#include "framework/animation/fades.h"
#include "framework/animation/tweens.h"
#include "gameplay/screen_fit_components.h"
#include "product/dispatch_event_on_click.h"
#include "product/product_events.h"

namespace Brisko::Scenes {
namespace {

constexpr float circleSize = 148;
constexpr float ringWidth = 16;
// The circle's area lies below the splash's logo. A dated splash keeps the circle at the area's middle; the default
// one has it rise by 100 units, into the room that its art leaves free.
constexpr float circleAreaPosition = -220;

Ref<Image> Ring(const Node& parent, std::string name, Color color) {
    auto ring = Stretch(Shape(parent, std::move(name), color, Image::round));
    ring->strokeWidth = ringWidth;
    return ring;
}

/// A ring that fills clockwise from the top, with the word beneath it.
Node BuildLoadingCircle(const Node& view, UIInitLoader& loader) {
    const auto area = Center(Group(view, "CircleArea"), {600, 400}, {0, circleAreaPosition});
    auto circle = Center(Group(area, "LoadingCircle"), Vec2(circleSize));
    Ring(circle, "Track", Theme::grape);
    const auto fill = Ring(circle, "Fill", Theme::sun);
    fill->type = Image::Type::Filled;
    fill->fillMethod = Image::FillMethod::Radial360;
    fill->fillAmount = 0;
    Icon(circle, "play", circleSize * 0.36f, Theme::sun);
    PlaceAt(FollowLanguage(Label(circle, Theme::body.In(Theme::lilac)), "Shuffling the decks…", "Barajando los mazos…"),
            {0.5f, 0}, {0, -56}, {600, 56});
    loader.loadingCircle = circle;
    loader.loadingCircleFill = fill;
    return circle;
}

/// The welcome card of the first launch: what Play agrees to, said plainly.
Node BuildFirstLaunchCard(const Node& view) {
    auto card = PinBottom(Panel(view, "FirstLaunch", Theme::popup), Theme::margin + 24, 0, Theme::margin);
    card->SetPivot({0.5f, 0});  // it grows upwards as its column asks
    Column(card, 18, {44, 44, 44, 24});
    WithHeight(Label(card, Theme::heading, "Ready to play?"), 64);
    const auto wording = WithHeight(Label(card, Theme::body.In(Theme::softInk),
                                          "Brisko uses your play data to keep the game running, count what works "
                                          "and show offers that fit. By tapping Play you accept our Terms of Use "
                                          "and Privacy Policy. You can say no to the sale or sharing of your data "
                                          "at any time under Settings."),
                                    230);
    wording->alignment = TextAnchor::MiddleCenter;
    const auto play = PrimaryButton(card, "Play");
    play->Owner()->SetName("PlayButton");
    play->Owner()->Add<DispatchEventOnClick>(InitEvent::PLAY_CLICKED);

    // What Play accepts is one tap away.
    const auto terms = WithHeight(Shape(card, "Terms", Color::Clear()), Theme::touchTarget);
    terms->raycastTarget = true;
    // Underlined, so that it reads as the link it is.
    Stretch(Label(terms->Owner(), Theme::caption.In(Theme::grape), "<u>Read the Terms of Use and Privacy Policy</u>"))
        ->richText = true;
    Pressable(terms->Owner(), Unowned([] { Desktop::OpenUrl(GameStatics::termsOfUseSetting.Get()); }));
    return card;
}

/// Fades the whole view away once the menu is ready.
Ref<TweenBase> BuildHideTween(const Node& view) {
    view->Add<CanvasGroup>();
    const auto fade = AddTween<TweenCanvasGroupAlpha>(view, Theme::slow, Theme::Accelerate());
    fade->startAlpha = 1;
    fade->endAlpha = 0;
    return fade;
}

}  // namespace

Ref<UIInitLoader> BuildLoadingView(const Node& parent) {
    const auto view = Stretch(Panel(parent, StateViewList::INIT_LOADER, Theme::backdrop));
    auto loader = view->Add<UIInitLoader>();

    const auto splash = Stretch(Shape(view, "Splash", Theme::white));
    loader->splashImage = splash;
    loader->defaultSplash = splash->sprite = Resources::PrepareSprite("splash");
    // The art is drawn for the reference canvas; a tall phone gets the same art over a longer night, not stretched.
    splash->Owner()->Add<IPhoneRatioImageSwapper>()->overrideSprite = Resources::LoadSprite("splash_tall");
    const auto dated = view->Add<EventSplashScreenControler>();
    dated->winterHolidaySplash = Resources::LoadSprite("splash_winter");
    loader->eventSplashScreen = dated;

    BuildLoadingCircle(view, *loader)->SetActive(false);
    const auto card = BuildFirstLaunchCard(view);
    card->SetActive(false);
    loader->firstLaunchElements = {card};
    loader->hideTween = BuildHideTween(view);
    return loader;
}

}  // namespace Brisko::Scenes
