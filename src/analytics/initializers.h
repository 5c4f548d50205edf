#pragma once

#include "engine/scene/component.h"
#include "product/components_provider.h"

// The components that start the reporting clients.
namespace Brisko {

/// Starts attribution; the flow then switches it on or off by the player's choice.
class AdjustInitializer final : public Component, public IInitializable {
public:
    void Initialize() override;
};

/// Starts audience measurement when loading starts, and keeps its consent label true.
class ComscoreInitializer final : public Component, public IInitializable {
public:
    static constexpr const char* USER_CONSENT_LABEL = "cs_ucfr";

    void Initialize() override;

    Ref<ComponentsProvider> gameComponentsProvider = ComponentsProvider::Shared();
};

/// Switches crash reporting on, if its client has all that it needs.
class FirebaseInitializer final : public Component {
public:
    static bool IsInitialized();
    void Init();
};

}  // namespace Brisko
