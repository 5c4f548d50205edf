#include "scenes/reporting.h"

#include "analytics/initializers.h"
#include "analytics/promotion_popup.h"
#include "analytics/svwre_popup_manager.h"
#include "analytics/ui_ads_information_panel.h"
#include "engine/ui/slider.h"
#include "engine/ui/toggle.h"
#include "framework/animation/tweens.h"
#include "gameplay/screen_fit_components.h"

namespace Brisko::Scenes {
namespace {

/// It waits behind the face, and slides out below it.
Ref<Button> BuildPromotionButton(const Node& parent, std::string name, float x, Callback<> onClick) {
    const auto image = Center(Shape(parent, std::move(name), Theme::white), PromotionPopup::BUTTON_SIZE, {x, 0});
    image->raycastTarget = true;
    const float belowFace = -(PromotionPopup::BG_SIZE.y + PromotionPopup::BUTTON_SIZE.y) / 2 - Theme::gap;
    AddTween<TweenAnchoredPosition>(image->Owner(), Theme::normal, Theme::Spring())->endPosition = {x, belowFace, 0};
    return Pressable(image->Owner(), std::move(onClick));
}

constexpr float choiceRowHeight = 220;
const Vec2 switchSize = {132, 72};
constexpr float knobInset = 8;

Ref<Text> InLanguage(const Ref<Text>& label, std::string english, std::string spanish) {
    const auto texts = label->Owner()->Add<UILanguageText>();
    texts->text = label;
    texts->english = std::move(english);
    texts->spanish = std::move(spanish);
    return label;
}

/// A text in the player's language.
Ref<Text> Words(const Node& parent, Theme::TextStyle style, std::string english, std::string spanish) {
    return InLanguage(Label(parent, style, english), english, std::move(spanish));
}

/// A row that turns a choice over wherever it is tapped; its switch shows the choice. The slider only shows.
std::pair<Ref<Toggle>, Ref<Slider>> ChoiceRow(const Node& sheet, std::string name, float top,
                                              std::pair<std::string, std::string> title,
                                              std::pair<std::string, std::string> detail) {
    const auto row = PinTop(Panel(sheet, std::move(name), Theme::card), top, choiceRowHeight, Theme::margin);
    const auto words =
        Stretch(Group(row, "Words"), {Theme::margin, switchSize.x + 2 * Theme::gap, Theme::gap, Theme::gap});
    const auto heading = PinTop(Words(words, Theme::action, title.first, title.second), 0, 64);
    heading->alignment = TextAnchor::MiddleLeft;
    const auto body =
        Stretch(Words(words, Theme::caption.In(Theme::softInk), detail.first, detail.second), {0, 0, 72, 0});
    body->alignment = TextAnchor::UpperLeft;

    const auto track = PlaceAt(Shape(row, "Switch", Theme::softInk, Image::round), {1, 0.5f},
                               {-Theme::gap - switchSize.x / 2, 0}, switchSize);
    const auto on = Stretch(Shape(track->Owner(), "On", Theme::correct, Image::round));
    const auto slider = track->Owner()->Add<Slider>();
    slider->interactable = false;
    const auto travel = Stretch(Group(track->Owner(), "Travel"),
                                {switchSize.y / 2, switchSize.y / 2, switchSize.y / 2, switchSize.y / 2});
    const float knob = switchSize.y - 2 * knobInset;
    slider->handleRect = Center(Shape(travel, "Knob", Theme::white, Image::round), Vec2(knob))->Owner();

    const auto toggle = row->Add<Toggle>();
    toggle->graphic = on;
    return {toggle, slider};
}

}  // namespace

Ref<UIAdsInformationPanel> BuildAdsInformationPanel(const Node& parent) {
    const auto sheet = Stretch(Panel(parent, "AdsInformationPanel", Theme::popup));
    const auto panel = sheet->Add<UIAdsInformationPanel>();
    const float headingTop = Theme::margin * 3;
    const float headingHeight = 88;
    PinTop(Words(sheet, Theme::heading, "Your ad choices", "Tus opciones de anuncios"), headingTop, headingHeight,
           Theme::margin);
    const float firstRow = headingTop + headingHeight + Theme::gap * 2;
    std::tie(panel->tailoredAdsToggle, panel->tailoredAdsSlider) =
        ChoiceRow(sheet, "TailoredAds", firstRow, {"Ads for me", "Anuncios para mí"},
                  {"Ads may follow what you like to play.", "Los anuncios pueden seguir lo que te gusta jugar."});
    std::tie(panel->affiliatesAdsInfoToggle, panel->affiliatesAdsInfoSlider) = ChoiceRow(
        sheet, "AffiliatesAds", firstRow + choiceRowHeight + Theme::gap, {"Partner ads", "Anuncios de socios"},
        {"Our partners may show you ads about Brisko.", "Nuestros socios pueden mostrarte anuncios de Brisko."});
    panel->tailoredAdsToggle->onValueChanged += Bind(panel, &UIAdsInformationPanel::OnTailoredAdsToggle);
    panel->affiliatesAdsInfoToggle->onValueChanged += Bind(panel, &UIAdsInformationPanel::OnAffiliatesAdsToggle);

    const auto done = PrimaryButton(sheet, "Done", Bind(panel, &UIAdsInformationPanel::Hide));
    PlaceAt(done, {0.5f, 0}, {0, Theme::margin * 2 + Theme::buttonHeight / 2}, {400, Theme::buttonHeight});
    InLanguage(LabelOf(done), "Done", "Listo");
    panel->Init();
    return panel;
}

Ref<UIAdsInformationPanel> BuildAdsChoices(const Node& buttonParent, const Node& card) {
    // The button comes first, so that the sheet is drawn over everything on the card.
    const auto button = SecondaryButton(buttonParent, "Ad choices");
    InLanguage(LabelOf(button), "Ad choices", "Opciones de anuncios");
    const auto panel = BuildAdsInformationPanel(card);
    button->onClick += Bind(panel, &UIAdsInformationPanel::Show);
    return panel;
}

std::vector<Ref<Component>> BuildReporting() {
    const Wiring wiring;
    const auto canvas = ScreenCanvas("Reporting", Theme::Layer::popups - 1);
    const auto campaigns = canvas->Add<SvwrePopupManager>();
    campaigns->inputBlocker = Stretch(Panel(canvas, "InputBlocker", {Theme::veil}));
    campaigns->inputBlocker->SetActive(false);
    return {campaigns, canvas->Add<AdjustInitializer>(), canvas->Add<ComscoreInitializer>(),
            canvas->Add<FirebaseInitializer>()};
}

Node BuildPromotionPopup(const Node& parent) {
    const auto popup = Group(parent, "PromotionPopup")->Add<PromotionPopup>();
    popup->customTweenProviderClassName = TypeOf<PromotionPopupTweenProvider>().FullName();

    const Vec3 home = {0, 60, 0};
    const Vec3 above = {0, 1600, 0};
    const Vec3 small(0.85f);
    const auto card = Center(Group(popup->Owner(), "Card"), PromotionPopup::BG_SIZE, above);
    card->SetLocalScale(small);
    popup->cancelButton = BuildPromotionButton(card, "PromotionCancel", -142, Bind(popup, &PromotionPopup::OnCancel));
    popup->okButton = BuildPromotionButton(card, "PromotionOk", 142, Bind(popup, &PromotionPopup::OnOk));
    popup->background = Center(Shape(card, "PromotionFace", Theme::white, Theme::cardRadius), PromotionPopup::BG_SIZE);
    popup->background->raycastTarget = true;
    Pressable(popup->background->Owner(), Bind(popup, &PromotionPopup::OnBackgroundClicked));

    const auto moveIn = AddTween<TweenAnchoredPosition>(card, Theme::normal, Theme::Decelerate());
    const auto moveOut = AddTween<TweenAnchoredPosition>(card, Theme::normal, Theme::Accelerate());
    moveIn->startPosition = moveOut->endPosition = above;
    moveIn->endPosition = moveOut->startPosition = home;
    const auto grow = AddTween<TweenScale>(card, Theme::quick, Theme::Spring());
    grow->startScale = small;
    grow->endScale = Vec3(1);
    const auto buttons = card->Add<TweenGroup>();
    buttons->inDuration = Theme::normal;
    buttons->startOnlyOnActiveObjects = true;
    buttons->tweens = {popup->okButton->Owner()->Get<TweenBase>(), popup->cancelButton->Owner()->Get<TweenBase>()};

    popup->showMoveTween = moveIn;
    popup->showScaleTween = grow;
    popup->showButtonsTween = buttons;
    popup->hideMoveTween = moveOut;
    return popup->Owner();
}

}  // namespace Brisko::Scenes
