/*
 * Holds the texts that the code shows, as one English and one Spanish table, and picks the table
 * in use. The Spanish table is built on top of the English one: the base constructor fills in
 * every text first, then the derived one overwrites those it has. Both tables are static and are
 * built once, so a change of language only moves a pointer and copies no text.
 */
#include "product/localization_strings.h"

namespace Brisko {

// Has to set every field of ILocalizationStrings, since the Spanish table falls back on it: a text
// left out here would be empty in both languages unless the Spanish constructor sets it.
LocalizationStringsEng::LocalizationStringsEng() {
    placeOnForehead = "Place on Forehead";
    getReady = "GET READY!";
    timesUp = "TIME'S UP!";
    passText = "PASS";
    correctText = "CORRECT!";
    swipeToPlay = "Swipe up to play";
    swipeToRestartText = "Swipe up to play again";
    keyToRestartText = "Swipe up to play again, or press Return";
    swipeToPlayWithNoReplayesText = "Swipe up to play without instant replays";
    pushPopupHeader = "You look like a person who loves new decks";
    pushPopupMessage =
        "If you accept \"Brisko!\" notifications, we'll be sure to let you know about any free decks and special "
        "offers!\n\nYou can opt out in settings.";
    pushPopupNo = "No thanks";
    pushPopupYes = "Yes";
    customDeckDescription =
        "Here's your chance to design your very own Brisko! deck. You can choose the name name, the cover art, and "
        "fill it with as many cards as you can write!\n\nYou are the creator of your destiny. Use your power wisely!";
    BYOTitle = "Build Your Own Deck";
    BYODescription =
        "Here's your chance to design your very own Brisko! deck. You can choose the name, the cover art, and fill it "
        "with as many cards as you can write!";
    TemperatureCheckPopupDescription = "Are you having fun with Brisko!?";
    TemperatureCheckPopupYes = "Yeah!";
    TemperatureCheckPopupNo = "Meh";
    rateUsPopupDescription = "Hooray! Do you want to leave us a review on the Google Play?";
    rateUsPopupYes = "Sure!";
    rateUsPopupNo = "I'm good";
    feedbackPopupDescription = "Wanna give us some feedback? We'd love to know what we could be doing better.";
    feedbackPopupYes = "Sure!";
    feedbackPopupNo = "No thanks";
    noInternetMessage =
        "\"Brisko!\" requires Internet connection for the first start of the game to download latest decks and "
        "configuration.\nPlease enable Internet Connection and press Retry!";
    noInternetTitle = "No Internet Connection";
    noInternetLiveShareMessage =
        "Oops! Something's wrong with the Internet connection. \nMake sure to reestablish it before you return to the "
        "game";
    liveShareNoInternetOK = "OK";
    noInternetPopupYes = "Retry!";
    noInternetPopupNo = "No thanks";
    forceUpdatePopupTitle = "It looks like we have some new exciting updates for you!";
    forceUpdatePopupMessage =
        "We've made some fun updates! Press OK to visit Google Play and update your Brisko! app. Happy playing!";
    forceUpdatePopupButton = "OK";
    gdprUpdateMessage = "Our Privacy Policy has been updated. Tap View to open the updated policy.";
    gdprUpdateView = "View";
    gdprUpdateOK = "OK";
    liveShareDisconnectedTitle = "Disconnected from Party!";
    liveShareDisconnectedMessage =
        "You were disconnected from your Google Meet call. If the call is still going on, you can rejoin the party at "
        "the same URL.";
    // Also the button label that OKPopup uses for each live-share result code, not just for a lost
    // call.
    liveShareDisconnectedOk = "OK";
    liveShareTooManyPlayersTitle = "Too Many Players!";
    // The player numbers are part of the text, so a limit that changes in code has to be changed
    // here too.
    liveShareTooManyPlayersMessage =
        "Brisko Live Share performs best with 2-15 players. Games with 16 or more players may perform poorly.";
    liveShareTooManyPlayersOK = "I Understand";
    // OKPopup shows this for NOT_CONNECTED and aligns it to the left because of the numbered
    // lines.
    liveShareNoConnectedMessage =
        "We're having trouble connecting you - if you have one of these types of google accounts:\n1. Paid workspace "
        "accounts\n2. Family link accounts\n3.Under 18 accounts\nPlease login to a different account and try again.";
    liveShareNotEnoughPlayersMessage = "You need at least 2 players in your Live Share party to play Brisko.";
    // The fallback of OKPopup for result codes without a text of their own, so it names no
    // particular cause.
    liveShareSomethingWentWrongMessage =
        "Something went wrong with Brisko Live Share. Please try exiting and restarting Brisko and Google Meet.";
    videoMemoriesPreviewDescription = "Play a round to save out a video";
}

// By the time this body runs, the English constructor has filled in the whole table. A line
// removed here therefore brings the English text back, not an empty one.
LocalizationStringsEs::LocalizationStringsEs() {
    placeOnForehead = "Coloca en la frente";
    getReady = "¿ESTAS LISTO?";
    timesUp = "¡ACABÓ EL TIEMPO!";
    passText = "PASAR";
    correctText = "CORRECTO!";
    swipeToPlay = "¡Juega esta baraja!";
    swipeToRestartText = "¡Juega esta baraja de nuevo!";
    // Intro is the Spanish name of the Return key that the English text mentions.
    keyToRestartText = "¡Juega esta baraja de nuevo! (o pulsa Intro)";
    swipeToPlayWithNoReplayesText = "¡Juega este mazo sin repeticiones!";
    pushPopupHeader = "You look like a person who like new decks";
    customDeckDescription =
        "Esta es tu oportunidad de crear tu propia categoría de \"Brisko!\". Puedes escoger el nombre, la portada, y "
        "llenarla con todas las tarjetas que se te ocurran! Tú eres el creador de tu destino. ¡Utiliza tu poder con "
        "sabiduría";
    BYOTitle = "Crea tu propia categoría";
    BYODescription =
        "Esta es tu oportunidad de crear tu propia categoría de \"Brisko!\". Puedes escoger el nombre, la portada, y "
        "Ilenarla con todas las tarjetas que se te ocurran! Tú eres el creador de tu destino. ¡Utiliza tu poder con "
        "sabiduría!";
    videoMemoriesPreviewDescription = "Juega una ronda para guardar un vídeo";
}

// Not virtual and built from a fixed phrase, so both tables give the same English sentence. The
// title goes in unchanged: "Animals" gives "Here's a video from a round of Animals in Brisko!".
std::string ILocalizationStrings::mailTopic(const std::string& deckTitle) const {
    return "Here's a video from a round of " + deckTitle + " in Brisko!";
}

const ILocalizationStrings& LocalizationStrings::English() {
    // Built at the first call, so it doesn't depend on the order in which the source files'
    // globals are set up; the returned reference stays valid while the program runs.
    static const LocalizationStringsEng english;
    return english;
}

void LocalizationStrings::UpdateLanguage(Language language) {
    static const LocalizationStringsEs spanish;
    // Only SPANISH selects the Spanish table; NONE gets English just as ENGLISH does. Nobody is
    // told of the switch from here, and text already copied to the screen stays as it was until
    // its owner reads it again.
    strings = language == Language::SPANISH ? &spanish : &English();
}

}  // namespace Brisko
