#pragma once

#include <queue>

#include "content/config/generic_config.h"

namespace Brisko {

enum class CarouselContentType { DECK = 0, SPECIAL_EVENT = 2, APP_URL = 3, UNKNOWN = 4 };

/// One card of the carousel.
class CarouselConfigItem final : public ConfigItem<CarouselConfigItem> {
public:
    bool IsAssetsLoaded() const override { return BackgroundImage != nullptr; }

    /// A short deck id, the name of an entry of the events config, or a link.
    std::string ContentID;
    CarouselContentType ContentType = CarouselContentType::DECK;

private:
    void ReadOwnKeys(const ConfigNode& node) override;
};

/// The document of the featured cards.
class CarouselConfig final : public GenericConfig<CarouselConfigItem> {
public:
    using ContentType = CarouselContentType;

    /// The alternates that are valid now, of every entry that has `name` in its name.
    std::queue<Item> GetItemAlternateList(const std::string& name);
};

}  // namespace Brisko
