/*
 * Checks its inputs when created, then keeps one click handler on the button for as long as the
 * component is enabled.
 */
#include "product/dispatch_event_on_click.h"

#include "framework/data/transform_extensions.h"

namespace AppTemplateMini {

void DispatchEventOnClick::OnCreate() {
    // These checks come before the lookups, so after a throw the button is still null.
    if (!componentsProvider) throw Error::NullReference("componentsProvider");
    if (eventName.empty()) throw Error::NullReference("eventName");
    button = TransformExtension::GetRequiredComponent<Button>(Owner());
    eventDispatcher = componentsProvider->Get<IEventDispatcher>();
}

void DispatchEventOnClick::OnEnable() {
    if (button) button->onClick += Bind(this, &DispatchEventOnClick::OnClick);
}

void DispatchEventOnClick::OnDisable() {
    if (button) button->onClick -= Bind(this, &DispatchEventOnClick::OnClick);
}

}  // namespace AppTemplateMini
