/*
 * Declares a component that turns a click on its own object's button into an event dispatched by
 * name.
 */
#pragma once

#include <string>

#include "engine/ui/button.h"
#include "framework/core/event_dispatcher.h"
#include "product/components_provider.h"

namespace AppTemplateMini {

/// Lets the button on its object raise a named event.
class DispatchEventOnClick final : public Component {
public:
    // An empty name has to be replaced before OnCreate, which throws on it.
    explicit DispatchEventOnClick(std::string eventName = {}) : eventName(std::move(eventName)) {}

    Ref<ComponentsProvider> componentsProvider = ComponentsProvider::Shared();
    std::string eventName;

private:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    // Needs the dispatcher that OnCreate fetched.
    void OnClick() { eventDispatcher->Dispatch(eventName); }

    Ref<Button> button;
    Ref<IEventDispatcher> eventDispatcher;
};

}  // namespace AppTemplateMini
