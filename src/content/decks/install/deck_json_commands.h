#pragma once

#include "content/decks/deck_data.h"
#include "content/decks/save_object_to_disk_command.h"

// "data.json" spares later launches the reading of a deck's property lists.
namespace Brisko {

/// Merges the file into the deck. It succeeds even when the file is damaged.
class LoadDeckConfigAsJsonCommand final : public BaseCommand {
public:
    LoadDeckConfigAsJsonCommand(std::filesystem::path path, std::shared_ptr<DeckData> deckData)
        : path(std::move(path)), deckData(std::move(deckData)) {}

    bool IsValid() override;
    void Execute() override;

    bool wasRead = false;

private:
    std::filesystem::path path;
    std::shared_ptr<DeckData> deckData;
};

/// Writes the file beside the main thread, and reports in a later frame; invalid when there is one. Its flush to the
/// disk can take as long as a frame or more, and a first launch writes one for every deck it installs.
class SaveDeckConfigAsJsonCommand final : public SaveTextCommand {
public:
    SaveDeckConfigAsJsonCommand(std::filesystem::path path, std::shared_ptr<DeckData> deckData)
        : SaveTextCommand(std::move(path)), deckData(std::move(deckData)) {}

    bool IsValid() override;
    void Execute() override;

private:
    std::string Content() override;
    std::string DescribeFailure(std::string_view reason) const override;

    std::shared_ptr<DeckData> deckData;
};

}  // namespace Brisko
