#pragma once

#include "product/live_share_records.h"

namespace Ostrel {

/// What the menu and the reports may know of the live-share session, `LiveShareGame`. Every event arrives on the main
/// thread, after the step that caused it.
class ILiveShareSession {
public:
    virtual ~ILiveShareSession() = default;

    virtual LiveShareState State() const = 0;
    /// From starting or joining a party, or hearing of one, until the meeting is lost.
    bool InParty() const { return State() != LiveShareState::NOT_IN_PARTY; }
    virtual LiveShareStatus GetLiveShareStatus() const = 0;
    virtual bool IsGuesser() const { return GetLiveShareStatus().isGuesser; }
    /// This device's party, itself among its players; none outside a party.
    virtual int PartySize() const { return InParty() ? static_cast<int>(GetLiveShareStatus().players.size()) : 0; }
    /// One of `MeetingStatus`.
    virtual int GetLiveShareMeetingStatus() const = 0;

    CallbackList<const TextList& /*deckIds*/> MessageJoinedParty;
    CallbackList<const TextList& /*deckIds*/> MessageUpdateDecks;
    CallbackList<bool /*isGuesser*/, const TextList& /*deckIds*/, bool /*guesserExited*/> MessageNewGame;
    CallbackList<> MessageSetToClueGiver;
    CallbackList<const GuesserPulse&> MessageGuesserPulse;
    /// Who came into this device's party, or left it, in one step, however the session learned of it: a join, a
    /// pulse, an election, a roll call or a take-over. Never this device itself, and nobody is told to leave a party
    /// that ends with the meeting: the state says that. A role handed on changes nobody's seat and tells nothing.
    CallbackList<const TextList& /*players*/> MessagePlayersJoined;
    CallbackList<const TextList& /*players*/> MessagePlayersLeft;
    /// The session's state moved on; raised after every other event of the step that moved it, so that those who
    /// follow it have heard the rest first.
    CallbackList<LiveShareState> MessageStateChanged;
};

}  // namespace Ostrel
