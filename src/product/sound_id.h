/*
 * Numbers the game's sounds and hands the same list to ENGINE_ENUM_NAMES. The numbers are written
 * out and have gaps, for instance between 1 and 10, so a position in the list is not a sound's
 * number. Zero is no sound, so a value-initialised SoundID matches none of them.
 */
#pragma once

#include "engine/base/enum_names.h"
#include "product/brisko.h"

namespace Brisko {

/// The game's sounds. Each has a recipe of the same name in assets/sounds.
enum class SoundID {
    Countdown = 1,
    BoxCoverSlideOff = 10,
    ButtonDown = 11,
    ButtonUp = 12,
    CardCorrect = 14,
    CreditsClose = 15,
    CreditsOpen = 16,
    DeckFlip = 17,
    DeckFlipReverse = 18,
    DeckSelect = 22,
    DeckSlideIntoBox = 23,
    DeckZoom = 24,
    CardNew = 25,
    GetReady = 26,
    InstructionCard = 29,
    CardPass = 31,
    RoundEndBuzzer = 32,
    ScoreCardCorrect = 33,
    TimeLowLoop = 42,
    PremiumPopUp = 43,
    PremiumPopDown = 44,
    SharePlayCorrect = 45,
    SharePlayDisconnect = 47,
    SharePlayJoined = 48,
    SharePlayPartyStarted = 49,
    SharePlayPassCallout = 50,
};
// Repeats the enumerators by hand, so a new sound has to be entered here too.
ENGINE_ENUM_NAMES(SoundID, Countdown, BoxCoverSlideOff, ButtonDown, ButtonUp, CardCorrect, CreditsClose, CreditsOpen,
                  DeckFlip, DeckFlipReverse, DeckSelect, DeckSlideIntoBox, DeckZoom, CardNew, GetReady, InstructionCard,
                  CardPass, RoundEndBuzzer, ScoreCardCorrect, TimeLowLoop, PremiumPopUp, PremiumPopDown,
                  SharePlayCorrect, SharePlayDisconnect, SharePlayJoined, SharePlayPartyStarted, SharePlayPassCallout)

}  // namespace Brisko
