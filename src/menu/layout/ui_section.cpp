#include "menu/layout/ui_section.h"

#include "content/images/animated_texture.h"
#include "engine/ui/image.h"
#include "framework/ui/visibility_checker.h"
#include "product/product_events.h"

namespace Brisko {

namespace {

// The visibility checker above a section calls these by name.
const auto sectionReflection = DescribeVisibilityMessages<UISection>();

}  // namespace

void UISection::Init(const Ref<ComponentsProvider>& provider) {
    eventDispatcher = provider->Get<EventDispatcher>();
    subscriptions.Use(eventDispatcher);
}

bool UISection::Setup(const SectionContext& context) {
    Init(context.provider);
    return true;
}

void UISection::OnLoaded() {
    isLoaded = true;
    // A section that is rebuilt before its art arrives has nobody left to tell.
    if (eventDispatcher) eventDispatcher->Dispatch(UIEvent(UIEvent::SECTION_READY));
}

void UISection::AttachImage(const Ref<Image>& slot, const std::shared_ptr<AnimatedTexture>& texture,
                            bool createBorder) {
    if (!slot) return;
    if (!texture) {
        slot->Owner()->SetActive(false);
        return;
    }
    texture->AttachTo(slot, createBorder);
    // The templates keep art slots out of sight until there is something to show, and a slot hidden for a missing
    // picture shows again when the next one comes.
    slot->Owner()->SetActive(true);
}

}  // namespace Brisko
