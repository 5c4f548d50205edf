#pragma once

#include <string>

#include "product/language.h"

namespace Brisko {

/// The texts that the code itself shows, in one language. Decks bring their own.
struct ILocalizationStrings {
    std::string placeOnForehead;
    std::string getReady;
    std::string timesUp;
    std::string passText;
    std::string correctText;
    std::string swipeToPlay;
    std::string swipeToRestartText;
    /// The same where a keyboard stands in for the swipe.
    std::string keyToRestartText;
    std::string swipeToPlayWithNoReplayesText;
    std::string pushPopupHeader;
    std::string pushPopupMessage;
    std::string pushPopupNo;
    std::string pushPopupYes;
    std::string customDeckDescription;
    std::string BYOTitle;
    std::string BYODescription;
    std::string TemperatureCheckPopupDescription;
    std::string TemperatureCheckPopupYes;
    std::string TemperatureCheckPopupNo;
    std::string rateUsPopupDescription;
    std::string rateUsPopupYes;
    std::string rateUsPopupNo;
    std::string feedbackPopupDescription;
    std::string feedbackPopupYes;
    std::string feedbackPopupNo;
    std::string noInternetMessage;
    std::string noInternetTitle;
    std::string noInternetLiveShareMessage;
    std::string liveShareNoInternetOK;
    std::string noInternetPopupYes;
    std::string noInternetPopupNo;
    std::string forceUpdatePopupTitle;
    std::string forceUpdatePopupMessage;
    std::string forceUpdatePopupButton;
    std::string gdprUpdateMessage;
    std::string gdprUpdateView;
    std::string gdprUpdateOK;
    std::string liveShareDisconnectedTitle;
    std::string liveShareDisconnectedMessage;
    std::string liveShareDisconnectedOk;
    std::string liveShareTooManyPlayersTitle;
    std::string liveShareTooManyPlayersMessage;
    std::string liveShareTooManyPlayersOK;
    std::string liveShareNoConnectedMessage;
    std::string liveShareNotEnoughPlayersMessage;
    std::string liveShareSomethingWentWrongMessage;
    std::string videoMemoriesPreviewDescription;

    std::string mailTopic(const std::string& deckTitle) const;
};

struct LocalizationStringsEng : ILocalizationStrings {
    LocalizationStringsEng();
};

/// What it does not translate stays English.
struct LocalizationStringsEs : LocalizationStringsEng {
    LocalizationStringsEs();
};

/// Points at the texts of the current language.
class LocalizationStrings final : public Object {
public:
    /// For the popups that speak English whatever the player's language.
    static const ILocalizationStrings& English();

    void Init(Language language) { UpdateLanguage(language); }
    void UpdateLanguage(Language language);

    const ILocalizationStrings* strings = nullptr;  // none until `Init`; the tables last as long as the process
};

}  // namespace Brisko
