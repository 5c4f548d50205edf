/*
 * Keeps the sets of players, guessers, answers and round players for one device's party. Single
 * ids go in through Add, which checks their form and the seat limit; whole sets are only taken
 * over from ones filled that way. A roll call collects answers beside the players and swaps them
 * in at its end.
 */
#include "liveshare/party.h"

#include <algorithm>
#include <iterator>

#include "engine/base/random.h"

namespace Ostrel {

bool Party::IsPlayerId(std::string_view id) {
    return id.size() == playerIdLength &&
           std::ranges::all_of(id, [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
}

bool Party::Add(OrderedSet<std::string>& set, const std::string& player) const {
    if (set.contains(player) || !IsPlayerId(player)) return false;
    if (set.size() >= seats) {
        // With 16 in the set a 17th is refused, but this device takes the place of the last to
        // come.
        if (player != self) return false;
        set.erase(std::prev(set.end()));
    }
    set.insert(player);
    return true;
}

bool Party::Seat(const std::string& player) { return Add(players, player); }

// The guessed mark stays, so someone who comes back within the cycle is not drawn again in it.
void Party::Unseat(const std::string& player) {
    players.erase(player);
    answers.erase(player);
}

void Party::Adopt(const TextList& listedPlayers, const TextList& listedGuessers) {
    players = {};
    guessers = {};
    for (const auto& player : listedPlayers) Add(players, player);
    for (const auto& player : listedGuessers) Add(guessers, player);
}

void Party::Clear() {
    players = {};
    guessers = {};
    answers = {};
    roundPlayers = {};
    rollCall = false;
}

void Party::BeginRollCall() {
    answers = {};
    Add(answers, self);
    rollCall = true;
}

void Party::NoteAnswer(const std::string& player) {
    // Only those whom the party took in: it may have turned some away.
    if (rollCall && players.contains(player)) Add(answers, player);
}

void Party::EndRollCall() {
    // A second call would otherwise replace the players with an empty set.
    if (!std::exchange(rollCall, false)) return;
    players = std::exchange(answers, {});
}

void Party::MarkGuessed(const std::string& player) { Add(guessers, player); }

std::string Party::DrawGuesser() {
    TextList candidates;
    std::ranges::copy_if(players, std::back_inserter(candidates),
                         [this](const std::string& id) { return !guessers.contains(id); });
    if (candidates.empty()) {
        // If this device and one other have both guessed, the marks are wiped and the other is
        // drawn.
        guessers = {};
        std::ranges::copy_if(players, std::back_inserter(candidates),
                             [this](const std::string& id) { return id != self; });
    }
    if (candidates.empty()) return self;
    return candidates[static_cast<std::size_t>(Random::Range(0, static_cast<int>(candidates.size())))];
}

int Party::PositionOf(const std::string& player) const {
    const auto found = players.find(player);
    return found == players.end() ? 0 : static_cast<int>(std::distance(players.begin(), found));
}

}  // namespace Ostrel
