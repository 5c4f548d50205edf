#pragma once

#include "content/config/generic_config.h"

namespace Brisko {

/// A timed greeting for the player.
class WelcomeEventConfigItem final : public ConfigItem<WelcomeEventConfigItem> {
public:
    bool IsAssetsLoaded() const override { return BackgroundImage != nullptr; }
    /// Its time is up and its cooldown is not.
    bool IsOnCooldown() const;

    std::vector<ColorWrapper> ConfettiColors;

private:
    void ReadOwnKeys(const ConfigNode& node) override { node.Read("confetti-colors", ConfettiColors); }
};

/// The document of the welcome events.
class WelcomeEventConfig final : public GenericConfig<WelcomeEventConfigItem> {
public:
    /// Names the item after its entry, to which the stored dates belong.
    Item GenerateDetails(const Entry& entry) override;
    /// The first that is switched on, in its time and not on cooldown, during the first launch too.
    Item GetActiveItem();
};

}  // namespace Brisko
