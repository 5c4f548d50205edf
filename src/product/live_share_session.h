#pragma once

#include "product/live_share_records.h"

namespace Ostrel {

/// What the menu and the reports may know of the live-share session, `LiveShareGame`. Every event arrives on the main
/// thread, after the step that caused it.
class ILiveShareSession {
public:
    virtual ~ILiveShareSession() = default;

    virtual LiveShareState State() const = 0;
    virtual LiveShareStatus GetLiveShareStatus() const = 0;
    /// One of `MeetingStatus`.
    virtual int GetLiveShareMeetingStatus() const = 0;

    CallbackList<const TextList& /*deckIds*/> MessageJoinedParty;
    CallbackList<const TextList& /*deckIds*/> MessageUpdateDecks;
    CallbackList<bool /*isGuesser*/, const TextList& /*deckIds*/, bool /*guesserExited*/> MessageNewGame;
    CallbackList<> MessageSetToClueGiver;
    CallbackList<const GuesserPulse&> MessageGuesserPulse;
    /// The session's state moved on; raised after every other event of the step that moved it, so that those who
    /// follow it have heard the rest first.
    CallbackList<LiveShareState> MessageStateChanged;
};

}  // namespace Ostrel
