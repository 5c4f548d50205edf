#pragma once

#include <string>

#include "framework/norvane.h"

namespace Brisko {

using namespace Engine;

class CardTextData;
class GameplayEvent;
class YesNoPopup;
class LocalizationStrings;
struct ILocalizationStrings;

// What the round's screens share of the program's services.
namespace RoundServices {

/// The card of a round's event; null when it carries none.
const CardTextData* CardOf(const GameplayEvent& event);
/// The texts of the player's language, English until they are known.
const ILocalizationStrings& Texts();
/// The texts that `strings` points at, English while it points at none.
const ILocalizationStrings& Texts(const Ref<LocalizationStrings>& strings);
/// The question of the review prompt, filled and queued; empty without popups.
Ref<YesNoPopup> AskQuestion(const std::string& message, const std::string& yes, const std::string& no);
/// Why a round without the camera has no replay.
void ShowPermissionsReminder();

}  // namespace RoundServices

}  // namespace Brisko
