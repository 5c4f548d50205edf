#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "engine/base/ordered_map.h"
#include "product/live_share_records.h"

namespace Ostrel {

/// Who plays in one device's copy of a party, and who has guessed in the current cycle. Every way in and out passes
/// here, so its rules hold whatever a message says: at most `seats` players, each by an id of the form devices give
/// themselves, and this device, once seated, never crowded out. Sets walk in the order players came.
class Party {
public:
    /// More than 5 already strain a round; anyone who reaches the meeting's topic can ask for a seat.
    static constexpr std::size_t seats = 16;
    static constexpr std::size_t playerIdLength = 8;

    /// 8 lower-case hexadecimal digits, as a device makes its own id.
    static bool IsPlayerId(std::string_view id);

    explicit Party(std::string self) : self(std::move(self)) {}

    /// Whether the player was seated now: not one who is seated already, is no player, or finds the party full. This
    /// device always finds room, in the last seat if need be.
    bool Seat(const std::string& player);
    void Unseat(const std::string& player);
    /// The party as a message lists it, players and guessers alike held to the rules; this device is in it only if
    /// the message says so.
    void Adopt(const TextList& players, const TextList& guessers);
    void Clear();

    /// The round's roll call: who answers plays the next round, in the order they answered. Until it ends the party
    /// stays as it was, so that nobody's pulse tells of players leaving who are only about to answer; whoever does
    /// not answer, a flood's seats among them, is gone once it ends.
    void BeginRollCall();
    void NoteAnswer(const std::string& player);
    void EndRollCall();
    bool RollCallRuns() const { return rollCall; }

    /// Who is seated as a round begins plays it; whoever comes during it joins the party, but has no say in that
    /// round, since anyone can join.
    void BeginRound() { roundPlayers = players; }
    bool PlaysInRound(const std::string& player) const { return roundPlayers.contains(player); }
    /// A device that joined just before the round began knew only itself then; the guesser's first pulse tells it.
    bool KnowsTheRound() const { return roundPlayers.size() > 1; }

    void MarkGuessed(const std::string& player);
    /// Someone who has not guessed in this cycle; once all have, a new cycle begins with someone else if there is
    /// anyone. This device when it is alone. Not marked yet.
    std::string DrawGuesser();

    bool Contains(const std::string& player) const { return players.contains(player); }
    std::size_t Size() const { return players.size(); }
    /// From 0, in the order players came; 0 for one who is not seated.
    int PositionOf(const std::string& player) const;
    TextList Players() const { return {players.begin(), players.end()}; }
    TextList Guessers() const { return {guessers.begin(), guessers.end()}; }

private:
    bool Add(OrderedSet<std::string>& set, const std::string& player) const;

    std::string self;
    OrderedSet<std::string> players;
    OrderedSet<std::string> guessers;  // who has guessed in the current cycle
    OrderedSet<std::string> answers;   // of a running roll call
    OrderedSet<std::string> roundPlayers;
    bool rollCall = false;
};

}  // namespace Ostrel
