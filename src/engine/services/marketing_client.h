#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/base/callback_list.h"
#include "engine/base/setting.h"
#include "engine/services/report_file.h"

namespace Engine {

/// An in-app message. Its first button is the message's whole face; the second and third are "OK" and "cancel".
struct Campaign {
    struct Button {
        std::string name;
        /// A link to follow; a button without one dismisses the message.
        std::string action;
    };

    std::string name;
    std::vector<Button> buttons;
};

/// Hears what becomes of the messages that the marketing client shows: one answer for each.
class IInAppMessageListener {
public:
    virtual ~IInAppMessageListener() = default;
    virtual void OnAction(const std::string& customAction) = 0;
    virtual void OnShow(const Campaign& message) = 0;
    virtual void OnDismiss(const Campaign& message) = 0;
};

/// The client of the marketing service: it takes named events, and brings A/B resources and in-app messages. The run's
/// `Shared()` one is local: it writes a `ReportFile`, and reads the rest from the file that "marketing.file" names.
class MarketingClient {
public:
    struct Config {
        std::int64_t appId = 0;
        std::string apiKey;
        bool messagingEnabled = false;
        bool pushNotificationsEnabled = false;
        std::vector<std::string> pushPermissionEvents;
        std::shared_ptr<IInAppMessageListener> listener;
    };

    /// The file of campaigns and A/B resources; "packaged://NAME" is one of the game's own, and empty is none.
    static const Setting<std::string> fileSetting;

    static MarketingClient& Shared();
    virtual ~MarketingClient() = default;

    virtual void Start(Config config) = 0;
    virtual void NamedEvent(const std::string& name, const Payload& payload = {}) = 0;
    virtual void SendQueuedEvents() = 0;

    virtual std::string GetResourceText(const std::string& resource, const std::string& attribute,
                                        const std::string& defaultValue) const = 0;

    /// The campaigns that this player has yet to see.
    virtual std::vector<Campaign> MessageCenterCampaigns() const = 0;
    virtual void RemoveCampaign(const Campaign& campaign) = 0;
    /// Hands the campaign to `onPresent`, whose subscriber draws it and reports the player's choice to `Answer`.
    virtual void ShowCampaign(const Campaign& campaign) = 0;
    /// An empty action is a dismissal. Only the first answer to a shown campaign counts.
    virtual void Answer(const std::string& action) = 0;

    CallbackList<const Campaign&> onPresent;
};

}  // namespace Engine
