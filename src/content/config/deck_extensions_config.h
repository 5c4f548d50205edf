#pragma once

#include "content/config/generic_config.h"

namespace Brisko {

/// What one deck gains without a new package.
class DeckExtensionsConfigItem final : public ConfigItem<DeckExtensionsConfigItem> {
public:
    bool IsAssetsLoaded() const override { return true; }

    /// Other accepted texts, by the text of the card.
    OrderedMap<std::string, std::vector<std::string>> CardAlternates;
    /// The deck's words in the treasure hunt.
    std::vector<std::string> DeckEventWords;

private:
    void ReadFixedKeys(const ConfigNode& node) override {
        node.Read("card_alternates", CardAlternates);
        node.Read("event-words", DeckEventWords);
    }
};

/// The document of the deck extensions. Its items are named by short deck id, and apply whatever their dates.
class DeckExtensionsConfig final : public GenericConfig<DeckExtensionsConfigItem> {
public:
    const OrderedMap<std::string, Item>& GetItems() const { return Items; }
};

}  // namespace Brisko
