#pragma once

#include <string>

#include "product/brisko.h"

namespace Brisko {

/// The values that the marketing service sets for this player's A/B groups; `SwrveManager` serves it.
class IAbResources {
public:
    virtual ~IAbResources() = default;
    virtual std::string GetResource(const std::string& resourceId, const std::string& attribute,
                                    const std::string& defaultValue) const = 0;
};

/// The marketing service as start-up sees it, which restarts it when the player retries.
class IMarketingService : public IAbResources {
public:
    virtual void Init() = 0;
    virtual void Clean() = 0;
};

}  // namespace Brisko
