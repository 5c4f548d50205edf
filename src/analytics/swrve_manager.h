#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/base/value.h"
#include "engine/services/report_file.h"
#include "framework/core/event_subscriptions.h"
#include "framework/core/game_components.h"
#include "product/ab_resources.h"
#include "product/product_events.h"

namespace Brisko {

/// The only bridge to the marketing client: it turns the product's events into reports, and answers A/B look-ups.
class SwrveManager final : public Object, public IMarketingService {
public:
    explicit SwrveManager(Ref<GameComponents> gameComponents) : gameComponents(std::move(gameComponents)) {}

    /// Starts the client and begins to listen.
    void Init() override;
    /// Stops listening; the client runs on.
    void Clean() override { subscriptions.Clear(); }

    std::string GetResource(const std::string& resourceId, const std::string& attribute,
                            const std::string& defaultValue) const override;

    /// The deck's part of a report's name.
    static std::string ComposeEventName(const DeckData& deck);
    static std::string GetDeckType(const DeckData& deck);
    std::string GetCardsLocalization(const DeckData& deck) const;
    std::string GetGameMode() const;

    void OnRoundStart(const DeckData& deck);
    void TrySendUserFirstSessionEvent();

private:
    /// Calls the handler for events of that name, which carry that class; one of another class throws.
    template <class E = Event, class Handler>
    void On(const char* name, Handler handler);
    void ListenToApplication();
    void ListenToDecks();
    void ListenToRounds();
    void ListenToLiveShare();
    Payload Describe(const DeckData& deck, const Payload& more) const;
    /// The correct answers of the round that the registry holds.
    int CardsGuessed() const;

    Ref<GameComponents> gameComponents;
    EventSubscriptions subscriptions;
    std::string composedName;  // of the latest round's deck
    bool isPlayerGuesser = false;
};

/// An A/B test over loose data: a map from group names to their "name" and "overrides".
struct LooseABTestItem {
    /// The overrides of this player's group; absent unless the group has both a name and overrides.
    Value GetVariant(const IAbResources& resources, std::string& name) const;

    std::string resourceID;
    ValueMap metaData;
};

}  // namespace Brisko
