#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/base/callback.h"

namespace Brisko {

using namespace Engine;

/// What the main menu hands to a round: the deck to play. The round keeps to its own recording test.
class GameplayStateData final : public Object {
public:
    static constexpr const char* NAME = "GameplayStateData";

    GameplayStateData() = default;
    GameplayStateData(std::string deckId, bool allowRecording)
        : deckId(std::move(deckId)), allowRecording(allowRecording) {}

    std::string deckId;
    bool allowRecording = false;
};

/// One card shown in a round, and how it was answered. The card on screen when time runs out stays not correct.
class GameplayPasswordResult {
public:
    GameplayPasswordResult() = default;
    explicit GameplayPasswordResult(std::string password) : password(std::move(password)) {}

    std::string password;
    bool isCorrect = false;
};

/// Everything a round leaves for its result screen: the cards in the order shown and, later, the saved video. The
/// round shares each card's result with the state that waits for its answer.
class GameplaySessionResult final : public Object {
public:
    std::vector<std::shared_ptr<GameplayPasswordResult>> results;
    bool hasReplay = false;
    /// Whether the round was really filmed, so that a file is on its way: a device may be allowed to film and
    /// still have no camera, or a capture may fail.
    bool videoExpected = false;
    /// Called once, when the video's path arrives, then dropped.
    Callback<> onVideoReady;

    const std::string& PreviewFileUrl() const { return previewFileUrl; }
    void SetPreviewFileUrl(std::string path);
    bool IsVideoReady() const { return !previewFileUrl.empty(); }
    /// Forgets the cards, the video and its listener; the replay flag stays until time's up sets it again.
    void Clear();
    /// Counts the clears, so that a video that comes late goes to no later round.
    int Round() const { return round; }

private:
    std::string previewFileUrl;
    int round = 0;
};

/// A full-card screen that the card screen brings over the playing cards.
class ICardScreen {
public:
    virtual ~ICardScreen() = default;
    virtual void SetActive(bool active) = 0;
    virtual bool IsHalfHidden() const = 0;
    virtual void SetHalfHidden(bool halfHidden) = 0;
    virtual void StartHalfHideAnimation() = 0;
    virtual void StartHalfShowAnimation() = 0;
    virtual void Hide() = 0;
};

}  // namespace Brisko
