#pragma once

#include "content/decks/custom_deck_data.h"
#include "content/decks/save_object_to_disk_command.h"
#include "framework/core/game_components.h"

namespace Brisko {

/// Saves a custom deck whenever it reports a change.
class CustomDeckDataManager final : public Object {
public:
    explicit CustomDeckDataManager(Ref<GameComponents> gameComponents) : gameComponents(std::move(gameComponents)) {}

    /// Listens to every custom deck that is loaded; calling it again doubles nothing.
    void Init();
    void OnCustomDeckDataUpdated(CustomDeckData& deck);

private:
    Ref<GameComponents> gameComponents;
};

/// Reads what the player wrote into a deck, and its cover picture. A damaged file gives an empty deck and a missing
/// picture no cover; it succeeds either way.
class LoadCustomDeckDataFromDiskCommand final : public BaseCommand {
public:
    LoadCustomDeckDataFromDiskCommand(std::shared_ptr<DeckConfig> deck, std::shared_ptr<CustomDeckData> deckData)
        : deck(std::move(deck)), deckData(std::move(deckData)) {}

    bool IsValid() override { return deck && deckData; }
    void Execute() override;

    const std::shared_ptr<DeckConfig> deck;
    const std::shared_ptr<CustomDeckData> deckData;
};

/// Writes what the player wrote, as it is when the command is made.
class SaveCustomDeckDataToDiskCommand final : public SaveTextCommand {
public:
    /// `contentFileName` is the deck's id.
    SaveCustomDeckDataToDiskCommand(CustomDeckSerializedData& data, const std::string& contentFileName);

    bool IsValid() override { return true; }
    std::string ToString() const override { return "SaveCustomDeckDataCommand"; }

private:
    std::string Content() override { return content; }
    std::string DescribeFailure(std::string_view reason) const override;

    std::string content;
};

}  // namespace Brisko
