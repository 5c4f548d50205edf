#include "support/monkey.h"

#include <algorithm>
#include <iterator>
#include <ostream>

#include "engine/base/time.h"
#include "engine/render/screen.h"
#include "engine/scene/template.h"
#include "engine/scene/world.h"
#include "engine/services/meeting_channel.h"
#include "engine/ui/canvas.h"
#include "engine/ui/input.h"
#include "engine/ui/pointer_events.h"
#include "engine/ui/text.h"
#include "framework/ui/popup_manager.h"
#include "liveshare/live_share_game.h"
#include "menu/details/deck_details_animation_manager.h"
#include "menu/details/deck_details_popup.h"
#include "menu/ui_main_menu_manager.h"
#include "product/components_provider.h"
#include "product/main_menu_status.h"
#include "support/broker.h"

using namespace Engine;

namespace Testing {
namespace {

const std::string deckPrefix = "com.nq.Dovia.Brisko.Deck.";
const std::vector<std::string> decks = {"Animals", "Food",     "Space", "Trending", "ActItOut", "Pirates", "Sports",
                                        "Jobs",    "Monsters", "Home",  "Travel",   "Fiesta",   "Noises"};
/// The slots of the player's own decks: the way into the deck editor.
const std::vector<std::string> customDecks = {"BuildYourOwn01", "BuildYourOwn02", "BuildYourOwn03"};
const std::vector<std::string> sections = {"live-share-decks", "carousel", "my-decks", "treasure-hunt",
                                           "saved-videos",     "footer",   "music"};
/// Beside ordinary words: what a keyboard can give that code forgets.
const std::vector<std::string> typings = {"Owl",
                                          "  Ñandú 🦤 ",
                                          "el niño",
                                          "\"quoted\" \\ back",
                                          "line\nbreak",
                                          "%s %n {0} {}",
                                          "שלום עולם",
                                          "\u200b\u200d",
                                          "../../etc/passwd",
                                          "<b>bold</b>",
                                          "'; DROP TABLE decks; --",
                                          std::string(300, 'W'),
                                          "👨‍👩‍👧‍👦🏳️‍🌈",
                                          "A"};
const std::vector<std::string> garbageLinks = {"brisko://",
                                               "brisko://action",
                                               "brisko://action/",
                                               "brisko://action/open-deck/",
                                               "brisko://action/open-deck/NoSuchDeck",
                                               "brisko://action/open-deck/../../Animals",
                                               "brisko://action/open-deck/%00%ff",
                                               "brisko://action/open-deck/" + std::string(5000, 'x'),
                                               "brisko://action/scroll-to-deck/",
                                               "brisko://action/scroll-to-deck/Ñandú🦤",
                                               "brisko://action/open-store-section/",
                                               "brisko://action/open-store-section/nowhere",
                                               "brisko://action/open-external-url/",
                                               "brisko://action/open-external-url/javascript:alert(1)",
                                               "brisko://action/open-secure-external-url/\"; rm -rf ~",
                                               "brisko://action/unknown/thing",
                                               "brisko://action/open-deck?",
                                               "brisko://action/open-deck?Animals?Food",
                                               "brisko://??????",
                                               "not a link at all",
                                               ""};

/// The quit question's button that leaves the game, in either language.
bool LeavesTheGame(const std::string& label) { return label == "Exit" || label == "Salir"; }

bool IsQuitQuestion(const std::string& label) {
    return label == "Are you sure you want to close the game?" || label == "¿Seguro que quieres cerrar el juego?";
}

/// Scripts quote as the scenario language reads them back.
std::string Quote(const std::string& text) {
    return '"' + ReplaceAll(ReplaceAll(ReplaceAll(text, "\\", "\\\\"), "\"", "\\\""), "\n", "\\n") + '"';
}

Vec2 FromTopLeft(Vec2 point) { return {point.x, Screen::Height() - point.y}; }

std::string At(Vec2 point) {
    const Vec2 topLeft = FromTopLeft(point);
    return Format("{0} {1}", RoundToInt(std::clamp(topLeft.x, 0.0f, Screen::Width() - 1.0f)),
                  RoundToInt(std::clamp(topLeft.y, 0.0f, Screen::Height() - 1.0f)));
}

}  // namespace

Monkey::Monkey(ScenarioPlayer& player, std::ostringstream& output, std::mt19937& random, std::ostream& script)
    : player(player), output(output), random(random), script(script) {}

Monkey::~Monkey() {
    if (friendPhone) friendPhone->Owner()->DestroyImmediate();
}

bool Monkey::Chance(double probability) { return std::bernoulli_distribution(probability)(random); }
int Monkey::Below(int count) { return std::uniform_int_distribution<int>(0, std::max(count, 1) - 1)(random); }
double Monkey::Between(double low, double high) { return std::uniform_real_distribution<double>(low, high)(random); }

void Monkey::Do(const std::string& line) {
    // The game time of each move, to set it beside the events of a failure.
    script << line << Format("  # {0:.3f}", Time::UnscaledTime()) << std::endl;
    player.Play(line);
    ReadOutput();
}

void Monkey::Note(const std::string& comment) { script << "# " << comment << std::endl; }

void Monkey::ReadOutput() {
    // Only the events matter, and a long run must not hold hours of them.
    std::istringstream reported(output.str());
    output.str("");
    for (std::string line; std::getline(reported, line);) {
        const auto at = line.find(" event ");
        if (at != std::string::npos) recentEvents.insert(line.substr(at + 7));
        lastReports.push_back(line);
        if (lastReports.size() > 400) lastReports.pop_front();
    }
}

bool Monkey::Play(double seconds) {
    const double end = Time::UnscaledTime() + seconds;
    while (Time::UnscaledTime() < end) {
        if (World::Current().IsQuitRequested()) return false;
        Move();
        ++moves;
        WatchTheMenu();
    }
    return !World::Current().IsQuitRequested();
}

void Monkey::Move() {
    // Weights: what people do most comes up most.
    static const std::vector<std::pair<int, void (Monkey::*)()>> moves = {
        {34, &Monkey::TapSomething}, {6, &Monkey::TapAnywhere},   {10, &Monkey::Drag},      {14, &Monkey::Tilt},
        {10, &Monkey::PressKey},     {5, &Monkey::Type},          {4, &Monkey::FollowLink}, {2, &Monkey::LoseFocus},
        {12, &Monkey::Wait},         {3, &Monkey::ChangeMeeting}, {1, &Monkey::WriteACard}};
    // A field with the keyboard up is what people type into, at once.
    if (Input::HasTextFocus() && Chance(0.4)) return Type();
    int total = 0;
    for (const auto& [weight, move] : moves) total += weight;
    int roll = Below(total);
    for (const auto& [weight, move] : moves) {
        if ((roll -= weight) < 0) return (this->*move)();
    }
}

std::vector<Monkey::Target> Monkey::Targets() const {
    // Every visible text, and every graphic that answers a touch, once for the object that would take the touch.
    std::vector<Target> targets;
    std::vector<Ref<SceneObject>> receivers;
    const Rect screen = Rect::FromCorners({}, Screen::Size());
    for (const auto& graphic : Canvas::VisibleGraphics()) {
        const Rect bounds = graphic->Owner()->WorldBounds();
        if (!bounds.Overlaps(screen)) continue;
        const Vec2 middle = (glm::max(bounds.Min(), Vec2(0)) + glm::min(bounds.Max(), Screen::Size())) / 2.0f;
        const auto hit = Canvas::GraphicAt(middle);
        if (!hit) continue;
        const auto receiver = PointerEvents::FindHandler<IPointerClickHandler>(hit->Owner());
        const auto text = graphic.As<Text>();
        const bool isText = text && !text->PlainText().empty();
        if (!isText && !receiver) continue;
        if (!isText && std::ranges::find(receivers, receiver) != receivers.end()) continue;
        if (receiver) receivers.push_back(receiver);
        const bool onTop = graphic->Owner()->IsChildOf(hit->Owner()) || hit->Owner()->IsChildOf(graphic->Owner());
        targets.push_back({isText ? text->PlainText() : receiver->Name(), middle, onTop, receiver != nullptr});
    }
    return targets;
}

void Monkey::TapSomething() {
    const auto targets = Targets();
    if (targets.empty()) return TapAnywhere();
    // The less a label has been tapped, the likelier it is now: that is how the monkey gets past the first screens.
    std::vector<double> weights;
    // Players seldom leave the game, so its "Exit" stays rare.
    for (const Target& target : targets) {
        const int tapped = taps.contains(target.label) ? taps.at(target.label) : 0;
        weights.push_back((LeavesTheGame(target.label) ? 0.2 : 1.0) / (1 + tapped));
    }
    const Target& target = targets[std::discrete_distribution<std::size_t>(weights.begin(), weights.end())(random)];
    ++taps[target.label];
    Note("tap " + Quote(target.label));
    Do("tap " + At(target.point));
    if (Chance(0.5)) Do(Format("step {0:.2f}", Between(0.1, 1.5)));
}

void Monkey::TapAnywhere() { Do(Format("tap {0} {1}", Below(Screen::Width()), Below(Screen::Height()))); }

void Monkey::Drag() {
    const int width = Screen::Width();
    const int height = Screen::Height();
    const auto x = [&] { return Below(width); };
    const auto y = [&] { return Below(height); };
    std::string line;
    switch (Below(3)) {
        case 0: {  // along a shelf
            const int row = y();
            line = Chance(0.5) ? Format("drag {0} {1} {2} {1}", width - 70, row, 50)
                               : Format("drag {0} {1} {2} {1}", 50, row, width - 70);
            break;
        }
        case 1: {  // up or down the menu
            const int column = x();
            line = Chance(0.6) ? Format("drag {0} {1} {0} {2}", column, height - 150, 150)
                               : Format("drag {0} {1} {0} {2}", column, 150, height - 150);
            break;
        }
        default: line = Format("drag {0} {1} {2} {3}", x(), y(), x(), y());
    }
    Do(Format("{0} {1:.2f}", line, Between(0.05, 0.8)));
}

void Monkey::Tilt() {
    // A round wants the forehead and then answers; the monkey holds each for a human moment.
    static const std::vector<std::pair<int, const char*>> tilts = {
        {35, "forehead"}, {25, "down"}, {25, "up"}, {15, "portrait"}};
    int roll = Below(100);
    for (const auto& [weight, tilt] : tilts) {
        if ((roll -= weight) >= 0) continue;
        Do(Format("tilt {0}", tilt));
        break;
    }
    Do(Format("step {0:.2f}", Between(0.05, 2.5)));
}

void Monkey::PressKey() {
    static const std::vector<std::pair<int, const char*>> keys = {
        {30, "escape"}, {12, "return"},    {12, "space"},    {10, "down"},  {10, "up"},
        {5, "left"},    {5, "right"},      {5, "backspace"}, {3, "delete"}, {2, "home"},
        {2, "end"},     {2, "select-all"}, {1, "copy"},      {1, "cut"},    {1, "paste"}};
    int roll = Below(101);
    for (const auto& [weight, key] : keys) {
        if ((roll -= weight) >= 0) continue;
        Do(Format("key {0}", key));
        break;
    }
    if (Chance(0.5)) Do(Format("step {0:.2f}", Between(0.1, 1.0)));
}

void Monkey::Type() {
    if (!Input::HasTextFocus()) return TapSomething();
    Do("type " + Quote(Pick(typings)));
}

void Monkey::FollowLink() {
    std::string link;
    switch (Below(9)) {
        case 0: link = "brisko://action/open-deck/" + Pick(decks); break;
        case 8: link = "brisko://action/open-deck/" + Pick(customDecks); break;
        case 1: link = "brisko://action/open-deck/" + deckPrefix + Pick(decks); break;
        case 2: link = "brisko://action/scroll-to-deck/" + Pick(decks); break;
        case 3: link = "brisko://action/scroll-to-store"; break;
        case 4: link = "brisko://action/open-store-section/" + Pick(sections); break;
        case 5: link = "brisko://action/open-external-url/example.org/page?x=1"; break;
        case 6: link = "brisko://action/open-secure-external-url/example.org"; break;
        default: link = Pick(garbageLinks);
    }
    // A link's line keeps it whole: the scenario language ends a word at a space.
    Do("link " + (link.find_first_of(" \"") == std::string::npos && !link.empty() ? link : Quote(link)));
}

void Monkey::WriteACard() {
    // The one road that chance seldom finds: into the editor of one's own deck, and a new card with the keyboard up.
    Note("off to write a card");
    Do("link brisko://action/open-deck/" + Pick(customDecks));
    Do("step 1.5");
    TapIfShown("Make it yours");
    Do("step 1.5");
    TapIfShown("EditCards");
    Do("step 1.5");
    Do("drag 360 1050 360 650 0.4");
    Do("step 1");
}

void Monkey::LoseFocus() {
    Do("focus off");
    Do(Format("step {0:.2f}", Between(0.1, 4)));
    Do("focus on");
}

void Monkey::Wait() {
    // Mostly a breath; now and then long enough for a round to run out.
    Do(Format("step {0:.2f}", Chance(0.85) ? Between(0.1, 3) : Between(20, 90)));
}

void Monkey::ChangeMeeting() {
    if (!broker) return Wait();
    if (!friendPhone) return JoinMeeting();
    const Ostrel::TextList friendDecks = {deckPrefix + Pick(decks), deckPrefix + Pick(decks)};
    switch (Below(9)) {
        case 0:
            Note("the friend starts a party");
            friendPhone->StartParty(friendDecks);
            break;
        case 1:
            Note("the friend joins the party");
            friendPhone->JoinParty(friendDecks);
            break;
        case 2: {
            Note("the friend starts a round");
            const auto started =
                friendPhone->StartGame(friendDecks.front(), {"owl", "elk", "bee", "yak"}, Below(70) + 5);
            if (started.resultCode == Ostrel::ResultCode::SUCCESS && Chance(0.8))
                friendPhone->StartGameAfterAnimation();
            break;
        }
        case 3:
            Note("the friend answers");
            Chance(0.5) ? friendPhone->Correct() : friendPhone->Pass();
            break;
        case 4:
            Note("the friend sends an emoji");
            friendPhone->SendEmojiOrDeckSuggestion(Chance(0.5) ? "🎉" : friendDecks.front());
            break;
        case 5:
            Note("the friend leaves the party");
            friendPhone->DisconnectLiveShareMeeting();
            break;
        case 6:
            Note("the friend's phone leaves the meeting");
            friendPhone->Owner()->DestroyImmediate();
            friendPhone = nullptr;
            friendChannel = nullptr;
            break;
        case 7:
            Note("the broker goes away for a while");
            broker->Stop();
            Do(Format("step {0:.2f}", Between(1, 10)));
            broker->Start();
            break;
        default: Note("the friend connects"); friendPhone->ConnectLiveShareMeeting();
    }
    Do(Format("step {0:.2f}", Between(0.2, 2)));
}

void Monkey::JoinMeeting() {
    // A friend's phone, in this world as the meeting's other device.
    Note("a friend joins the meeting");
    friendChannel = OpenMeetingChannel();
    if (!friendChannel) return;
    const Wiring wiring;
    const auto object = SceneObject::Create("FriendPhone");
    object->KeepAcrossScenes();
    friendPhone = object->Add<Ostrel::LiveShareGame>();
    friendPhone->bridgeSession = object->Add<Ostrel::BridgeSession>();
    friendPhone->bridgeSession->channel = friendChannel;
}

void Monkey::FindWayHome() {
    Note("back to the menu");
    Do("tilt portrait");
    Do("focus on");
    recentEvents.clear();
    const auto atMenu = [this] {
        // A lobby or a round in the menu's place may let the menu's texts and its "shown" through.
        const auto menu = Brisko::ComponentsProvider::Shared()->TryGet<Brisko::IMainMenuStatus>();
        if (menu && !menu->IsInFront()) return false;
        const auto targets = Targets();
        if (std::ranges::any_of(targets, [](const Target& target) { return IsQuitQuestion(target.label); })) {
            return true;
        }
        // A card opened since the menu said it was shown keeps it busy; the menu's texts show through the blur behind
        // an open card, which the way home must close first.
        if (menu && menu->IsBusy()) return false;
        return recentEvents.contains("MAINMENU_SHOWN") || std::ranges::any_of(targets, [](const Target& target) {
                   return (target.label == "Your decks" || target.label == "Tus mazos") && target.onTop;
               });
    };
    // Moves: enough to outlast a shared round, which this device's back key does not end, and its results.
    constexpr int patience = 70;
    for (int tries = 0; tries < patience && !atMenu(); ++tries) {
        if (tries % 3 != 2) {
            Do("key escape");
            Do("step 1.5");
            continue;
        }
        // The back key alone may not do: a button that says where to go does.
        const auto targets = Targets();
        const auto way = std::ranges::find_if(targets, &Monkey::IsWayOut);
        if (way != targets.end()) {
            Note("tap " + Quote(way->label));
            Do("tap " + At(way->point));
        } else if (tries % 6 == 5) {
            // A round before the forehead leaves only by pulling its card down, along its own turned down.
            Do(Format("drag {0} {1} 50 {1} 0.4", Screen::Width() - 50, Screen::Height() / 2));
        } else if (!targets.empty()) {
            // A button in front shows more of the way than a text behind a screen over the menu.
            std::vector<Target> inFront;
            std::ranges::copy_if(targets, std::back_inserter(inFront),
                                 [](const Target& target) { return target.onTop && target.takesTap; });
            const Target& target = Pick(inFront.empty() ? targets : inFront);
            if (LeavesTheGame(target.label)) continue;
            Note("tap " + Quote(target.label));
            Do("tap " + At(target.point));
        }
        Do("step 1.5");
    }
    if (!atMenu()) {
        Do("shot monkey.png");
        for (const auto& line : DescribeGame()) script << "# " << line << std::endl;
        for (const auto& line : lastReports) script << "# " << line << std::endl;
        throw ScenarioFailure("the back key and the buttons do not lead to the menu");
    }
    Do("step 1");
    TapIfShown("Cancel");
    TapIfShown("Cancelar");
    if (RoundStarts()) return;
    Do("shot monkey.png");
    for (const auto& line : lastReports) script << "# " << line << std::endl;
    std::vector<std::string> shown;
    for (const Target& target : Targets()) shown.push_back(Quote(target.label));
    throw ScenarioFailure("a deck from the menu does not start a round; the screen shows " + Join(shown, " "));
}

bool Monkey::RoundStarts() {
    for (int tries = 0; tries < 3; ++tries) {
        if (tries > 0) {
            // Whatever covers the menu goes first: a card that a waiting link opened has no back key.
            Do("key escape");
            Do("step 1.5");
            TapWaysOut();
        }
        // In a party only its guesser picks a deck, and a party of one cannot play: without the meeting every deck
        // plays alone.
        if (tries == 1 && broker) LeaveMeeting();
        recentEvents.clear();
        Do("link brisko://action/open-deck/Animals");
        for (int wait = 0; wait < 20; ++wait) {
            const bool placing = std::ranges::any_of(Targets(), [](const Target& target) {
                return target.label == "Place on Forehead" || target.label == "Coloca en la frente";
            });
            if (placing || recentEvents.contains("INIT_GAMEPLAY") || recentEvents.contains("ENTER_GAMEPLAY")) {
                return true;
            }
            TapIfShown("OK");
            TapIfShown("Vale");
            Do("step 1");
        }
    }
    return false;
}

void Monkey::WatchTheMenu() {
    // A menu that stays busy with nothing open on it takes neither the back key nor a deck: worth a note, once.
    const auto& components = *Brisko::ComponentsProvider::Shared();
    const auto menu = components.TryGet<Brisko::IMainMenuStatus>();
    const auto popups = components.TryGet<Brisko::PopupManager>();
    const bool idle = !menu || !menu->IsInFront() || !menu->IsBusy() || (popups && popups->CurrentPopup());
    if (idle) {
        busySince = -1;
        return;
    }
    const double now = Time::UnscaledTime();
    if (busySince < 0) busySince = now;
    // The quit question's flag without its popup is the clearest case, and worth its moment.
    const auto* manager = dynamic_cast<const Brisko::UIMainMenuManager*>(menu.Get());
    if (!quitNoted && manager && manager->BusyWith().find("quit question") != std::string::npos) {
        quitNoted = true;
        script << "# the quit question is asked with no popup up" << std::endl;
        for (const auto& line : DescribeGame()) script << "# " << line << std::endl;
        for (const auto& line : lastReports) script << "# " << line << std::endl;
    }
    if (busyNoted || now - busySince < 120) return;
    const auto lines = DescribeGame();
    if (std::ranges::any_of(lines,
                            [](const std::string& line) { return line.find("card held") != std::string::npos; })) {
        return;
    }
    busyNoted = true;
    script << Format("# the menu has been busy since {0:.3f} with nothing open on it", busySince) << std::endl;
    for (const auto& line : lines) script << "# " << line << std::endl;
    for (const auto& line : lastReports) script << "# " << line << std::endl;
}

std::vector<std::string> Monkey::DescribeGame() {
    std::vector<std::string> lines;
    const auto& components = *Brisko::ComponentsProvider::Shared();
    if (const auto session = components.TryGet<Ostrel::LiveShareGame>()) {
        const auto status = session->GetLiveShareStatus();
        lines.push_back(Format("party: {0}, meeting {1}, guesser {2}, {3} player(s)", EnumName(status.state),
                               session->GetLiveShareMeetingStatus(), status.isGuesser, status.players.size()));
    }
    if (const auto popups = components.TryGet<Brisko::PopupManager>()) {
        const auto popup = popups->CurrentPopup();
        lines.push_back("popup: " + (popup ? popup->Owner()->Name() : std::string("none")));
    }
    if (const auto menu = components.TryGet<Brisko::IMainMenuStatus>()) {
        const auto* manager = dynamic_cast<const Brisko::UIMainMenuManager*>(menu.Get());
        lines.push_back(Format("menu: busy {0} ({1}), in front {2}", menu->IsBusy(),
                               manager ? manager->BusyWith() : "?", menu->IsInFront()));
    }
    // What a finger would reach, down the middle of the screen.
    for (const float share : {0.25f, 0.5f, 0.75f}) {
        const Vec2 point{Screen::Width() / 2.0f, Screen::Height() * share};
        const auto hit = Canvas::GraphicAt(point);
        std::string path = hit ? hit->Owner()->Name() : "nothing";
        for (auto up = hit ? hit->Owner()->Parent() : nullptr; up; up = up->Parent()) path = up->Name() + "/" + path;
        lines.push_back(Format("at ({0}, {1}): {2}", point.x, point.y, path));
    }
    std::vector<Ref<SceneObject>> open = World::Current().Roots();
    while (!open.empty()) {
        const auto object = open.back();
        open.pop_back();
        if (!object) continue;
        if (const auto manager = object->Get<Brisko::DeckDetailsAnimationManager>()) {
            lines.push_back(Format("card manager: active {0}, card {1}", object->IsActiveInHierarchy(),
                                   manager->DetailsPopup() ? "held" : "none"));
        }
        if (const auto card = object->Get<Brisko::DeckDetailsPopup>()) {
            const Vec3 place = object->LocalPosition();
            const Vec3 turn = object->LocalEulerAngles();
            lines.push_back(
                Format("card {0}: active {1}, state {2}, flying home {3}, at ({4}, {5}, {6}), scale {7}, "
                       "turned {8}",
                       card->deckData ? card->deckData->deckId : "?", object->IsActiveInHierarchy(),
                       static_cast<int>(card->CurrentState()), card->IsPositionChanging(), place.x, place.y, place.z,
                       object->LocalScale().x, turn.y));
        }
        for (const auto& child : object->Children()) open.push_back(child);
    }
    return lines;
}

bool Monkey::IsWayOut(const Target& target) {
    static const std::vector<std::string> ways = {"Cancel",   "Cancelar", "OK",      "Vale",      "Back",
                                                  "Close",    "Done",     "Listo",   "No",        "Menu",
                                                  "Continue", "Later",    "Not now", "CloseDeck", "CoverDone"};
    // A caption beside a button says where to go but takes no tap itself.
    return target.takesTap && std::ranges::find(ways, target.label) != ways.end();
}

void Monkey::TapWaysOut() {
    constexpr int mostLayers = 6;  // a card, its customising face, the cover picker, a popup ...
    for (int layer = 0; layer < mostLayers; ++layer) {
        const auto targets = Targets();
        const auto way = std::ranges::find_if(targets, &Monkey::IsWayOut);
        if (way == targets.end()) return;
        Note("tap " + Quote(way->label));
        Do("tap " + At(way->point));
        Do("step 1.5");
    }
}

void Monkey::TapIfShown(const std::string& label) {
    const auto targets = Targets();
    const auto found = std::ranges::find_if(targets, [&label](const Target& target) { return target.label == label; });
    if (found == targets.end()) return;
    Note("tap " + Quote(label));
    Do("tap " + At(found->point));
    Do("step 1");
}

void Monkey::LeaveMeeting() {
    // Once the meeting is over, every deck plays alone.
    Note("the meeting ends");
    if (friendPhone) friendPhone->Owner()->DestroyImmediate();
    friendPhone = nullptr;
    friendChannel = nullptr;
    broker->Stop();
    Do("step 5");
}

}  // namespace Testing
