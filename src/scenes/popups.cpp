/*
 * Builds the game's dialogs and the canvas layer that shows them. A table pairs each popup's name
 * with a template, a function that makes the popup under a given parent, and the layer hands that
 * table to its factory. The templates written here share one route: a common body with emblem,
 * header and message, then buttons added to the same panel, then in some cases fixed words. The
 * panel is a column, so the order in which its children are created is their order on screen.
 */
#include "scenes/popups.h"

#include "engine/ui/canvas_group.h"
#include "framework/ui/popup_manager_setup.h"
#include "framework/ui/sound/sfx_utils.h"
#include "product/brisko_local_data.h"
#include "product/components_provider.h"
#include "product/generic_popups.h"
#include "product/sound_id.h"
#include "scenes/reporting.h"

namespace Brisko::Scenes {
namespace {

/// What sets one dialog apart from the others.
struct Look {
    // Points at a string literal, so the copies of a look that the template lambdas keep stay
    // valid for the whole run.
    const char* icon;
    Color accent;
    /// Start-up waits behind some popups, and those the back key must not answer.
    bool backKeyAnswers = true;
};

void BuildEmblem(const Node& panel, Look look) {
    constexpr float size = 132;
    // The group claims a height of 132 in the column, while the disc is centred in it at a fixed
    // 132 by 132, so it stays round however wide the group is. The icon then takes 0.58 of that,
    // about 77 units.
    const auto disc =
        Center(Shape(WithHeight(Group(panel, "Emblem"), size), "Disc", look.accent, Image::round), Vec2(size));
    Icon(disc->Owner(), look.icon, size * 0.58f, Theme::ink);
}

// The common body of all message and question popups. The component sits on the outer group and
// the panel is its child. Buttons are left to the caller, which must add them afterwards so that
// they end up below the message.
template <class T>
Ref<T> BuildDialog(const Node& parent, const std::string& name, Look look) {
    auto popup = Group(parent, name)->Add<T>();
    const auto panel = DialogPanel(popup->Owner());
    BuildEmblem(panel, look);
    popup->backKeyAnswers = look.backKeyAnswers;
    popup->header = Label(panel, Theme::heading);
    // The header starts hidden, so code that writes its text directly, as
    // `BuildLiveShareForceUpdate` does, must also switch it on.
    popup->header->Owner()->SetActive(false);
    popup->message = Label(panel, Theme::body.Sized(34));
    // An empty child still costs the column a second gap: 20 + 0 + 20 puts 40 units between the
    // message and the first button instead of 20.
    WithHeight(Group(panel, "Space"), 0);
    return popup;
}

Ref<OKPopup> BuildOkPopup(const Node& parent, Look look) {
    auto popup = BuildDialog<OKPopup>(parent, "OKPopup", look);
    // The panel is found as the parent of the message's node. This holds only while `BuildDialog`
    // places the message directly in the panel.
    popup->okButtonText = LabelOf(PrimaryButton(popup->message->Owner()->Parent(), "OK", Bind(popup, &OKPopup::OnOK)));
    return popup;
}

Ref<YesNoPopup> BuildYesNoPopup(const Node& parent, Look look) {
    auto popup = BuildDialog<YesNoPopup>(parent, "YesNoPopup", look);
    const auto panel = popup->message->Owner()->Parent();
    // Both buttons are made without text. Their labels are kept in the popup so that the words can
    // be set for each question.
    popup->yesButtonText = LabelOf(PrimaryButton(panel, "", Bind(popup, &YesNoPopup::OnYes)));
    popup->noButtonText = LabelOf(SecondaryButton(panel, "", Bind(popup, &YesNoPopup::OnNo)));
    return popup;
}

/// One text in both languages.
struct Words {
    const char* english;
    const char* spanish;
};

/// A message popup that says these words in the player's stored language, chosen once, as it is made.
Ref<OKPopup> BuildOkPopupSaying(const Node& parent, Look look, Words header, Words message, Words button) {
    auto popup = BuildOkPopup(parent, look);
    // The local data must already be offered by the provider when the template runs. Any language
    // other than Spanish gets the English words.
    const bool spanish = ComponentsProvider::Shared()->Get<BriskoLocalData>()->GetLanguage() == Language::SPANISH;
    const auto say = [spanish](Words words) { return spanish ? words.spanish : words.english; };
    popup->Init(say(header), say(message), say(button));
    return popup;
}

/// For a popup whose caller fills it with empty texts: those go to labels that never show, and its own stay.
void KeepOwnTexts(const Ref<OKPopup>& popup) {
    const auto unseen = Group(popup->Owner(), "Unseen");
    unseen->SetActive(false);
    // One label serves all three fields, so later texts overwrite each other out of sight.
    // Whatever has to reach the visible labels through these fields must be written before this
    // line.
    popup->header = popup->message = popup->okButtonText = Label(unseen, Theme::body);
}

/// Some callers show it without filling it.
Ref<OKPopup> BuildPermissionsReminder(const Node& parent) {
    return BuildOkPopupSaying(parent, {"camera", Theme::sky}, {"No camera, no replay", "Sin cámara no hay vídeo"},
                              {"Brisko needs permission to film your rounds. You can still play without replays.",
                               "Brisko necesita permiso para grabar tus rondas. Puedes jugar igualmente sin vídeo."},
                              {"OK", "OK"});
}

/// Its caller fills it with empty texts, so it keeps the words it is made with.
Ref<OKPopup> BuildLiveShareIntroduction(const Node& parent) {
    auto popup =
        BuildOkPopupSaying(parent, {"people", Theme::mint}, {"Play from anywhere", "Juega desde donde sea"},
                           {"Join the same meeting as your friends, and one round plays on everyone's screen.",
                            "Entra en la misma reunión que tus amigos y una ronda se juega en la pantalla de todos."},
                           {"Got it", "Entendido"});
    // Comes after the words are set; the other way round they would land in the hidden label.
    KeepOwnTexts(popup);
    return popup;
}

/// Its caller fills it with empty texts too, so it carries words of its own, which follow the language of the moment,
/// since the popup is made once and shown again.
Ref<OKPopup> BuildLiveShareForceUpdate(const Node& parent) {
    auto popup = BuildOkPopup(parent, {"restart", Theme::mint});
    popup->header->Owner()->SetActive(true);
    // These three calls need the fields while they still name the visible labels, which is why the
    // swap to the unseen label comes last.
    FollowLanguage(popup->header, "A newer Brisko is out", "Hay un Brisko más nuevo");
    FollowLanguage(popup->message,
                   "Your friends in this meeting play a newer version. Update Brisko to play with them on every "
                   "screen.",
                   "Tus amigos de la reunión juegan con una versión más nueva. Actualiza Brisko para jugar con ellos "
                   "en todas las pantallas.");
    FollowLanguage(popup->okButtonText, "Update", "Actualizar");
    KeepOwnTexts(popup);
    return popup;
}

// The key of each entry is the name of its `PopupList` value, so renaming a value renames its
// popup too. A look's third field is the back key: {"globe", Theme::coral, false} makes a popup
// that ignores it, and leaving the field out gives true.
std::vector<std::pair<std::string, Template<>>> Templates() {
    // The look is captured by value, because the templates outlive this call inside the factory.
    const auto message = [](Look look) -> Template<> {
        return [look](const Node& parent) { return BuildOkPopup(parent, look); };
    };
    const auto question = [](Look look) -> Template<> {
        return [look](const Node& parent) { return BuildYesNoPopup(parent, look); };
    };
    using enum PopupList;
    return {
        {EnumName(PushNotificationsPopup), question({"star", Theme::sun})},
        {EnumName(PromotionPopup), &BuildPromotionPopup},
        {EnumName(NoInternetPopup), question({"globe", Theme::coral, false})},
        {EnumName(AskForReviewPopup), question({"star", Theme::bubblegum})},
        {EnumName(ForceUpdatePopup), message({"restart", Theme::mint, false})},
        {EnumName(GDPRUpdatePopup), question({"lock", Theme::sky, false})},
        {EnumName(GrantPermissionsReminderPopup), &BuildPermissionsReminder},
        {EnumName(CloseGamePopup), question({"close", Theme::coral})},
        {EnumName(NotEnoughDiskSpacePopup), message({"info", Theme::coral})},
        {EnumName(GenericInfoPopup), message({"info", Theme::sky})},
        {EnumName(LiveShareForceUpdatePopup), &BuildLiveShareForceUpdate},
        {EnumName(LiveShareFTUEPopup), &BuildLiveShareIntroduction},
        {EnumName(LiveShareInternetConnectionLost), message({"globe", Theme::coral})},
        {EnumName(LiveShareDisconnectPopup), message({"people", Theme::coral})},
        {EnumName(LiveShareTooManyPlayersPopup), message({"people", Theme::sun})},
        {EnumName(DeleteVideoPopup), question({"trash", Theme::coral})},
    };
}

}  // namespace

Node DialogPanel(const Node& container) {
    // The width is fixed at 608; the 0 is only a starting height, as the column sizes the panel
    // from its children.
    auto panel = Center(Panel(container, "Panel", Theme::popup), {608, 0});
    Column(panel, 20, {44, 44, 48, 44});
    return panel;
}

// Opens no `Wiring` of its own, so the caller holds one around the call, as `BuildPopups` and the
// sample's start do.
PopupServices PopupLayer(std::vector<std::pair<std::string, Template<>>> templates, const Node& parent) {
    const auto canvas = ScreenCanvas("Popups", Theme::Layer::popups, parent);
    const auto manager = canvas->Add<PopupManager>();
    // Created before the popups' layer, so as the earlier sibling it lies behind the popups. It
    // starts both transparent and inactive, so nothing is dimmed until a popup is shown.
    manager->popupShadow = Panel(canvas, "Shadow", {Theme::veil});
    manager->popupShadow->Add<CanvasGroup>()->alpha = 0;
    manager->popupShadow->SetActive(false);
    manager->popupsLayer = Group(canvas, "Layer");
    manager->moveInSound = Norvane::SFXUtils::EnumToString(SoundID::PremiumPopUp);
    manager->moveOutSound = Norvane::SFXUtils::EnumToString(SoundID::PremiumPopDown);

    const auto factory = canvas->Add<PopupFactory>();
    factory->popupTemplates = std::move(templates);

    const auto setup = canvas->Add<PopupManagerSetup>();
    setup->popupMoveInCurve = Theme::Spring();
    setup->popupMoveInDuration = Theme::slow;
    setup->popupMoveOutCurve = Theme::Accelerate();
    setup->popupMoveOutDuration = Theme::normal;
    return {manager, factory};
}

PopupServices BuildPopups() {
    // Lives until the function returns, so the whole layer is built while it exists.
    const Wiring wiring;
    return PopupLayer(Templates());
}

}  // namespace Brisko::Scenes
